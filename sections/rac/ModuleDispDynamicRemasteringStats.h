#pragma once

#include "sections/common/SectionEntry.h"

// The "Dynamic Remastering Stats" section: fourteen labelled figures, each with
// its time series.
namespace ModuleDispDynamicRemasteringStats {

extern const section::SectionEntry kSection;

} // namespace ModuleDispDynamicRemasteringStats
