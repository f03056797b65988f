#include "ModuleDispTopNWaitEvents.h"

#include "clsTopNWaitEvents.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispTopNWaitEvents {
namespace {

using C = clsTopNWaitEvents;

constexpr auto kSeries = section::ByVersion<const section::SeriesLayout*>::all(&section::kRowSetSeries<C, 1>);

} // namespace

// The grid binds the row limit 5, the series 0, before the event.
const section::SectionEntry kSection{
    section::Availability::All, false, {&C::descriptor()},
    section::listGrid(&C::getTOP_N_WAIT_EVENTS,
                      section::ByVersion<const section::ListLayout*>::all(&section::kRowSetList<C, 1>), {"5", ""}),
    section::cellKey<1>([](const section::DrawContext& ctx, const section::Keys& keys) {
        return section::keyedTable(&C::getTOP_T_WAIT_EVENTS, kSeries)(ctx, {"0", keys.at(0)});
    }),
};

} // namespace ModuleDispTopNWaitEvents
