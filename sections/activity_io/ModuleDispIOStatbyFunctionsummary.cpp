#include "ModuleDispIOStatbyFunctionsummary.h"

#include "clsIOStatbyFunctionsummary.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispIOStatbyFunctionsummary {

const section::SectionEntry kSection = section::rowSetSection(section::Availability::V11, &clsIOStatbyFunctionsummary::getIO_STAT_BY_FUNCTION_SUMMARY_ALL,
                                                              &clsIOStatbyFunctionsummary::getIO_STAT_BY_FUNCTION_SUMMARY_COL);

} // namespace ModuleDispIOStatbyFunctionsummary
