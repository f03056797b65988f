#include "ModuleDispIOStatbyFunctionsummary.h"

#include "clsIOStatbyFunctionsummary.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispIOStatbyFunctionsummary {
namespace {

using C = clsIOStatbyFunctionsummary;
using section::ByVersion;
using section::ListLayout;
using section::SeriesLayout;

constexpr section::FieldNames F{C::kRecord};

constexpr std::string_view kHeaders[] = {"NO",
                                         "FUNCTION",
                                         "[READ]DATA VOLUME",
                                         "[READ]REQUESTS/SEC",
                                         "[READ]DATA VOL/SEC",
                                         "[WRITE]DATA VOLUME",
                                         "[WRITE]REQUESTS/SEC",
                                         "[WRITE]DATA VOL/SEC",
                                         "[WAIT]COUNT",
                                         "[WAIT]AVG TM(MS)"};
constexpr int kFields[] = {F("FUNC"), F("DATA_READ"), F("RRPS"),  F("MBRPS"), F("DATA_WRIT"),
                           F("WRPS"), F("MBWPS"),     F("WAITS"), F("ATPW")};
constexpr ListLayout kList{kHeaders, kFields};
constexpr std::string_view kSeriesHeaders[] = {"NO",
                                               "FUNCTION",
                                               "END TIME",
                                               "[READ]DATA VOLUME",
                                               "[READ]REQUESTS/SEC",
                                               "[READ]DATA VOL/SEC",
                                               "[WRITE]DATA VOLUME",
                                               "[WRITE]REQUESTS/SEC",
                                               "[WRITE]DATA VOL/SEC",
                                               "[WAIT]COUNT",
                                               "[WAIT]AVG TM(MS)",
                                               "STATUS"};
constexpr int kKey[] = {F("FUNC")};
constexpr int kValues[] = {F("DATA_READ"), F("RRPS"),  F("MBRPS"), F("DATA_WRIT"),
                           F("WRPS"),      F("MBWPS"), F("WAITS"), F("ATPW")};
constexpr SeriesLayout kSeries{kSeriesHeaders, {}, kKey, section::TimeColumn::EndSnapTime, -1, kValues};

} // namespace

const section::SectionEntry kSection{
    section::Availability::V11, false, {&C::descriptor()},
    section::listGrid(&C::getIO_STAT_BY_FUNCTION_SUMMARY_ALL, ByVersion<const ListLayout*>::all(&kList), {""}),
    section::cellKey<1>(
        section::keyedTable(&C::getIO_STAT_BY_FUNCTION_SUMMARY_COL, ByVersion<const SeriesLayout*>::all(&kSeries))),
};

} // namespace ModuleDispIOStatbyFunctionsummary
