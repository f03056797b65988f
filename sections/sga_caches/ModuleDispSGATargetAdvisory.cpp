#include "ModuleDispSGATargetAdvisory.h"

#include "clsSGATargetAdvisory.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispSGATargetAdvisory {

const section::SectionEntry kSection = section::rowSetSection<2>(
    section::Availability::V10_11,
    &clsSGATargetAdvisory::getSGA_TARGET_ADVISORY_ALL,
    &clsSGATargetAdvisory::getSGA_TARGET_ADVISORY_COL);

} // namespace ModuleDispSGATargetAdvisory
