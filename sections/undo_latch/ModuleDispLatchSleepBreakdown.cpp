#include "ModuleDispLatchSleepBreakdown.h"

#include "clsLatchSleepBreakdown.h"
#include "sections/common/RowSetLayout.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispLatchSleepBreakdown {
namespace {

using C = clsLatchSleepBreakdown;
constexpr section::FieldNames F{C::kRecord};

// The key column first.
constexpr section::RowSetColumn kColumns[] = {
    {"LATCH NAME", F("LATCH_NAME")},
    {"GET REQUESTS", F("GET_REQUESTS")},
    {"MISSES", F("MISSES")},
    {"SLEEPS", F("SLEEPS")},
    {"SPIN GETS", F("SPIN_GETS")},
};
constexpr auto kLayout = section::rowSetLayout(kColumns);
constexpr section::ListLayout kList = kLayout.grid();
constexpr section::SeriesLayout kSeries = kLayout.series();
constexpr auto kLists = section::ByVersion<const section::ListLayout*>::all(&kList);
constexpr auto kSeriesLayouts = section::ByVersion<const section::SeriesLayout*>::all(&kSeries);

} // namespace

const section::SectionEntry kSection{
    section::Availability::All, false, {&C::descriptor()},
    section::listGrid(&C::getLATCH_SLEEP_BREAKDOWN_ALL, kLists, {""}),
    section::cellKey<1>(section::keyedTable(&C::getLATCH_SLEEP_BREAKDOWN_COL, kSeriesLayouts)),
};

} // namespace ModuleDispLatchSleepBreakdown
