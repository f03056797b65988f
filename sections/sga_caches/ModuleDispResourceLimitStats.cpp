#include "ModuleDispResourceLimitStats.h"

#include "clsResourceLimitStats.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispResourceLimitStats {

const section::SectionEntry kSection = section::rowSetSection(
    section::Availability::All,
    &clsResourceLimitStats::getRESOURCE_LIMIT_STATS_ALL,
    &clsResourceLimitStats::getRESOURCE_LIMIT_STATS_COL);

} // namespace ModuleDispResourceLimitStats
