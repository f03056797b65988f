#pragma once

#include "sections/common/SectionEntry.h"

// "SGA Target Advisory": the SGA target advice of a pair's end snapshot, and one
// candidate size and factor over every pair.
namespace ModuleDispSGATargetAdvisory {

extern const section::SectionEntry kSection;

} // namespace ModuleDispSGATargetAdvisory
