#include "ModuleDispGlobalEnqueueStats.h"

#include "clsGlobalEnqueueStats.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispGlobalEnqueueStats {

const section::SectionEntry kSection = section::rowSetSection(
    section::Availability::Rac10_11,
    &clsGlobalEnqueueStats::getGLOBAL_ENQUEUE_STATS_ALL,
    &clsGlobalEnqueueStats::getGLOBAL_ENQUEUE_STATS_COL);

} // namespace ModuleDispGlobalEnqueueStats
