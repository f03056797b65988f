#include "ModuleDispBufferPoolStatistics.h"

#include "clsBufferPoolStatistics.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispBufferPoolStatistics {

const section::SectionEntry kSection =
    section::rowSetSection(section::Availability::All, &clsBufferPoolStatistics::getBUFFER_POOL_STATISTICS_ALL,
                           &clsBufferPoolStatistics::getBUFFER_POOL_STATISTICS_COL);

} // namespace ModuleDispBufferPoolStatistics
