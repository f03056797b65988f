#include "ModuleDispSnapshot.h"

#include "clsSnapshot.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispSnapshot {
namespace {

using section::getter;
using section::kEmpty;
using C = clsSnapshot;

constexpr section::FieldNames F{C::kRecord};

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

constexpr std::string_view kHeaders[] = {"NO", "NAME", "SNAP TIME", "SNAP ID", "SESSIONS",
                                         "CURS/SESS", "LEVEL", "COMMENT", "OTHER VALUE"};
constexpr section::LabelledRow kRows[] = {
    {"Begin Snap:", {F("START_SNAP_TIME"), F("START_SNAP_ID"), F("START_SESSIONS"), F("START_CURSOR_PER_SESSION"),
                     F("START_LEVEL"), F("START_COMMENT")},
     {getter<&C::getSTART_SNAPSHOT>, &kStartSeries}},
    {"End Snap:", {F("END_SNAP_TIME"), F("END_SNAP_ID"), F("END_SESSIONS"), F("END_CURSOR_PER_SESSION"),
                   F("END_LEVEL"), F("END_COMMENT")},
     {getter<&C::getEND_SNAPSHOT>, &kEndSeries}},
    {"Elapsed(mins):", {kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, F("ELAPSED")}, {getter<&C::getELAPSED>}},
};
constexpr section::IntervalLayout kLayout{kHeaders, kRows};
constexpr auto kLayouts = section::ByVersion<const section::IntervalLayout*>::all(&kLayout);

} // namespace

const section::SectionEntry kSection{
    section::Availability::All, false, {&C::descriptor()},
    section::intervalGrid(&C::getALL, kLayouts),
    section::rowMap<C>(kLayouts),
};

} // namespace ModuleDispSnapshot
