/*
 * Lists the descriptor of each section data class in one fixed table, so that code checking every
 * class can walk them without naming any class itself. The table is a function-local static array
 * of pointers, built on the first call to allClasses and then reused by every later call.
 * allClasses hands it out as a read-only span, so callers see the same 37 entries in the same
 * order each time.
 */
#include "SectionClasses.h"

#include "sections/activity_io/clsBufferPoolStatistics.h"
#include "sections/activity_io/clsFileIOStats.h"
#include "sections/activity_io/clsFileReadHistogramStats.h"
#include "sections/activity_io/clsIOStatbyFunctiondetail.h"
#include "sections/activity_io/clsIOStatbyFunctionsummary.h"
#include "sections/activity_io/clsInstanceActivityStats.h"
#include "sections/activity_io/clsInstanceRecoveryStats.h"
#include "sections/activity_io/clsOSStatistics.h"
#include "sections/activity_io/clsOSStatisticsdetail.h"
#include "sections/activity_io/clsTablespaceIOStats.h"
#include "sections/efficiency/clsHostCPU.h"
#include "sections/efficiency/clsInstanceCPU.h"
#include "sections/efficiency/clsInstanceEfficiency.h"
#include "sections/efficiency/clsMemoryStatistics.h"
#include "sections/efficiency/clsTimeModelSystemStats.h"
#include "sections/efficiency/clsVirtualMemoryPaging.h"
#include "sections/sga_caches/clsDictionaryCacheStats.h"
#include "sections/sga_caches/clsLibraryCacheActivity.h"
#include "sections/sga_caches/clsSharedPoolAdvisory.h"
#include "sections/sga_caches/clsJavaPoolAdvisory.h"
#include "sections/sga_caches/clsCacheSizeChanges.h"
#include "sections/sga_caches/clsSGATargetAdvisory.h"
#include "sections/sga_caches/clsSGAMemorySummary.h"
#include "sections/sga_caches/clsSGAbreakdowndifference.h"
#include "sections/sga_caches/clsSQLMemoryStatistics.h"
#include "sections/sga_caches/clsResourceLimitStats.h"
#include "sections/sga_caches/clsinitParameters.h"
#include "sections/summary/clsCacheSize.h"
#include "sections/summary/clsLoadProfile.h"
#include "sections/summary/clsSnapshot.h"
#include "sections/waits/clsBackgroundWaitEvents.h"
#include "sections/waits/clsBufferwaitStatistics.h"
#include "sections/waits/clsForegroundWaitEvents.h"
#include "sections/waits/clsTopNWaitEvents.h"
#include "sections/waits/clsWaitEventHistogram.h"
#include "sections/waits/clsWaitEvents.h"
#include "sections/sql/clsSQLorderedby.h"

namespace section {

// Returns a view of the table, not a copy. The span points into the static array, so it stays
// valid after the call returns and for as long as the program runs. Every call returns the same
// pointers in the same order.
std::span<const ClassDescriptor* const> allClasses()
{
    // Holds each descriptor's address as returned by its class's descriptor(), in this order. A
    // class missing from this list is skipped by every walk over allClasses.
    static const ClassDescriptor* const classes[] = {
        &clsSnapshot::descriptor(),
        &clsCacheSize::descriptor(),
        &clsLoadProfile::descriptor(),
        &clsInstanceActivityStats::descriptor(),
        &clsOSStatistics::descriptor(),
        &clsOSStatisticsdetail::descriptor(),
        &clsIOStatbyFunctionsummary::descriptor(),
        &clsIOStatbyFunctiondetail::descriptor(),
        &clsTablespaceIOStats::descriptor(),
        &clsFileIOStats::descriptor(),
        &clsFileReadHistogramStats::descriptor(),
        &clsBufferPoolStatistics::descriptor(),
        &clsInstanceRecoveryStats::descriptor(),
        &clsInstanceEfficiency::descriptor(),
        &clsTopNWaitEvents::descriptor(),
        &clsHostCPU::descriptor(),
        &clsInstanceCPU::descriptor(),
        &clsVirtualMemoryPaging::descriptor(),
        &clsMemoryStatistics::descriptor(),
        &clsTimeModelSystemStats::descriptor(),
        &clsWaitEvents::descriptor(),
        &clsBackgroundWaitEvents::descriptor(),
        &clsWaitEventHistogram::descriptor(),
        &clsBufferwaitStatistics::descriptor(),
        &clsForegroundWaitEvents::descriptor(),
        &clsDictionaryCacheStats::descriptor(),
        &clsLibraryCacheActivity::descriptor(),
        &clsSharedPoolAdvisory::descriptor(),
        &clsJavaPoolAdvisory::descriptor(),
        &clsCacheSizeChanges::descriptor(),
        &clsSGATargetAdvisory::descriptor(),
        &clsSGAMemorySummary::descriptor(),
        &clsSGAbreakdowndifference::descriptor(),
        &clsSQLMemoryStatistics::descriptor(),
        &clsResourceLimitStats::descriptor(),
        &clsinitParameters::descriptor(),
        &clsSQLorderedby::descriptor(),
    };
    // The array converts to a span covering all of its elements, so the span's size always equals
    // the number of lines above.
    return classes;
}

} // namespace section
