#pragma once

#include "sections/common/SectionEntry.h"

// "IO Stat by Function - summary": its grid and the series of the function in column 1.
namespace ModuleDispIOStatbyFunctionsummary {

extern const section::SectionEntry kSection;

} // namespace ModuleDispIOStatbyFunctionsummary
