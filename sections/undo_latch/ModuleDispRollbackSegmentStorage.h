#pragma once

#include "sections/common/SectionEntry.h"

// The "Rollback Segment Storage" section: one row per rollback segment; a
// double-click shows the segment over every interval.
namespace ModuleDispRollbackSegmentStorage {

extern const section::SectionEntry kSection;

} // namespace ModuleDispRollbackSegmentStorage
