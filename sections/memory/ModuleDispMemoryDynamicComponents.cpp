#include "ModuleDispMemoryDynamicComponents.h"

#include "clsMemoryDynamicComponents.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispMemoryDynamicComponents {

const section::SectionEntry kSection = section::rowSetSection(
    section::Availability::V11,
    &clsMemoryDynamicComponents::getMEMORY_DYNAMIC_COMPONENTS_ALL,
    &clsMemoryDynamicComponents::getMEMORY_DYNAMIC_COMPONENTS_COL);

} // namespace ModuleDispMemoryDynamicComponents
