#include "ModuleDispProcessMemorySummaryStats.h"

#include "sections/common/SectionWiring.h"
#include "clsProcessMemorySummaryStats.h"

namespace ModuleDispProcessMemorySummaryStats {
namespace {

using C = clsProcessMemorySummaryStats;
constexpr section::FieldNames F{C::kRecord};

constexpr int kValues[] = {F("ALLOC_MB"),        F("USED_MB"),      F("FREE_MB"),           F("AVG_ALLOC_MB"),
                           F("STDDEV_ALLOC_MB"), F("MAX_ALLOC_MB"), F("HIST_MAX_ALLOC_MB"), F("NUM_PROCS_OR_ALLOCS")};

constexpr std::string_view kGridHeaders[] = {"NO",
                                             "SNAP",
                                             "CATEGORY",
                                             "ALLOC(MB)",
                                             "USED(MB)",
                                             "FREEABL(MB)",
                                             "AVG ALLOC(MB)",
                                             "STD DEV ALLOC(MB)",
                                             "MAX ALLOC(MB)",
                                             "HIST MAX ALLOC(MB)",
                                             "NUM PROCS OR ALLOCS"};
constexpr int kGridFields[] = {
    F("SNAP"),         F("CATEGORY"),        F("ALLOC_MB"),     F("USED_MB"),           F("FREE_MB"),
    F("AVG_ALLOC_MB"), F("STDDEV_ALLOC_MB"), F("MAX_ALLOC_MB"), F("HIST_MAX_ALLOC_MB"), F("NUM_PROCS_OR_ALLOCS")};
// Each line describes a snapshot: a "DB RESTART" interval shows its lines.
constexpr section::ListLayout kGrid{kGridHeaders, kGridFields, false};

// The begin side's series is timed by each interval's begin snapshot, the
// end side's by its end snapshot; neither has a "STATUS" column.
constexpr std::string_view kBeginHeaders[] = {
    "NO",          "SNAP",          "CATEGORY",          "START TIME",    "ALLOC(MB)",          "USED(MB)",
    "FREEABL(MB)", "AVG ALLOC(MB)", "STD DEV ALLOC(MB)", "MAX ALLOC(MB)", "HIST MAX ALLOC(MB)", "NUM PROCS OR ALLOCS"};
constexpr std::string_view kEndHeaders[] = {
    "NO",          "SNAP",          "CATEGORY",          "END TIME",      "ALLOC(MB)",          "USED(MB)",
    "FREEABL(MB)", "AVG ALLOC(MB)", "STD DEV ALLOC(MB)", "MAX ALLOC(MB)", "HIST MAX ALLOC(MB)", "NUM PROCS OR ALLOCS"};
constexpr int kKeys[] = {F("SNAP"), F("CATEGORY")};
constexpr section::SeriesLayout kBegin{kBeginHeaders, {},   kKeys, section::TimeColumn::StartSnapTime, -1,
                                       kValues,       false};
constexpr section::SeriesLayout kEnd{kEndHeaders, {}, kKeys, section::TimeColumn::EndSnapTime, -1, kValues, false};

constexpr auto kAll = &C::getPROCESS_MEMORY_SUMMARY_STATS_ALL;
constexpr auto kCol = &C::getPROCESS_MEMORY_SUMMARY_STATS_COL;

} // namespace

const section::SectionEntry kSection{
    section::Availability::V10_11,
    false,
    {&C::descriptor()},
    section::listGrid(kAll, section::ByVersion<const section::ListLayout*>::all(&kGrid), {"", ""}),
    section::beginEnd<2>(section::keyedTable(kCol, section::ByVersion<const section::SeriesLayout*>::all(&kBegin)),
                         section::keyedTable(kCol, section::ByVersion<const section::SeriesLayout*>::all(&kEnd))),
};

} // namespace ModuleDispProcessMemorySummaryStats
