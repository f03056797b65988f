#pragma once

#include "sections/common/SectionEntry.h"

// The "Top Process Memory (by component)" section (10 and 11): every process
// and its categories at both snapshots; a double-click shows the line at
// every interval's begin ("B") or end ("E") snapshot.
namespace ModuleDispTopProcessMemory {

extern const section::SectionEntry kSection;

} // namespace ModuleDispTopProcessMemory
