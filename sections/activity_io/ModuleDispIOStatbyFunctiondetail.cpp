#include "ModuleDispIOStatbyFunctiondetail.h"

#include "clsIOStatbyFunctiondetail.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispIOStatbyFunctiondetail {

const section::SectionEntry kSection = section::rowSetSection(section::Availability::V11, &clsIOStatbyFunctiondetail::getIO_STAT_BY_FUNCTION_DETAIL_ALL,
                                                              &clsIOStatbyFunctiondetail::getIO_STAT_BY_FUNCTION_DETAIL_COL);

} // namespace ModuleDispIOStatbyFunctiondetail
