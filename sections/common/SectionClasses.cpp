#include "SectionClasses.h"

#include "sections/efficiency/clsHostCPU.h"
#include "sections/efficiency/clsInstanceCPU.h"
#include "sections/efficiency/clsInstanceEfficiency.h"
#include "sections/efficiency/clsMemoryStatistics.h"
#include "sections/efficiency/clsTimeModelSystemStats.h"
#include "sections/efficiency/clsVirtualMemoryPaging.h"
#include "sections/summary/clsCacheSize.h"
#include "sections/summary/clsLoadProfile.h"
#include "sections/summary/clsSnapshot.h"
#include "sections/waits/clsBackgroundWaitEvents.h"
#include "sections/waits/clsBufferwaitStatistics.h"
#include "sections/waits/clsForegroundWaitEvents.h"
#include "sections/waits/clsTopNWaitEvents.h"
#include "sections/waits/clsWaitEventHistogram.h"
#include "sections/waits/clsWaitEvents.h"

namespace section {

std::span<const ClassDescriptor* const> allClasses()
{
    static const ClassDescriptor* const classes[] = {
        &clsSnapshot::descriptor(),
        &clsCacheSize::descriptor(),
        &clsLoadProfile::descriptor(),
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
    };
    return classes;
}

} // namespace section
