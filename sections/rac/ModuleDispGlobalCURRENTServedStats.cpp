#include "ModuleDispGlobalCURRENTServedStats.h"

#include "clsGlobalCURRENTServedStats.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispGlobalCURRENTServedStats {
namespace {

constexpr std::string_view kHeaders[] = {"NO", "STATISTIC", "TOTAL", "% <1MS", "% <10MS", "% <100MS", "% <1S", "% <10S"};

} // namespace

const section::SectionEntry kSection =
    section::metricSection<clsGlobalCURRENTServedStats, kHeaders>(section::Availability::Rac10_11);

} // namespace ModuleDispGlobalCURRENTServedStats
