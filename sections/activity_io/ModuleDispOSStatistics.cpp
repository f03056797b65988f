#include "ModuleDispOSStatistics.h"

#include "clsOSStatistics.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispOSStatistics {

const section::SectionEntry kSection = section::rowSetSection(section::Availability::V10_11, &clsOSStatistics::getOS_STATISTICS_ALL,
                                                              &clsOSStatistics::getOS_STATISTICS_COL);

} // namespace ModuleDispOSStatistics
