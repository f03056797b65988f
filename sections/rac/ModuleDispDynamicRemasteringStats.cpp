#include "ModuleDispDynamicRemasteringStats.h"

#include "clsDynamicRemasteringStats.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispDynamicRemasteringStats {
namespace {

constexpr std::string_view kHeaders[] = {"NO", "NAME", "VALUE"};

} // namespace

const section::SectionEntry kSection = section::metricSection<clsDynamicRemasteringStats, kHeaders>(section::Availability::Rac10_11);

} // namespace ModuleDispDynamicRemasteringStats
