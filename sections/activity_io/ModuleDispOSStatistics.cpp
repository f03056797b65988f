#include "ModuleDispOSStatistics.h"

#include "clsOSStatistics.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispOSStatistics {
namespace {

using C = clsOSStatistics;
using section::ByVersion;
using section::ListLayout;
using section::SeriesLayout;

constexpr section::FieldNames F{C::kRecord};

constexpr std::string_view kHeaders[] = {"NO", "STATISTIC", "TOTAL"};
constexpr int kFields[] = {F("STATISTIC"), F("TOTAL")};
constexpr ListLayout kList{kHeaders, kFields};
constexpr std::string_view kSeriesHeaders[] = {"NO", "STATISTIC", "END TIME", "TOTAL", "STATUS"};
constexpr int kKey[] = {F("STATISTIC")};
constexpr int kValues[] = {F("TOTAL")};
constexpr SeriesLayout kSeries{kSeriesHeaders, {}, kKey, section::TimeColumn::EndSnapTime, -1, kValues};

} // namespace

const section::SectionEntry kSection{
    section::Availability::V10_11, false, {&C::descriptor()},
    section::listGrid(&C::getOS_STATISTICS_ALL, ByVersion<const ListLayout*>::all(&kList), {""}),
    section::cellKey<1>(section::keyedTable(&C::getOS_STATISTICS_COL, ByVersion<const SeriesLayout*>::all(&kSeries))),
};

} // namespace ModuleDispOSStatistics
