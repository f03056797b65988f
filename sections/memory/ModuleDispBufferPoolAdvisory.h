#pragma once

#include "sections/common/SectionEntry.h"

// "Buffer Pool Advisory": the buffer cache advisory of the selected pair, and
// one pool and size over every pair. Release 9 shows plain counts.
namespace ModuleDispBufferPoolAdvisory {

extern const section::SectionEntry kSection;

} // namespace ModuleDispBufferPoolAdvisory
