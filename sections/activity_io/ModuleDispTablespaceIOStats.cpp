#include "ModuleDispTablespaceIOStats.h"

#include "clsTablespaceIOStats.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispTablespaceIOStats {

const section::SectionEntry kSection = section::rowSetSection(
    section::Availability::All, &clsTablespaceIOStats::getTABLESPACE_IO_STATS_ALL,
    &clsTablespaceIOStats::getTABLESPACE_IO_STATS_COL);

} // namespace ModuleDispTablespaceIOStats
