#pragma once

#include "sections/common/SectionEntry.h"

// The "Process Memory Summary Stats" section (10 and 11): the begin and end
// snapshot's lines; a double-click shows the line at every interval's begin
// ("B") or end ("E") snapshot.
namespace ModuleDispProcessMemorySummaryStats {

extern const section::SectionEntry kSection;

} // namespace ModuleDispProcessMemorySummaryStats
