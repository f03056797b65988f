#pragma once

#include "sections/common/SectionEntry.h"

// The "Rollback Segment Stats" section: one row per rollback segment; a
// double-click shows the segment over every interval.
namespace ModuleDispRollbackSegmentStats {

extern const section::SectionEntry kSection;

} // namespace ModuleDispRollbackSegmentStats
