#include "ModuleDispResourceLimitStats.h"

#include "clsResourceLimitStats.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispResourceLimitStats {
namespace {

using C = clsResourceLimitStats;
constexpr section::FieldNames F{C::kRecord};

constexpr std::string_view kHeaders[] = {"NO", "RESOURCE NAME", "CURRENT UTILIZATION", "MAXIMUM UTILIZATION", "INITIAL ALLOCATION", "LIMIT"};
constexpr int kFields[] = {F("RESOURCE_NAME"), F("CURRENT_UTILIZATION"), F("MAXIMUM_UTILIZATION"), F("INITIAL_ALLOCATION"), F("LIMIT")};
constexpr section::ListLayout kList{kHeaders, kFields};
constexpr std::string_view kSeriesHeaders[] = {"NO", "RESOURCE NAME", "END TIME", "CURRENT UTILIZATION", "MAXIMUM UTILIZATION", "INITIAL ALLOCATION", "LIMIT", "STATUS"};
constexpr int kKeys[] = {F("RESOURCE_NAME")};
constexpr int kValues[] = {F("CURRENT_UTILIZATION"), F("MAXIMUM_UTILIZATION"), F("INITIAL_ALLOCATION"), F("LIMIT")};
constexpr section::SeriesLayout kSeries{kSeriesHeaders, {}, kKeys, section::TimeColumn::EndSnapTime, -1,
                                     kValues};

} // namespace

const section::SectionEntry kSection{
    section::Availability::All, false, {&C::descriptor()},
    section::listGrid(&C::getRESOURCE_LIMIT_STATS_ALL, section::ByVersion<const section::ListLayout*>::all(&kList), {""}),
    section::cellKey<1>(section::keyedTable(&C::getRESOURCE_LIMIT_STATS_COL, section::ByVersion<const section::SeriesLayout*>::all(&kSeries)))};

} // namespace ModuleDispResourceLimitStats
