#include "ModuleDispInterconnectPingStats.h"

#include "clsInterconnectPingStats.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispInterconnectPingStats {

const section::SectionEntry kSection = section::rowSetSection(
    section::Availability::Rac11,
    &clsInterconnectPingStats::getINTERCONNECT_PING_STATS_ALL,
    &clsInterconnectPingStats::getINTERCONNECT_PING_STATS_COL);

} // namespace ModuleDispInterconnectPingStats
