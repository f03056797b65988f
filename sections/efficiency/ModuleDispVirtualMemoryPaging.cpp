#include "ModuleDispVirtualMemoryPaging.h"

#include "clsVirtualMemoryPaging.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispVirtualMemoryPaging {
namespace {

constexpr std::string_view kHeaders[] = {"NO", "NAME", "VALUE"};

} // namespace

const section::SectionEntry kSection =
    section::metricSection<clsVirtualMemoryPaging, kHeaders>(section::Availability::V10_11);

} // namespace ModuleDispVirtualMemoryPaging
