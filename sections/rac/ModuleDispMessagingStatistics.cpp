#include "ModuleDispMessagingStatistics.h"

#include "clsMessagingStatistics.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispMessagingStatistics {
namespace {

constexpr std::string_view kHeaders[] = {"NO", "NAME", "VALUE"};

} // namespace

const section::SectionEntry kSection = section::metricSection<clsMessagingStatistics, kHeaders>(section::Availability::Rac10_11);

} // namespace ModuleDispMessagingStatistics
