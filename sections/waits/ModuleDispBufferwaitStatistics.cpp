#include "ModuleDispBufferwaitStatistics.h"

#include "clsBufferwaitStatistics.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispBufferwaitStatistics {

const section::SectionEntry kSection = section::rowSetSection(
    section::Availability::All,
    &clsBufferwaitStatistics::getBUFFER_WAIT_STATISTICS_ALL,
    &clsBufferwaitStatistics::getBUFFER_WAIT_STATISTICS_COL);

} // namespace ModuleDispBufferwaitStatistics
