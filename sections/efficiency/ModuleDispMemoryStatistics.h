#pragma once

#include "sections/common/SectionEntry.h"

// The "Memory Statistics" section: its interval grid and the time series of
// its four rows.
namespace ModuleDispMemoryStatistics {

extern const section::SectionEntry kSection;

} // namespace ModuleDispMemoryStatistics
