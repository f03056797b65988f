#include "ModuleDispLatchMissSources.h"

#include "clsLatchMissSources.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispLatchMissSources {

// A row is its latch and its location (cells 1 and 2); the series shows the
// location after the time, as a value.
const section::SectionEntry kSection = section::rowSetSection(
    section::Availability::All, &clsLatchMissSources::getLATCH_MISS_SOURCES_ALL, &clsLatchMissSources::getLATCH_MISS_SOURCES_COL, {.cells = 2});

} // namespace ModuleDispLatchMissSources
