#include "ModuleDispRACStatistics.h"

#include "clsRACStatistics.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispRACStatistics {
namespace {

constexpr std::string_view kHeaders[] = {"NO", "NAME", "START VALUE", "END VALUE"};

} // namespace

const section::SectionEntry kSection =
    section::metricSection<clsRACStatistics, kHeaders>(section::Availability::Rac10_11);

} // namespace ModuleDispRACStatistics
