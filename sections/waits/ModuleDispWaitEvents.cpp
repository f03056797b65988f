#include "ModuleDispWaitEvents.h"

#include "clsWaitEvents.h"
#include "sections/common/RowSetLayout.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispWaitEvents {
namespace {

using C = clsWaitEvents;

constexpr section::FieldNames F{C::kRecord};

// The key column first.
constexpr section::RowSetColumn kColumns[] = {
    {"EVENT", F("EVENT_NAME")},
    {"WAITS", F("WAITS_VALUE")},
    {"%TIME-OUTS", F("TIME_OUTS_VALUE")},
    {"TOTAL WAIT TIME(S)", F("TOTAL_WAIT_TIME_VALUSE")},
    {"AVG WAIT(MS)", F("AVG_WAIT_VALUE")},
    {"WAITS/TXN", F("WAITS_TXN_VALUE")},
};
constexpr auto kLayout = section::rowSetLayout(kColumns);
constexpr section::ListLayout kList = kLayout.grid();
constexpr section::SeriesLayout kSeries = kLayout.series();
constexpr auto kLists = section::ByVersion<const section::ListLayout*>::all(&kList);
constexpr auto kSeriesLayouts = section::ByVersion<const section::SeriesLayout*>::all(&kSeries);

} // namespace

const section::SectionEntry kSection{
    section::Availability::All, false, {&C::descriptor()},
    section::listGrid(&C::getWAIT_EVENTS, kLists, {""}),
    section::cellKey<1>(section::keyedTable(&C::getT_WAIT_EVENTS, kSeriesLayouts)),
};

} // namespace ModuleDispWaitEvents
