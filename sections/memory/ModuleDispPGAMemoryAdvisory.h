#pragma once

#include "sections/common/SectionEntry.h"

// "PGA Memory Advisory": the PGA target advice of the selected pair's end
// snapshot, and one estimate over every pair.
namespace ModuleDispPGAMemoryAdvisory {

extern const section::SectionEntry kSection;

} // namespace ModuleDispPGAMemoryAdvisory
