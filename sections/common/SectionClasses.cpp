#include "SectionClasses.h"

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
#include "sections/memory/clsBufferPoolAdvisory.h"
#include "sections/memory/clsPGAAggrTargetHistogram.h"
#include "sections/memory/clsPGAAggrTargetStats.h"
#include "sections/memory/clsPGAMemoryAdvisory.h"
#include "sections/segments/clsSegmentsby.h"
#include "sections/summary/clsSnapshot.h"
#include "sections/sql/clsSQLorderedby.h"

namespace section {

std::span<const ClassDescriptor* const> allClasses()
{
    static const ClassDescriptor* const classes[] = {
        &clsSnapshot::descriptor(),
        &clsCacheSize::descriptor(),
        &clsLoadProfile::descriptor(),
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
        &clsSegmentsby::descriptor(),
        &clsBufferPoolAdvisory::descriptor(),
        &clsPGAAggrTargetStats::descriptor(),
        &clsPGAAggrTargetHistogram::descriptor(),
        &clsPGAMemoryAdvisory::descriptor(),
        &clsSQLorderedby::descriptor(),
    };
    return classes;
}

} // namespace section
