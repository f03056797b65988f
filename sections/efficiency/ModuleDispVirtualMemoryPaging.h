#pragma once

#include "sections/common/SectionEntry.h"

// The "Virtual Memory Paging" section: its interval grid and the time series
// of its two rows.
namespace ModuleDispVirtualMemoryPaging {

extern const section::SectionEntry kSection;

} // namespace ModuleDispVirtualMemoryPaging
