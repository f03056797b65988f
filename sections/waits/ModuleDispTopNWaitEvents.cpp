#include "ModuleDispTopNWaitEvents.h"

#include "clsTopNWaitEvents.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispTopNWaitEvents {
namespace {

using C = clsTopNWaitEvents;

constexpr auto kSeries = section::ByVersion<const section::SeriesLayout*>::all(&section::kRowSetSeries<C, 1>);

// The series of the clicked row's event, all of its rows (limit 0).
bool eventSeries(const section::DrawContext& ctx, const section::Keys& cells)
{
    return section::keyedTable(&C::getTOP_T_WAIT_EVENTS, kSeries)(
        ctx, section::keysOf(C::Keys{.rowLimit = "0", .event = cells.at(0)}));
}

} // namespace

// The grid binds the row limit 5 and no event.
const section::SectionEntry kSection{
    section::Availability::All, false, {&C::descriptor()},
    section::listGrid(&C::getTOP_N_WAIT_EVENTS,
                      section::ByVersion<const section::ListLayout*>::all(&section::kRowSetList<C, 1>),
                      C::Keys{.rowLimit = "5", .event = ""}),
    section::cellKey<1>(eventSeries),
};

} // namespace ModuleDispTopNWaitEvents
