#pragma once

#include "sections/common/SectionEntry.h"

// The "Undo Segment Stats" section, in its Oracle 9 and its 10/11 form; it has
// no time series.
namespace ModuleDispUndoSegmentStats {

extern const section::SectionEntry kSection;

} // namespace ModuleDispUndoSegmentStats
