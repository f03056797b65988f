#include "ModuleDispMutexSleep.h"

#include "clsMutexSleep.h"
#include "sections/common/RowSetLayout.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispMutexSleep {
namespace {

using C = clsMutexSleep;
constexpr section::FieldNames F{C::kRecord};

// The key columns first: a row is its type and its location.
constexpr section::RowSetColumn kColumns[] = {
    {"MUTEX TYPE", F("MUTEX_TYPE")},
    {"LOCATION", F("LOCATION")},
    {"SLEEPS", F("SLEEPS")},
    {"WAIT TIME(S)", F("WAIT_TIME_SEC")},
};
constexpr auto kLayout = section::rowSetLayout(kColumns);
constexpr section::ListLayout kList = kLayout.grid();
constexpr section::SeriesLayout kSeries = kLayout.series();
constexpr auto kLists = section::ByVersion<const section::ListLayout*>::all(&kList);
constexpr auto kSeriesLayouts = section::ByVersion<const section::SeriesLayout*>::all(&kSeries);

} // namespace

const section::SectionEntry kSection{
    section::Availability::V10_11, false, {&C::descriptor()},
    section::listGrid(&C::getMUTEX_SLEEP_ALL, kLists, {"", ""}),
    section::cellKey<1, 2>(section::keyedTable(&C::getMUTEX_SLEEP_COL, kSeriesLayouts)),
};

} // namespace ModuleDispMutexSleep
