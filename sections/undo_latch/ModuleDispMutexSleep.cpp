#include "ModuleDispMutexSleep.h"

#include "clsMutexSleep.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispMutexSleep {

// A row is its type and its location (cells 1 and 2); the series shows the
// location after the time, as a value.
const section::SectionEntry kSection = section::rowSetSection(
    section::Availability::V10_11, &clsMutexSleep::getMUTEX_SLEEP_ALL, &clsMutexSleep::getMUTEX_SLEEP_COL, {.cells = 2});

} // namespace ModuleDispMutexSleep
