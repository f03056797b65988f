/*
 * Holds the catalogue of report sections and the helpers that turn a double-clicked grid row into
 * a series routine. buildTable lists each section once, in list order, with its text, a number, an
 * availability, a flag, a grid routine and a series selector; sections() builds that table on its
 * first call and returns a view of it for the rest of the program. find looks an entry up by text,
 * isOffered decides from the availability, version string and RAC flag whether an entry belongs in
 * the list, and rowMap, rowMapWithVersion, rowMapByVersion and notSupported build the selectors
 * the table stores.
 */
#include "SectionCatalogue.h"

#include "platform/ui/MessageService.h"
#include "sections/summary/ModuleDispCacheSize.h"
#include "sections/summary/ModuleDispLoadProfile.h"
#include "sections/summary/ModuleDispSnapshot.h"

namespace catalogue {
namespace {

using A = Availability;

// In list order; the texts are the dispatch keys and are compared exactly.
// A wired row reads, for instance:
//   {"Load Profile", 2, A::All, false, withVersion(&gDispLoadProfile_Grid),
//    rowMapByVersion({&gDispLoadProfile_TimeSeries_REDO_SIZE, ...}, {...})},
//   {"Wait Events", 20, A::All, false, noArgs(&gDispWaitEvents_Grid),
//    cellKey<1>(&gDispWaitEvents_TimeSeries)},
std::vector<SectionEntry> buildTable()
{
    // Only Snapshot, Cache Sizes and Load Profile carry a grid routine and a selector; every other
    // row has empty ones, except Undo Segment Stats, whose selector only shows a message. The
    // numbers rise with gaps (14 is followed by 20, 23 by 30), and the flag is true exactly on the
    // SQL ordered by rows. Because texts are matched exactly, case included, entries such as
    // Segments By CU Blocks Received and Buffer wait Statistics must be looked up with their own
    // capitals.
    return {
        {"Snapshot", 0, A::All, false, withVersion(&ModuleDispSnapshot::gDispSnapshot_Grid),
         rowMapWithVersion({&ModuleDispSnapshot::gDispSnapshot_TimeSeries_START_SNAPSHOT,
                            &ModuleDispSnapshot::gDispSnapshot_TimeSeries_END_SNAPSHOT,
                            &ModuleDispSnapshot::gDispSnapshot_TimeSeries_ELAPSED})},
        {"Cache Sizes", 1, A::All, false, withVersion(&ModuleDispCacheSize::gDispCacheSize_Grid),
         rowMapWithVersion({&ModuleDispCacheSize::gDispCacheSize_TimeSeries_BURRER_CACHE_SIZE,
                            &ModuleDispCacheSize::gDispCacheSize_TimeSeries_SHARED_POOL_SIZE,
                            &ModuleDispCacheSize::gDispCacheSize_TimeSeries_STANDERD_BLOCK_SIZE,
                            &ModuleDispCacheSize::gDispCacheSize_TimeSeries_LOG_BUFFER_SIZE})},
        {"Load Profile", 2, A::All, false, withVersion(&ModuleDispLoadProfile::gDispLoadProfile_Grid),
         rowMapByVersion({&ModuleDispLoadProfile::gDispLoadProfile_TimeSeries_REDO_SIZE,
                          &ModuleDispLoadProfile::gDispLoadProfile_TimeSeries_LOGICAL_READS,
                          &ModuleDispLoadProfile::gDispLoadProfile_TimeSeries_DB_BLOCK_CHANGES,
                          &ModuleDispLoadProfile::gDispLoadProfile_TimeSeries_PHYSICAL_READS,
                          &ModuleDispLoadProfile::gDispLoadProfile_TimeSeries_PHYSICAL_WRITES,
                          &ModuleDispLoadProfile::gDispLoadProfile_TimeSeries_USER_CALLS,
                          &ModuleDispLoadProfile::gDispLoadProfile_TimeSeries_PARSE,
                          &ModuleDispLoadProfile::gDispLoadProfile_TimeSeries_PARSE_HARD,
                          &ModuleDispLoadProfile::gDispLoadProfile_TimeSeries_SORTS,
                          &ModuleDispLoadProfile::gDispLoadProfile_TimeSeries_LOGONS,
                          &ModuleDispLoadProfile::gDispLoadProfile_TimeSeries_EXECUTES,
                          &ModuleDispLoadProfile::gDispLoadProfile_TimeSeries_TRANSACTIONS,
                          &ModuleDispLoadProfile::gDispLoadProfile_TimeSeries_BLOCKS_CHANGED_P_READ,
                          &ModuleDispLoadProfile::gDispLoadProfile_TimeSeries_ROLLBACK_P_TRAN,
                          &ModuleDispLoadProfile::gDispLoadProfile_TimeSeries_RECURSIVE_CALL,
                          &ModuleDispLoadProfile::gDispLoadProfile_TimeSeries_ROWS_P_SORT},
                         {&ModuleDispLoadProfile::gDispLoadProfile_TimeSeries_DB_TIME,
                          &ModuleDispLoadProfile::gDispLoadProfile_TimeSeries_DB_CPU,
                          &ModuleDispLoadProfile::gDispLoadProfile_TimeSeries_REDO_SIZE,
                          &ModuleDispLoadProfile::gDispLoadProfile_TimeSeries_LOGICAL_READS,
                          &ModuleDispLoadProfile::gDispLoadProfile_TimeSeries_DB_BLOCK_CHANGES,
                          &ModuleDispLoadProfile::gDispLoadProfile_TimeSeries_PHYSICAL_READS,
                          &ModuleDispLoadProfile::gDispLoadProfile_TimeSeries_PHYSICAL_WRITES,
                          &ModuleDispLoadProfile::gDispLoadProfile_TimeSeries_USER_CALLS,
                          &ModuleDispLoadProfile::gDispLoadProfile_TimeSeries_PARSE,
                          &ModuleDispLoadProfile::gDispLoadProfile_TimeSeries_PARSE_HARD,
                          &ModuleDispLoadProfile::gDispLoadProfile_TimeSeries_WA_MB_PROCESSED,
                          &ModuleDispLoadProfile::gDispLoadProfile_TimeSeries_LOGONS,
                          &ModuleDispLoadProfile::gDispLoadProfile_TimeSeries_EXECUTES,
                          &ModuleDispLoadProfile::gDispLoadProfile_TimeSeries_ROLLBACKS,
                          &ModuleDispLoadProfile::gDispLoadProfile_TimeSeries_TRANSACTIONS})},
        {"Instance Efficiency", 3, A::All, false, {}, {}},
        {"Top 5 Timed Events", 4, A::All, false, {}, {}},
        {"Host CPU", 5, A::V10_11, false, {}, {}},
        {"Instance CPU", 6, A::V10_11, false, {}, {}},
        {"Virtual Memory Paging", 7, A::V10_11, false, {}, {}},
        {"Memory Statistics", 8, A::V10_11, false, {}, {}},
        {"Time Model System Stats", 9, A::V10_11, false, {}, {}},
        {"RAC Statistics", 10, A::Rac10_11, false, {}, {}},
        {"Global Cache Load Profile", 11, A::Rac10_11, false, {}, {}},
        {"Global Cache Efficiency", 12, A::Rac10_11, false, {}, {}},
        {"GCS/GES Workload Characteristics", 13, A::Rac10_11, false, {}, {}},
        {"GCS/GES Messaging Statistics", 14, A::Rac10_11, false, {}, {}},
        {"Wait Events", 20, A::All, false, {}, {}},
        {"Background Wait Events", 21, A::All, false, {}, {}},
        {"Foreground Wait Events", 22, A::V11, false, {}, {}},
        {"Wait Event Histogram", 23, A::V10_11, false, {}, {}},
        {"SQL ordered by CPU TOTAL", 30, A::V10_11, true , {}, {}},
        {"SQL ordered by CPU EXEC", 31, A::V10_11, true , {}, {}},
        {"SQL ordered by Elapsed TOTAL", 32, A::V10_11, true , {}, {}},
        {"SQL ordered by Elapsed EXEC", 33, A::V10_11, true , {}, {}},
        {"SQL ordered by Gets TOTAL", 34, A::All, true , {}, {}},
        {"SQL ordered by Gets EXEC", 35, A::All, true , {}, {}},
        {"SQL ordered by Reads TOTAL", 36, A::All, true , {}, {}},
        {"SQL ordered by Reads EXEC", 37, A::All, true , {}, {}},
        {"SQL ordered by I/O Wait TOTAL", 38, A::V10_11, true , {}, {}},
        {"SQL ordered by I/O Wait EXEC", 39, A::V10_11, true , {}, {}},
        {"SQL ordered by Cluster TOTAL", 40, A::Rac10_11, true , {}, {}},
        {"SQL ordered by Cluster EXEC", 41, A::Rac10_11, true , {}, {}},
        {"SQL ordered by Executions", 42, A::All, true , {}, {}},
        {"SQL ordered by Parse Calls", 43, A::All, true , {}, {}},
        {"SQL ordered by Sharable Memory", 44, A::All, true , {}, {}},
        {"SQL ordered by Version Count", 45, A::All, true , {}, {}},
        {"Instance Activity Stats[1]", 50, A::All, false, {}, {}},
        {"Instance Activity Stats[2]", 51, A::V10_11, false, {}, {}},
        {"Instance Activity Stats[3]", 52, A::V10_11, false, {}, {}},
        {"OS Statistics", 60, A::V10_11, false, {}, {}},
        {"OS Statistics - detail", 61, A::V11, false, {}, {}},
        {"IO Stat by Function - summary", 62, A::V11, false, {}, {}},
        {"IO Stat by Function - detail", 63, A::V11, false, {}, {}},
        {"Tablespace IO Stats", 64, A::All, false, {}, {}},
        {"File IO Stats", 65, A::All, false, {}, {}},
        {"File Read Histogram Stats", 66, A::V10_11, false, {}, {}},
        {"Buffer Pool Statistics", 70, A::All, false, {}, {}},
        {"Instance Recovery Stats", 71, A::All, false, {}, {}},
        {"Memory Target Advice", 72, A::V11, false, {}, {}},
        {"Memory Dynamic Components", 73, A::V11, false, {}, {}},
        {"Memory Resize Operations", 74, A::V11, false, {}, {}},
        {"Buffer Pool Advisory", 75, A::All, false, {}, {}},
        {"Buffer wait Statistics", 76, A::All, false, {}, {}},
        {"PGA Aggr Target Stats[1]", 80, A::All, false, {}, {}},
        {"PGA Aggr Target Stats[2]", 81, A::All, false, {}, {}},
        {"PGA Aggr Target Histogram", 82, A::All, false, {}, {}},
        {"PGA Memory Advisory", 83, A::All, false, {}, {}},
        {"Process Memory Summary Stats", 84, A::V10_11, false, {}, {}},
        {"Top Process Memory (by component)", 85, A::V10_11, false, {}, {}},
        {"Enqueue Activity", 90, A::All, false, {}, {}},
        {"Rollback Segment Stats", 100, A::All, false, {}, {}},
        {"Rollback Segment Storage", 101, A::All, false, {}, {}},
        {"Undo Segment Summary", 102, A::All, false, {}, {}},
        {"Undo Segment Stats", 103, A::All, false, {}, notSupported()},
        {"Latch Activity", 111, A::All, false, {}, {}},
        {"Latch Sleep Breakdown", 112, A::All, false, {}, {}},
        {"Latch Miss Sources", 113, A::All, false, {}, {}},
        {"Mutex Sleep", 114, A::V10_11, false, {}, {}},
        {"Segments by Logical Reads", 120, A::All, false, {}, {}},
        {"Segments by Physical Reads", 121, A::All, false, {}, {}},
        {"Segments by Row Lock Waits", 122, A::All, false, {}, {}},
        {"Segments by ITL Waits", 123, A::All, false, {}, {}},
        {"Segments by Buffer Busy Waits", 124, A::All, false, {}, {}},
        {"Segments by GC Buffer Busy Waits", 130, A::Rac10_11, false, {}, {}},
        {"Segments by CR Blocks Received", 131, A::Rac10_11, false, {}, {}},
        {"Segments By CU Blocks Received", 132, A::Rac10_11, false, {}, {}},
        {"Dictionary Cache Stats[1]", 140, A::All, false, {}, {}},
        {"Dictionary Cache Stats[2]", 141, A::Rac10_11, false, {}, {}},
        {"Library Cache Activity[1]", 142, A::All, false, {}, {}},
        {"Library Cache Activity[2]", 143, A::Rac10_11, false, {}, {}},
        {"Global Enqueue Stats", 150, A::Rac10_11, false, {}, {}},
        {"Global CR Served Stats", 151, A::Rac10_11, false, {}, {}},
        {"Global CURRENT Served Stats", 152, A::Rac10_11, false, {}, {}},
        {"Global Cache Transfer Stats", 153, A::Rac10_11, false, {}, {}},
        {"Interconnect Ping Stats", 154, A::Rac11, false, {}, {}},
        {"Dynamic Remastering Stats", 155, A::Rac10_11, false, {}, {}},
        {"Shared Pool Advisory", 160, A::All, false, {}, {}},
        {"Java Pool Advisory", 161, A::V10_11, false, {}, {}},
        {"Cache Size Changes", 162, A::V10_11, false, {}, {}},
        {"SGA Target Advisory", 163, A::V10_11, false, {}, {}},
        {"SGA Memory Summary", 164, A::All, false, {}, {}},
        {"SGA breakdown difference", 165, A::All, false, {}, {}},
        {"SQL Memory Statistics", 166, A::V10_11, false, {}, {}},
        {"Resource Limit Stats", 170, A::All, false, {}, {}},
        {"init.ora Parameters", 180, A::All, false, {}, {}},
    };
}

} // namespace

// A function-local static: the language makes its initialization run once, even with concurrent
// first callers, and the vector lives until exit, so the returned span stays valid and every
// caller sees the same entries.
std::span<const SectionEntry> sections()
{
    static const std::vector<SectionEntry> table = buildTable();
    return table;
}

// Linear scan in table order returning the first entry whose text equals the key exactly; nullptr
// when none does, e.g. for "wait events" or "Wait Events " against the row Wait Events. The
// pointer points into the table passed in, so it is valid only as long as that table.
const SectionEntry* find(std::span<const SectionEntry> table, std::string_view text)
{
    for (const SectionEntry& e : table) {
        if (e.text == text)
            return &e;
    }
    return nullptr;
}

// Version strings are compared whole: only "9", "10" and "11" count, and RAC holds only when
// parallel is exactly "YES".
bool isOffered(Availability availability, const std::string& version, const std::string& parallel)
{
    const bool v9 = version == "9";
    const bool v10 = version == "10";
    const bool v11 = version == "11";
    const bool rac = parallel == "YES";
    // Version "10" with parallel "NO" offers All and V10_11 entries but neither V11 nor the RAC
    // ones; "11" with "YES" offers all five kinds; "12" or "10.2" offers none.
    switch (availability) {
    case Availability::All:
        return v9 || v10 || v11;
    case Availability::V10_11:
        return v10 || v11;
    case Availability::V11:
        return v11;
    case Availability::Rac10_11:
        return (v10 || v11) && rac;
    case Availability::Rac11:
        return v11 && rac;
    }
    // Reached only for a value outside the five named ones, which no version is offered.
    return false;
}

// Row k runs routines[k-1]; row 0, negative rows, rows past the end of the list and empty slots do
// nothing, and the version argument is ignored.
SeriesSelector rowMap(std::vector<RowRoutine> routines)
{
    return [routines = std::move(routines)](const std::string&, const ClickedRow& row) {
        if (row.row >= 1 && static_cast<std::size_t>(row.row) <= routines.size()) {
            if (const RowRoutine& f = routines[static_cast<std::size_t>(row.row - 1)])
                f();
        }
    };
}

// Same row-to-slot rule as rowMap: the Snapshot selector runs END_SNAPSHOT on row 2 and nothing on
// row 4, past its three slots. Each call hands the routine a fresh copy of the version, so
// whatever the routine does to its argument never reaches the caller's string.
SeriesSelector rowMapWithVersion(std::vector<RowRoutineV> routines)
{
    return [routines = std::move(routines)](const std::string& version, const ClickedRow& row) {
        if (row.row >= 1 && static_cast<std::size_t>(row.row) <= routines.size()) {
            if (const RowRoutineV& f = routines[static_cast<std::size_t>(row.row - 1)]) {
                std::string v = version;
                f(v);
            }
        }
    };
}

// Two selectors built by rowMapWithVersion and captured by value; the version picks one. With the
// Load Profile lists, row 1 runs REDO_SIZE on "9" or "10" but DB_TIME on "11", and row 16 runs
// ROWS_P_SORT on the older versions but nothing on "11", whose list has 15 slots. Any other
// version string runs nothing.
SeriesSelector rowMapByVersion(std::vector<RowRoutineV> v9and10, std::vector<RowRoutineV> v11)
{
    auto older = rowMapWithVersion(std::move(v9and10));
    auto newer = rowMapWithVersion(std::move(v11));
    return [older, newer](const std::string& version, const ClickedRow& row) {
        if (version == "9" || version == "10")
            older(version, row);
        else if (version == "11")
            newer(version, row);
    };
}

// Whatever the row or version, the double-click gets an exclamation box and no series routine
// runs.
SeriesSelector notSupported()
{
    return [](const std::string&, const ClickedRow&) {
        ui::MsgBox("The time series display is not supported.", ui::MsgIcon::Exclamation);
    };
}

} // namespace catalogue
