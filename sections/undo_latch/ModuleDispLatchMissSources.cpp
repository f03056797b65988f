#include "ModuleDispLatchMissSources.h"

#include "sections/common/SectionWiring.h"
#include "clsLatchMissSources.h"

namespace ModuleDispLatchMissSources {
namespace {

using C = clsLatchMissSources;
constexpr section::FieldNames F{C::kRecord};

constexpr std::string_view kGridHeaders[] = {"NO", "LATCH NAME", "WHERE", "NOWAIT MISSES", "SLEEPS", "WAITER SLEEPS"};
constexpr int kGridFields[] = {F("LATCH_NAME"), F("WHERE_FROM"), F("NOWAIT_MISSES"), F("SLEEPS"), F("WAITER_SLEEPS")};
constexpr section::ListLayout kGrid{kGridHeaders, kGridFields};

constexpr std::string_view kSeriesHeaders[] = {"NO",     "LATCH NAME",    "END TIME", "WHERE", "NOWAIT MISSES",
                                               "SLEEPS", "WAITER SLEEPS", "STATUS"};
constexpr int kSeriesKeys[] = {F("LATCH_NAME")};
constexpr int kSeriesValues[] = {F("WHERE_FROM"), F("NOWAIT_MISSES"), F("SLEEPS"), F("WAITER_SLEEPS")};
constexpr section::SeriesLayout kSeries{kSeriesHeaders, {}, kSeriesKeys, section::TimeColumn::EndSnapTime, -1,
                                        kSeriesValues};

} // namespace

const section::SectionEntry kSection{
    section::Availability::All,
    false,
    {&C::descriptor()},
    section::listGrid(&C::getLATCH_MISS_SOURCES_ALL, section::ByVersion<const section::ListLayout*>::all(&kGrid), {""}),
    section::cellKey<1>(section::keyedTable(&C::getLATCH_MISS_SOURCES_COL,
                                            section::ByVersion<const section::SeriesLayout*>::all(&kSeries))),
};

} // namespace ModuleDispLatchMissSources
