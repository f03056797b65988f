#include "ModuleDispJavaPoolAdvisory.h"

#include "clsJavaPoolAdvisory.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispJavaPoolAdvisory {

const section::SectionEntry kSection = section::rowSetSection<2>(
    section::Availability::V10_11,
    &clsJavaPoolAdvisory::getJAVA_POOL_ADVISORY_ALL,
    &clsJavaPoolAdvisory::getJAVA_POOL_ADVISORY_COL);

} // namespace ModuleDispJavaPoolAdvisory
