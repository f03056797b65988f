#include "ModuleDispTimeModelSystemStats.h"

#include "clsTimeModelSystemStats.h"
#include "sections/common/RowSetLayout.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispTimeModelSystemStats {
namespace {

using C = clsTimeModelSystemStats;

constexpr section::FieldNames F{C::kRecord};

// The key column first.
constexpr section::RowSetColumn kColumns[] = {
    {"STATISTIC", F("STATISTIC")},
    {"TIME (S)", F("TIME_VALUE")},
    {"% OF DB TIME", F("PER_DBTIME_VALUE")},
};
constexpr auto kLayout = section::rowSetLayout(kColumns);
constexpr section::ListLayout kList = kLayout.grid();
constexpr section::SeriesLayout kSeries = kLayout.series();
constexpr auto kLists = section::ByVersion<const section::ListLayout*>::all(&kList);
constexpr auto kSeriesLayouts = section::ByVersion<const section::SeriesLayout*>::all(&kSeries);

} // namespace

const section::SectionEntry kSection{
    section::Availability::V10_11, false, {&C::descriptor()},
    section::listGrid(&C::getTIME_MODEL_SYSTEM_STATS_ALL, kLists, {""}),
    section::cellKey<1>(section::keyedTable(&C::getTIME_MODEL_SYSTEM_STATS_COL, kSeriesLayouts)),
};

} // namespace ModuleDispTimeModelSystemStats
