#include "ModuleDispForegroundWaitEvents.h"

#include "clsForegroundWaitEvents.h"
#include "sections/common/RowSetLayout.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispForegroundWaitEvents {
namespace {

using C = clsForegroundWaitEvents;

constexpr section::FieldNames F{C::kRecord};

// The key column first.
constexpr section::RowSetColumn kColumns[] = {
    {"EVENT", F("EVENT_NAME")},
    {"WAITS", F("WAITS")},
    {"%TIMEOUT", F("PCTTO")},
    {"TOTAL WAIT TIME(S)", F("TIME_SEC")},
    {"AVG WAIT(MS)", F("AVWT_FMT")},
    {"WAITS/TXN", F("TXWAITS")},
    {"%TOTAL CALL TIME", F("PCTTCT")},
};
constexpr auto kLayout = section::rowSetLayout(kColumns);
constexpr section::ListLayout kList = kLayout.grid();
constexpr section::SeriesLayout kSeries = kLayout.series();
constexpr auto kLists = section::ByVersion<const section::ListLayout*>::all(&kList);
constexpr auto kSeriesLayouts = section::ByVersion<const section::SeriesLayout*>::all(&kSeries);

} // namespace

const section::SectionEntry kSection{
    section::Availability::V11, false, {&C::descriptor()},
    section::listGrid(&C::getFOREGROUND_WAIT_EVENTS_ALL, kLists, {""}),
    section::cellKey<1>(section::keyedTable(&C::getFOREGROUND_WAIT_EVENTS_COL, kSeriesLayouts)),
};

} // namespace ModuleDispForegroundWaitEvents
