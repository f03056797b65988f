#include "ModuleDispCacheSizeChanges.h"

#include "clsCacheSizeChanges.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispCacheSizeChanges {

const section::SectionEntry kSection = section::rowSetSection(
    section::Availability::V10_11,
    &clsCacheSizeChanges::getCACHE_SIZE_CHANGES_ALL,
    &clsCacheSizeChanges::getCACHE_SIZE_CHANGES_COL);

} // namespace ModuleDispCacheSizeChanges
