#include "ModuleDispGlobalCRServedStats.h"

#include "clsGlobalCRServedStats.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispGlobalCRServedStats {
namespace {

constexpr std::string_view kHeaders[] = {"NO", "STATISTIC", "TOTAL"};

} // namespace

const section::SectionEntry kSection = section::metricSection<clsGlobalCRServedStats, kHeaders>(section::Availability::Rac10_11);

} // namespace ModuleDispGlobalCRServedStats
