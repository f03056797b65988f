#include "ModuleDispLatchMissSources.h"

#include "clsLatchMissSources.h"
#include "sections/common/RowSetLayout.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispLatchMissSources {
namespace {

using C = clsLatchMissSources;
constexpr section::FieldNames F{C::kRecord};

// The key columns first: a row is its latch and its location.
constexpr section::RowSetColumn kColumns[] = {
    {"LATCH NAME", F("LATCH_NAME")},
    {"WHERE", F("WHERE_FROM")},
    {"NOWAIT MISSES", F("NOWAIT_MISSES")},
    {"SLEEPS", F("SLEEPS")},
    {"WAITER SLEEPS", F("WAITER_SLEEPS")},
};
constexpr auto kLayout = section::rowSetLayout(kColumns);
constexpr section::ListLayout kList = kLayout.grid();
constexpr section::SeriesLayout kSeries = kLayout.series();
constexpr auto kLists = section::ByVersion<const section::ListLayout*>::all(&kList);
constexpr auto kSeriesLayouts = section::ByVersion<const section::SeriesLayout*>::all(&kSeries);

} // namespace

const section::SectionEntry kSection{
    section::Availability::All, false, {&C::descriptor()},
    section::listGrid(&C::getLATCH_MISS_SOURCES_ALL, kLists, {"", ""}),
    section::cellKey<1, 2>(section::keyedTable(&C::getLATCH_MISS_SOURCES_COL, kSeriesLayouts)),
};

} // namespace ModuleDispLatchMissSources
