#pragma once

#include "sections/common/SectionEntry.h"

// "Library Cache Activity[1]" and "[2]": the namespaces of a pair, and one
// namespace over every pair.
namespace ModuleDispLibraryCacheActivity {

extern const section::SectionEntry kSection1;
extern const section::SectionEntry kSection2;

} // namespace ModuleDispLibraryCacheActivity
