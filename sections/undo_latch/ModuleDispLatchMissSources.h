#pragma once

#include "sections/common/SectionEntry.h"

// The "Latch Miss Sources" section: one row per latch and location whose sleeps
// grew; a double-click shows the latch, found by its name alone, over every
// interval (each interval shows the first of its rows the database returns).
namespace ModuleDispLatchMissSources {

extern const section::SectionEntry kSection;

} // namespace ModuleDispLatchMissSources
