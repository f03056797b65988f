#include "ModuleDispSGAbreakdowndifference.h"

#include "clsSGAbreakdowndifference.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispSGAbreakdowndifference {

const section::SectionEntry kSection = section::rowSetSection<2>(
    section::Availability::All,
    &clsSGAbreakdowndifference::getSGA_BREAKDOWN_DIFFERENCE_ALL,
    &clsSGAbreakdowndifference::getSGA_BREAKDOWN_DIFFERENCE_COL);

} // namespace ModuleDispSGAbreakdowndifference
