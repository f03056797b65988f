#pragma once

#include "sections/common/SectionEntry.h"

// The "Global Cache Efficiency" section: three percentages, each with its time
// series.
namespace ModuleDispGlobalCacheEfficiency {

extern const section::SectionEntry kSection;

} // namespace ModuleDispGlobalCacheEfficiency
