#include "ModuleDispLatchSleepBreakdown.h"

#include "clsLatchSleepBreakdown.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispLatchSleepBreakdown {

const section::SectionEntry kSection = section::rowSetSection(
    section::Availability::All,
    &clsLatchSleepBreakdown::getLATCH_SLEEP_BREAKDOWN_ALL,
    &clsLatchSleepBreakdown::getLATCH_SLEEP_BREAKDOWN_COL);

} // namespace ModuleDispLatchSleepBreakdown
