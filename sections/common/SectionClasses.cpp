#include "SectionClasses.h"

#include "sections/summary/clsCacheSize.h"
#include "sections/summary/clsLoadProfile.h"
#include "sections/memory/clsBufferPoolAdvisory.h"
#include "sections/memory/clsPGAAggrTargetHistogram.h"
#include "sections/memory/clsPGAAggrTargetStats.h"
#include "sections/memory/clsPGAMemoryAdvisory.h"
#include "sections/segments/clsSegmentsby.h"
#include "sections/summary/clsSnapshot.h"

namespace section {

std::span<const ClassDescriptor* const> allClasses()
{
    static const ClassDescriptor* const classes[] = {
        &clsSnapshot::descriptor(),
        &clsCacheSize::descriptor(),
        &clsLoadProfile::descriptor(),
        &clsSegmentsby::descriptor(),
        &clsBufferPoolAdvisory::descriptor(),
        &clsPGAAggrTargetStats::descriptor(),
        &clsPGAAggrTargetHistogram::descriptor(),
        &clsPGAMemoryAdvisory::descriptor(),
    };
    return classes;
}

} // namespace section
