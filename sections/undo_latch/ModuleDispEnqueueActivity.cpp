#include "ModuleDispEnqueueActivity.h"

#include <array>
#include <span>

#include "clsEnqueueactivity.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispEnqueueActivity {
namespace {

using C = clsEnqueueactivity;
using section::ByVersion;

// On 9 the key is headed "EQ" and the grid shows the average wait before the
// wait time; its series keeps the order of 10 and 11.
constexpr auto kColumns9 = section::withHeader(std::to_array(C::kColumns), "ENQUEUE_TYPE", "EQ");
constexpr auto kGridColumns9 = section::swapped(kColumns9, "WT_TIME_SEC", "AV_WT_TIME_MS");
constexpr auto kLayout9 = section::rowSetLayout(std::span(kColumns9), C::kRecord);
constexpr auto kGridLayout9 = section::rowSetLayout(std::span(kGridColumns9), C::kRecord);
constexpr section::ListLayout kGrid9 = kGridLayout9.grid();
constexpr section::SeriesLayout kSeries9 = kLayout9.series();

constexpr ByVersion<const section::ListLayout*> kGrids{
    .v9 = &kGrid9, .v10 = &section::kRowSetList<C, 1>, .v11 = &section::kRowSetList<C, 1>};
constexpr ByVersion<const section::SeriesLayout*> kSeries{
    .v9 = &kSeries9, .v10 = &section::kRowSetSeries<C, 1>, .v11 = &section::kRowSetSeries<C, 1>};

} // namespace

const section::SectionEntry kSection{
    section::Availability::All, false, {&C::descriptor()},
    section::listGrid(&C::getENQUEUE_ACTIVITY_ALL, kGrids, section::BoundKeys::blank(1)),
    section::cellKey<1>(section::keyedTable(&C::getENQUEUE_ACTIVITY_COL, kSeries)),
};

} // namespace ModuleDispEnqueueActivity
