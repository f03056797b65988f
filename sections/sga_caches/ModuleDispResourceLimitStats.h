#pragma once

#include "sections/common/SectionEntry.h"

// "Resource Limit Stats": the resource limits of a pair's end snapshot, and one
// resource over every pair.
namespace ModuleDispResourceLimitStats {

extern const section::SectionEntry kSection;

} // namespace ModuleDispResourceLimitStats
