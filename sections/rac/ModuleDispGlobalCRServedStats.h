#pragma once

#include "sections/common/SectionEntry.h"

// The "Global CR Served Stats" section: nineteen statistics, each with its time
// series.
namespace ModuleDispGlobalCRServedStats {

extern const section::SectionEntry kSection;

} // namespace ModuleDispGlobalCRServedStats
