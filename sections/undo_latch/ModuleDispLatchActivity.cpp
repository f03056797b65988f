#include "ModuleDispLatchActivity.h"

#include "clsLatchActivity.h"
#include "sections/common/RowSetLayout.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispLatchActivity {
namespace {

using C = clsLatchActivity;
constexpr section::FieldNames F{C::kRecord};

// The key column first.
constexpr section::RowSetColumn kColumns[] = {
    {"LATCH", F("LATCH")},
    {"GET REQUESTS", F("GET_REQUESTS")},
    {"PCT GET MISS", F("PCT_GET_MISS")},
    {"AVG SLPS MISS", F("AVG_SLPS_MISS")},
    {"WAIT TIME(S)", F("WAIT_TIME_SEC")},
    {"NOWAIT REQUESTS", F("NOWAIT_REQUESTS")},
    {"PCT NOWAIT MISS", F("PCT_NOWAIT_MISS")},
};
constexpr auto kLayout = section::rowSetLayout(kColumns);
constexpr section::ListLayout kList = kLayout.grid();
constexpr section::SeriesLayout kSeries = kLayout.series();
constexpr auto kLists = section::ByVersion<const section::ListLayout*>::all(&kList);
constexpr auto kSeriesLayouts = section::ByVersion<const section::SeriesLayout*>::all(&kSeries);

} // namespace

const section::SectionEntry kSection{
    section::Availability::All, false, {&C::descriptor()},
    section::listGrid(&C::getLATCH_ACTIVITY_ALL, kLists, {""}),
    section::cellKey<1>(section::keyedTable(&C::getLATCH_ACTIVITY_COL, kSeriesLayouts)),
};

} // namespace ModuleDispLatchActivity
