#pragma once

#include "sections/common/SectionEntry.h"

// "Dictionary Cache Stats[1]" and "[2]": the row caches of a pair, and one
// cache (by its name) over every pair.
namespace ModuleDispDictionaryCacheStats {

extern const section::SectionEntry kSection1;
extern const section::SectionEntry kSection2;

} // namespace ModuleDispDictionaryCacheStats
