#include "ModuleDispTopNWaitEvents.h"

#include "clsTopNWaitEvents.h"
#include "sections/common/RowSetLayout.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispTopNWaitEvents {
namespace {

using C = clsTopNWaitEvents;

constexpr section::FieldNames F{C::kRecord};

// The key column first.
constexpr section::RowSetColumn kColumns[] = {
    {"EVENT", F("EVENT_NAME")},
    {"WAITS", F("WAITS_VALUE")},
    {"TIME (S)", F("TIME_SECOND")},
    {"AVG WAIT (MS)", F("AVWAIT_VALUE")},
    {"%TOTAL CALL TIME", F("PCTWTT_VALUE")},
};
constexpr auto kLayout = section::rowSetLayout(kColumns);
constexpr section::ListLayout kList = kLayout.grid();
constexpr section::SeriesLayout kSeries = kLayout.series();
constexpr auto kLists = section::ByVersion<const section::ListLayout*>::all(&kList);
constexpr auto kSeriesLayouts = section::ByVersion<const section::SeriesLayout*>::all(&kSeries);

} // namespace

const section::SectionEntry kSection{
    section::Availability::All, false, {&C::descriptor()},
    section::listGrid(&C::getTOP_N_WAIT_EVENTS, kLists, {"5", ""}),
    section::cellKey<1>([](const section::DrawContext& ctx, const section::Keys& keys) {
        // The series binds the row limit 0 before the event.
        return section::keyedTable(&C::getTOP_T_WAIT_EVENTS, kSeriesLayouts)(ctx, {"0", keys.at(0)});
    }),
};

} // namespace ModuleDispTopNWaitEvents
