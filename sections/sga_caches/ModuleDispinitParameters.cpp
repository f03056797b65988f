#include "ModuleDispinitParameters.h"

#include "clsinitParameters.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispinitParameters {

const section::SectionEntry kSection = section::rowSetSection(
    section::Availability::All, &clsinitParameters::getINIT_PARAMETERS_ALL, &clsinitParameters::getINIT_PARAMETERS_COL);

} // namespace ModuleDispinitParameters
