#pragma once

#include "sections/common/SectionEntry.h"

// The "Memory Dynamic Components" section (11); a double-click shows the
// component over every interval.
namespace ModuleDispMemoryDynamicComponents {

extern const section::SectionEntry kSection;

} // namespace ModuleDispMemoryDynamicComponents
