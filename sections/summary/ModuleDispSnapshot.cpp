#include "ModuleDispSnapshot.h"

#include "clsSnapshot.h"
#include "sections/common/GridRecipes.h"

namespace ModuleDispSnapshot {
namespace {

using section::kEmpty;

consteval int F(std::string_view name) { return section::fieldIndex(clsSnapshot::kRecord, name); }

constexpr std::string_view kHeaders[] = {"NO", "NAME", "SNAP TIME", "SNAP ID", "SESSIONS",
                                         "CURS/SESS", "LEVEL", "COMMENT", "OTHER VALUE"};
constexpr section::LabelledRow kRows[] = {
    {"Begin Snap:", {F("START_SNAP_TIME"), F("START_SNAP_ID"), F("START_SESSIONS"), F("START_CURSOR_PER_SESSION"),
                     F("START_LEVEL"), F("START_COMMENT")}},
    {"End Snap:", {F("END_SNAP_TIME"), F("END_SNAP_ID"), F("END_SESSIONS"), F("END_CURSOR_PER_SESSION"),
                   F("END_LEVEL"), F("END_COMMENT")}},
    {"Elapsed(mins):", {kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, F("ELAPSED")}},
};
constexpr section::IntervalLayout kLayout{kHeaders, kRows};

// The begin and end snapshot series show the whole snapshot row, take their
// time from the section's own query and have no "STATUS".
constexpr std::string_view kStartHeaders[] = {"NO", "NAME", "START TIME", "SNAP ID", "SESSIONS",
                                              "CURS/SESS", "LEVEL", "COMMENT"};
constexpr int kStartValues[] = {F("START_SNAP_ID"), F("START_SESSIONS"), F("START_CURSOR_PER_SESSION"),
                                F("START_LEVEL"), F("START_COMMENT")};
constexpr section::SeriesLayout kStartSeries{
    kStartHeaders, "Begin Snap:", {}, section::TimeColumn::Field, F("START_SNAP_TIME"), kStartValues, false};

constexpr std::string_view kEndHeaders[] = {"NO", "NAME", "END TIME", "SNAP ID", "SESSIONS",
                                            "CURS/SESS", "LEVEL", "COMMENT"};
constexpr int kEndValues[] = {F("END_SNAP_ID"), F("END_SESSIONS"), F("END_CURSOR_PER_SESSION"), F("END_LEVEL"),
                              F("END_COMMENT")};
constexpr section::SeriesLayout kEndSeries{
    kEndHeaders, "End Snap:", {}, section::TimeColumn::Field, F("END_SNAP_TIME"), kEndValues, false};

} // namespace

void gDispSnapshot_Grid(const std::string& version)
{
    section::showIntervalGrid(version, &clsSnapshot::getALL, &kLayout);
}

void gDispSnapshot_TimeSeries_START_SNAPSHOT(const std::string& version)
{
    section::showTimeSeries(version, &clsSnapshot::getSTART_SNAPSHOT, kStartSeries);
}

void gDispSnapshot_TimeSeries_END_SNAPSHOT(const std::string& version)
{
    section::showTimeSeries(version, &clsSnapshot::getEND_SNAPSHOT, kEndSeries);
}

void gDispSnapshot_TimeSeries_ELAPSED(const std::string& version)
{
    section::showRowSeries(version, &clsSnapshot::getELAPSED, kLayout, section::rowOf(kLayout, "Elapsed(mins):"));
}

} // namespace ModuleDispSnapshot
