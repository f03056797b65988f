#pragma once

#include "sections/common/SectionEntry.h"

// "SGA breakdown difference": the SGA components of a pair, and one component
// (its pool, blank for none, and its name) over every pair.
namespace ModuleDispSGAbreakdowndifference {

extern const section::SectionEntry kSection;

} // namespace ModuleDispSGAbreakdowndifference
