#pragma once

#include "sections/common/SectionEntry.h"

// The "Latch Activity" section: one row per latch requested in the interval;
// a double-click shows the latch (by its exact name) over every interval.
namespace ModuleDispLatchActivity {

extern const section::SectionEntry kSection;

} // namespace ModuleDispLatchActivity
