#include "ModuleDispMemoryStatistics.h"

#include "clsMemoryStatistics.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispMemoryStatistics {
namespace {

constexpr std::string_view kHeaders[] = {"NO", "NAME", "START", "END"};

} // namespace

const section::SectionEntry kSection = section::metricSection<clsMemoryStatistics, kHeaders>(section::Availability::V10_11);

} // namespace ModuleDispMemoryStatistics
