#include "ModuleDispLatchSleepBreakdown.h"

#include "sections/common/SectionWiring.h"
#include "clsLatchSleepBreakdown.h"

namespace ModuleDispLatchSleepBreakdown {
namespace {

using C = clsLatchSleepBreakdown;
constexpr section::FieldNames F{C::kRecord};

constexpr std::string_view kGridHeaders[] = {"NO", "LATCH NAME", "GET REQUESTS", "MISSES", "SLEEPS", "SPIN GETS"};
constexpr int kGridFields[] = {F("LATCH_NAME"), F("GET_REQUESTS"), F("MISSES"), F("SLEEPS"), F("SPIN_GETS")};
constexpr section::ListLayout kGrid{kGridHeaders, kGridFields};

constexpr std::string_view kSeriesHeaders[] = {"NO",     "LATCH NAME", "END TIME",  "GET REQUESTS",
                                               "MISSES", "SLEEPS",     "SPIN GETS", "STATUS"};
constexpr int kSeriesKeys[] = {F("LATCH_NAME")};
constexpr int kSeriesValues[] = {F("GET_REQUESTS"), F("MISSES"), F("SLEEPS"), F("SPIN_GETS")};
constexpr section::SeriesLayout kSeries{kSeriesHeaders, {}, kSeriesKeys, section::TimeColumn::EndSnapTime, -1,
                                        kSeriesValues};

} // namespace

const section::SectionEntry kSection{
    section::Availability::All,
    false,
    {&C::descriptor()},
    section::listGrid(&C::getLATCH_SLEEP_BREAKDOWN_ALL, section::ByVersion<const section::ListLayout*>::all(&kGrid),
                      {""}),
    section::cellKey<1>(section::keyedTable(&C::getLATCH_SLEEP_BREAKDOWN_COL,
                                            section::ByVersion<const section::SeriesLayout*>::all(&kSeries))),
};

} // namespace ModuleDispLatchSleepBreakdown
