#include "SectionClasses.h"

#include "sections/summary/clsCacheSize.h"
#include "sections/summary/clsLoadProfile.h"
#include "sections/summary/clsSnapshot.h"

namespace section {

std::span<const ClassDescriptor* const> allClasses()
{
    static const ClassDescriptor* const classes[] = {
        &clsSnapshot::descriptor(),
        &clsCacheSize::descriptor(),
        &clsLoadProfile::descriptor(),
    };
    return classes;
}

} // namespace section
