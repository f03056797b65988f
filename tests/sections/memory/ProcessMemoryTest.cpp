// The two process-memory sections on a small repository: the begin ("B") and
// end ("E") snapshot side by side; every figure is computed here.
#include <cmath>

#include <gtest/gtest.h>

#include "../RowSetSupport.h"
#include "sections/memory/clsProcessMemorySummaryStats.h"
#include "sections/memory/clsTopProcessMemory.h"

using namespace sectiontest;

namespace {

const long long MB = 1024 * 1024;

std::string mb1(long long bytes) { return ora(std::round(double(bytes) / MB * 10) / 10); }
std::string mb0(long long bytes) { return ora(std::round(double(bytes) / MB)); }

struct Repo {
    fixture::FixtureRepository fx;
    std::shared_ptr<oradb::OraDatabase> db;
    std::unique_ptr<clsSnapId> pairs;
    Repo()
    {
        fx.snapshot(1, 1, 10, "2026-05-01 10:00:00", "2026-05-01 08:00:00");
        fx.snapshot(1, 1, 11, "2026-05-01 11:00:00", "2026-05-01 10:30:00"); // pair 0: DB RESTART
        fx.snapshot(1, 1, 12, "2026-05-01 12:00:00", "2026-05-01 10:30:00");
        db = fx.open();
    }
    void process(long long snap, long long pid, long long serial, const char* program, long long alloc, long long used,
                 long long freeable, long long max, long long hist, long long avg = 0, long long stddev = 0,
                 long long procs = 0)
    {
        fx.insert("STATS$PROCESS_ROLLUP", {{"SNAP_ID", snap},
                                           {"DBID", 1LL},
                                           {"INSTANCE_NUMBER", 1LL},
                                           {"PID", pid},
                                           {"SERIAL#", serial},
                                           {"PROGRAM", program},
                                           {"PGA_ALLOC_MEM", alloc},
                                           {"PGA_USED_MEM", used},
                                           {"PGA_FREEABLE_MEM", freeable},
                                           {"MAX_PGA_ALLOC_MEM", max},
                                           {"MAX_PGA_MAX_MEM", hist},
                                           {"AVG_PGA_ALLOC_MEM", avg},
                                           {"STDDEV_PGA_ALLOC_MEM", stddev},
                                           {"NUM_PROCESSES", procs}});
    }
    void category(long long snap, long long pid, long long serial, const char* cat, long long alloc, long long used,
                  long long max, long long hist, long long avg = 0, long long stddev = 0, long long nza = 0)
    {
        fx.insert("STATS$PROCESS_MEMORY_ROLLUP", {{"SNAP_ID", snap},
                                                  {"DBID", 1LL},
                                                  {"INSTANCE_NUMBER", 1LL},
                                                  {"PID", pid},
                                                  {"SERIAL#", serial},
                                                  {"CATEGORY", cat},
                                                  {"ALLOCATED", alloc},
                                                  {"USED", used},
                                                  {"MAX_ALLOCATED", max},
                                                  {"MAX_MAX_ALLOCATED", hist},
                                                  {"AVG_ALLOCATED", avg},
                                                  {"STDDEV_ALLOCATED", stddev},
                                                  {"NON_ZERO_ALLOCATIONS", nza}});
    }
    // Opened again: rows written under an open connection are a change it refuses.
    void load()
    {
        db = fx.open();
        pairs = loadPairs(db);
    }
};

} // namespace

TEST(clsProcessMemorySummaryStats, TotalsThenCategoriesOfEachSnapshotEvenAcrossARestart)
{
    Repo repo;
    // Summary rows (pid -9) at 10 and 11, and one process row that must not show.
    repo.process(10, -9, -9, "", 30 * MB, 20 * MB, 3 * MB, 1572864, 1572864, 1572864, 524288, 12);
    repo.category(10, -9, -9, "SQL", 2 * MB, MB, 2 * MB, 3 * MB, MB, 0, 4);
    repo.category(10, -9, -9, "Other", 25 * MB, 18 * MB, 5 * MB, 6 * MB, 2 * MB, MB, 12);
    repo.process(11, -9, -9, "", 40 * MB, 30 * MB, 0, 8 * MB, 9 * MB, 3 * MB, MB, 14);
    repo.category(11, -9, -9, "PL/SQL", 1572864, 1048576, 1572864, 1572864, 1024, 0, 2);
    repo.process(11, 7, 1, "oracle@h (PMON)", 5 * MB, 4 * MB, 0, 5 * MB, 5 * MB);
    repo.load();
    ASSERT_EQ(repo.pairs->REPORT_STATUS(0), "DB RESTART");

    clsProcessMemorySummaryStats pm;
    pm.Initialize(repo.db, *repo.pairs);
    ASSERT_TRUE(fetchPair(pm, 0, &clsProcessMemorySummaryStats::getPROCESS_MEMORY_SUMMARY_STATS_ALL, {"", ""}));
    const Rows expected{
        {"B", "---------", mb1(30 * MB), mb1(20 * MB), mb1(3 * MB), "1.5", ".5", "2", "2", "12"},
        {"B", "Other", mb1(25 * MB), mb1(18 * MB), "", mb1(2 * MB), mb1(MB), mb0(5 * MB), mb0(6 * MB), "12"},
        {"B", "SQL", mb1(2 * MB), mb1(MB), "", mb1(MB), "0", mb0(2 * MB), mb0(3 * MB), "4"},
        {"E", "---------", mb1(40 * MB), mb1(30 * MB), "0", mb1(3 * MB), mb1(MB), "8", "9", "14"},
        {"E", "PL/SQL", "1.5", "1", "", "0", "0", "2", "2", "2"},
    };
    EXPECT_EQ(rowsOf(pm, 0), expected) << "a DB RESTART pair is shown like any other";

    // The series of the end side's totals: pair 0 ends at 11, pair 1 ends at 12 (no rows).
    clsProcessMemorySummaryStats series;
    series.Initialize(repo.db, *repo.pairs);
    const Rows s =
        seriesOf(series, &clsProcessMemorySummaryStats::getPROCESS_MEMORY_SUMMARY_STATS_COL, {"E", "---------"});
    EXPECT_EQ(s, (Rows{expected[3], std::vector<std::string>(10, "")}));
    // The begin side looks at each pair's begin snapshot: 10, then 11.
    clsProcessMemorySummaryStats begin;
    begin.Initialize(repo.db, *repo.pairs);
    const Rows sb =
        seriesOf(begin, &clsProcessMemorySummaryStats::getPROCESS_MEMORY_SUMMARY_STATS_COL, {"B", "---------"});
    ASSERT_EQ(sb.size(), 2u);
    EXPECT_EQ(sb[0], expected[0]);
    EXPECT_EQ(std::vector<std::string>(sb[1].begin() + 1, sb[1].end()),
              std::vector<std::string>(expected[3].begin() + 1, expected[3].end()))
        << "snapshot 11 seen as the begin of pair 1";
}

TEST(clsTopProcessMemory, ProcessesByAllocatedPgaEachFollowedByItsCategories)
{
    Repo repo;
    repo.process(10, -9, -9, "", 90 * MB, 0, 0, 0, 0); // the summary row is left out
    repo.process(10, 5, 11, "oracle@db1 (DBW0)", 4 * MB, 3 * MB, MB, 5 * MB, 6 * MB);
    repo.process(10, 9, 12, "oracle@db1 (TNS V1-V3)", 12 * MB, 9 * MB, 2 * MB, 13 * MB, 14 * MB);
    repo.process(10, 3, 13, "oracle@db1 (PMON)", 4 * MB, 2 * MB, 0, 4 * MB, 4 * MB);
    repo.category(10, 9, 12, "SQL", 2 * MB, MB, 3 * MB, 3 * MB);
    repo.category(10, 9, 12, "Other", 8 * MB, 7 * MB, 9 * MB, 9 * MB);
    repo.category(10, 9, 99, "Freeable", MB, MB, MB, MB); // another serial#: no process line, not listed
    repo.process(11, 9, 12, "oracle@db1 (TNS V1-V3)", 1572864, MB, 0, 2 * MB, 14 * MB);
    repo.load();

    clsTopProcessMemory tp;
    tp.Initialize(repo.db, *repo.pairs);
    ASSERT_TRUE(fetchPair(tp, 0, &clsTopProcessMemory::getTOP_PROCESS_MEMORY_ALL, {"", "0", ""}));
    // 13 characters: the name, a blank, then "-".
    const Rows expected{
        {"B", "9", "TNS V1-V3 ---", mb1(12 * MB), mb1(9 * MB), mb1(2 * MB), mb1(13 * MB), mb1(14 * MB)},
        {"B", "9", "Other", mb1(8 * MB), mb1(7 * MB), "", mb1(9 * MB), mb1(9 * MB)},
        {"B", "9", "SQL", mb1(2 * MB), mb1(MB), "", mb1(3 * MB), mb1(3 * MB)},
        {"B", "3", "PMON --------", mb1(4 * MB), mb1(2 * MB), "0", mb1(4 * MB), mb1(4 * MB)},
        {"B", "5", "DBW0 --------", mb1(4 * MB), mb1(3 * MB), mb1(MB), mb1(5 * MB), mb1(6 * MB)},
        {"E", "9", "TNS V1-V3 ---", "1.5", "1", "0", "2", "14"},
    };
    EXPECT_EQ(rowsOf(tp, 0), expected) << "equal PGA: by process id";

    clsTopProcessMemory series;
    series.Initialize(repo.db, *repo.pairs);
    const Rows s = seriesOf(series, &clsTopProcessMemory::getTOP_PROCESS_MEMORY_COL, {"B", "9", "Other"});
    EXPECT_EQ(s, (Rows{expected[1], std::vector<std::string>(8, "")}));
}
