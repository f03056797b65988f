#pragma once

#include "sections/common/SectionEntry.h"

// The "Latch Sleep Breakdown" section: one row per latch that slept in the
// interval; a double-click shows the latch over every interval.
namespace ModuleDispLatchSleepBreakdown {

extern const section::SectionEntry kSection;

} // namespace ModuleDispLatchSleepBreakdown
