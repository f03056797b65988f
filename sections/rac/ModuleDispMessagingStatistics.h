#pragma once

#include "sections/common/SectionEntry.h"

// The "GCS/GES Messaging Statistics" section: eight labelled figures, each with
// its time series.
namespace ModuleDispMessagingStatistics {

extern const section::SectionEntry kSection;

} // namespace ModuleDispMessagingStatistics
