#pragma once

#include "sections/common/SectionEntry.h"

// "IO Stat by Function - detail": its grid and the series of the function in column 1.
namespace ModuleDispIOStatbyFunctiondetail {

extern const section::SectionEntry kSection;

} // namespace ModuleDispIOStatbyFunctiondetail
