#include "SectionClasses.h"

#include "sections/summary/clsCacheSize.h"
#include "sections/summary/clsLoadProfile.h"
#include "sections/summary/clsSnapshot.h"
#include "sections/memory/clsProcessMemorySummaryStats.h"
#include "sections/memory/clsTopProcessMemory.h"
#include "sections/memory/clsMemoryTargetAdvice.h"
#include "sections/memory/clsMemoryDynamicComponents.h"
#include "sections/memory/clsMemoryResizeOperations.h"
#include "sections/undo_latch/clsEnqueueactivity.h"
#include "sections/undo_latch/clsRollbackSegmentStats.h"
#include "sections/undo_latch/clsRollbackSegmentStorage.h"
#include "sections/undo_latch/clsUndoSegmentSummary.h"
#include "sections/undo_latch/clsUndoSegmentStats.h"
#include "sections/undo_latch/clsLatchActivity.h"
#include "sections/undo_latch/clsLatchSleepBreakdown.h"
#include "sections/undo_latch/clsLatchMissSources.h"
#include "sections/undo_latch/clsMutexSleep.h"

namespace section {

std::span<const ClassDescriptor* const> allClasses()
{
    static const ClassDescriptor* const classes[] = {
        &clsSnapshot::descriptor(),
        &clsCacheSize::descriptor(),
        &clsLoadProfile::descriptor(),
        &clsProcessMemorySummaryStats::descriptor(),
        &clsTopProcessMemory::descriptor(),
        &clsMemoryTargetAdvice::descriptor(),
        &clsMemoryDynamicComponents::descriptor(),
        &clsMemoryResizeOperations::descriptor(),
        &clsEnqueueactivity::descriptor(),
        &clsRollbackSegmentStats::descriptor(),
        &clsRollbackSegmentStorage::descriptor(),
        &clsUndoSegmentSummary::descriptor(),
        &clsUndoSegmentStats::descriptor(),
        &clsLatchActivity::descriptor(),
        &clsLatchSleepBreakdown::descriptor(),
        &clsLatchMissSources::descriptor(),
        &clsMutexSleep::descriptor(),
    };
    return classes;
}

} // namespace section
