#include "ModuleDispEnqueueActivity.h"

#include "sections/common/SectionWiring.h"
#include "clsEnqueueactivity.h"

namespace ModuleDispEnqueueActivity {
namespace {

using C = clsEnqueueactivity;
constexpr section::FieldNames F{C::kRecord};

// On 9 the grid shows the average wait before the wait time; its series
// keeps the order of 10 and 11.
constexpr std::string_view kGridHeaders10[] = {"NO",           "ENQUEUE TYPE (REQUEST REASON)",
                                               "REQUESTS",     "SUCCESS GETS",
                                               "FAILED GETS",  "WAITS",
                                               "WAIT TIME(S)", "AVG WAIT TIME(MS)"};
constexpr int kGridFields10[] = {F("ENQUEUE_TYPE"), F("REQUESTS"),    F("SUCC_GETS"),    F("FAILED_GETS"),
                                 F("WAITS"),        F("WT_TIME_SEC"), F("AV_WT_TIME_MS")};
constexpr std::string_view kGridHeaders9[] = {"NO",          "EQ",    "REQUESTS",          "SUCCESS GETS",
                                              "FAILED GETS", "WAITS", "AVG WAIT TIME(MS)", "WAIT TIME(S)"};
constexpr int kGridFields9[] = {F("ENQUEUE_TYPE"), F("REQUESTS"),      F("SUCC_GETS"),  F("FAILED_GETS"),
                                F("WAITS"),        F("AV_WT_TIME_MS"), F("WT_TIME_SEC")};
constexpr section::ListLayout kGrid10{kGridHeaders10, kGridFields10};
constexpr section::ListLayout kGrid9{kGridHeaders9, kGridFields9};

constexpr std::string_view kSeriesHeaders10[] = {"NO",
                                                 "ENQUEUE TYPE (REQUEST REASON)",
                                                 "END TIME",
                                                 "REQUESTS",
                                                 "SUCCESS GETS",
                                                 "FAILED GETS",
                                                 "WAITS",
                                                 "WAIT TIME(S)",
                                                 "AVG WAIT TIME(MS)",
                                                 "STATUS"};
constexpr std::string_view kSeriesHeaders9[] = {
    "NO",          "EQ",    "END TIME",     "REQUESTS",          "SUCCESS GETS",
    "FAILED GETS", "WAITS", "WAIT TIME(S)", "AVG WAIT TIME(MS)", "STATUS"};
constexpr int kSeriesKeys[] = {F("ENQUEUE_TYPE")};
constexpr int kSeriesValues[] = {F("REQUESTS"), F("SUCC_GETS"),   F("FAILED_GETS"),
                                 F("WAITS"),    F("WT_TIME_SEC"), F("AV_WT_TIME_MS")};
constexpr section::SeriesLayout kSeries10{kSeriesHeaders10, {}, kSeriesKeys, section::TimeColumn::EndSnapTime, -1,
                                          kSeriesValues};
constexpr section::SeriesLayout kSeries9{kSeriesHeaders9, {}, kSeriesKeys, section::TimeColumn::EndSnapTime, -1,
                                         kSeriesValues};

} // namespace

const section::SectionEntry kSection{
    section::Availability::All,
    false,
    {&C::descriptor()},
    section::listGrid(&C::getENQUEUE_ACTIVITY_ALL,
                      section::ByVersion<const section::ListLayout*>{&kGrid9, &kGrid10, &kGrid10}, {""}),
    section::cellKey<1>(
        section::keyedTable(&C::getENQUEUE_ACTIVITY_COL,
                            section::ByVersion<const section::SeriesLayout*>{&kSeries9, &kSeries10, &kSeries10})),
};

} // namespace ModuleDispEnqueueActivity
