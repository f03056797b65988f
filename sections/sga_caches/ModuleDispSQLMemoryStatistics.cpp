#include "ModuleDispSQLMemoryStatistics.h"

#include "clsSQLMemoryStatistics.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispSQLMemoryStatistics {
namespace {

constexpr std::string_view kHeaders[] = {"NO", "NAME", "BEGIN", "END", "% DIFF"};

} // namespace

const section::SectionEntry kSection =
    section::metricSection<clsSQLMemoryStatistics, kHeaders>(section::Availability::V10_11);

} // namespace ModuleDispSQLMemoryStatistics
