#pragma once

#include "sections/common/SectionEntry.h"

// The "Memory Target Advice" section (11): the end snapshot's advice; a
// double-click shows the memory size over every interval.
namespace ModuleDispMemoryTargetAdvice {

extern const section::SectionEntry kSection;

} // namespace ModuleDispMemoryTargetAdvice
