#include "SectionClasses.h"

#include "sections/summary/clsCacheSize.h"
#include "sections/summary/clsLoadProfile.h"
#include "sections/summary/clsSnapshot.h"
#include "sections/sql/clsSQLorderedby.h"

namespace section {

std::span<const ClassDescriptor* const> allClasses()
{
    static const ClassDescriptor* const classes[] = {
        &clsSnapshot::descriptor(),
        &clsCacheSize::descriptor(),
        &clsLoadProfile::descriptor(),
        &clsSQLorderedby::descriptor(),
    };
    return classes;
}

} // namespace section
