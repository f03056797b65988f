#pragma once

#include "sections/common/SectionEntry.h"

// The "Undo Segment Summary" section, in its Oracle 9 and its 10/11 form; any
// double-clicked row shows the first summary row of every interval.
namespace ModuleDispUndoSegmentSummary {

extern const section::SectionEntry kSection;

} // namespace ModuleDispUndoSegmentSummary
