#include "ModuleDispLatchActivity.h"

#include "sections/common/SectionWiring.h"
#include "clsLatchActivity.h"

namespace ModuleDispLatchActivity {
namespace {

using C = clsLatchActivity;
constexpr section::FieldNames F{C::kRecord};

constexpr std::string_view kGridHeaders[] = {
    "NO",           "LATCH",           "GET REQUESTS",   "PCT GET MISS", "AVG SLPS MISS",
    "WAIT TIME(S)", "NOWAIT REQUESTS", "PCT NOWAIT MISS"};
constexpr int kGridFields[] = {F("LATCH"),         F("GET_REQUESTS"),    F("PCT_GET_MISS"),   F("AVG_SLPS_MISS"),
                               F("WAIT_TIME_SEC"), F("NOWAIT_REQUESTS"), F("PCT_NOWAIT_MISS")};
constexpr section::ListLayout kGrid{kGridHeaders, kGridFields};

constexpr std::string_view kSeriesHeaders[] = {
    "NO",           "LATCH",           "END TIME",        "GET REQUESTS", "PCT GET MISS", "AVG SLPS MISS",
    "WAIT TIME(S)", "NOWAIT REQUESTS", "PCT NOWAIT MISS", "STATUS"};
constexpr int kSeriesKeys[] = {F("LATCH")};
constexpr int kSeriesValues[] = {F("GET_REQUESTS"),  F("PCT_GET_MISS"),    F("AVG_SLPS_MISS"),
                                 F("WAIT_TIME_SEC"), F("NOWAIT_REQUESTS"), F("PCT_NOWAIT_MISS")};
constexpr section::SeriesLayout kSeries{kSeriesHeaders, {}, kSeriesKeys, section::TimeColumn::EndSnapTime, -1,
                                        kSeriesValues};

} // namespace

const section::SectionEntry kSection{
    section::Availability::All,
    false,
    {&C::descriptor()},
    section::listGrid(&C::getLATCH_ACTIVITY_ALL, section::ByVersion<const section::ListLayout*>::all(&kGrid), {""}),
    section::cellKey<1>(section::keyedTable(&C::getLATCH_ACTIVITY_COL,
                                            section::ByVersion<const section::SeriesLayout*>::all(&kSeries))),
};

} // namespace ModuleDispLatchActivity
