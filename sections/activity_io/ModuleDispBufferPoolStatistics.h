#pragma once

#include "sections/common/SectionEntry.h"

// "Buffer Pool Statistics": its grid and the series of the pool in column 1.
namespace ModuleDispBufferPoolStatistics {

extern const section::SectionEntry kSection;

} // namespace ModuleDispBufferPoolStatistics
