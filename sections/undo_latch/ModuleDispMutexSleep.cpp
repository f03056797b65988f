#include "ModuleDispMutexSleep.h"

#include "sections/common/SectionWiring.h"
#include "clsMutexSleep.h"

namespace ModuleDispMutexSleep {
namespace {

using C = clsMutexSleep;
constexpr section::FieldNames F{C::kRecord};

constexpr std::string_view kGridHeaders[] = {"NO", "MUTEX TYPE", "LOCATION", "SLEEPS", "WAIT TIME(S)"};
constexpr int kGridFields[] = {F("MUTEX_TYPE"), F("LOCATION"), F("SLEEPS"), F("WAIT_TIME_SEC")};
constexpr section::ListLayout kGrid{kGridHeaders, kGridFields};

constexpr std::string_view kSeriesHeaders[] = {"NO",     "MUTEX TYPE",   "END TIME", "LOCATION",
                                               "SLEEPS", "WAIT TIME(S)", "STATUS"};
constexpr int kSeriesKeys[] = {F("MUTEX_TYPE")};
constexpr int kSeriesValues[] = {F("LOCATION"), F("SLEEPS"), F("WAIT_TIME_SEC")};
constexpr section::SeriesLayout kSeries{kSeriesHeaders, {}, kSeriesKeys, section::TimeColumn::EndSnapTime, -1,
                                        kSeriesValues};

} // namespace

const section::SectionEntry kSection{
    section::Availability::V10_11,
    false,
    {&C::descriptor()},
    section::listGrid(&C::getMUTEX_SLEEP_ALL, section::ByVersion<const section::ListLayout*>::all(&kGrid), {""}),
    section::cellKey<1>(
        section::keyedTable(&C::getMUTEX_SLEEP_COL, section::ByVersion<const section::SeriesLayout*>::all(&kSeries))),
};

} // namespace ModuleDispMutexSleep
