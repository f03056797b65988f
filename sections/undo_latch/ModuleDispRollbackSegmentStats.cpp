#include "ModuleDispRollbackSegmentStats.h"

#include "clsRollbackSegmentStats.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispRollbackSegmentStats {

// The grid binds the key as "0".
const section::SectionEntry kSection = section::rowSetSection(
    section::Availability::All, &clsRollbackSegmentStats::getROLLBACK_SEGMENT_STATS_ALL,
    &clsRollbackSegmentStats::getROLLBACK_SEGMENT_STATS_COL, {.grid = clsRollbackSegmentStats::Keys{.usn = "0"}});

} // namespace ModuleDispRollbackSegmentStats
