#pragma once

#include "sections/common/SectionEntry.h"

// The "Memory Resize Operations" section (11): the resize operations that
// started or ended within the interval; a double-click shows the
// component's latest operation in every interval.
namespace ModuleDispMemoryResizeOperations {

extern const section::SectionEntry kSection;

} // namespace ModuleDispMemoryResizeOperations
