#pragma once

// A small repository for the "SQL ordered by" tests: one instance, four
// hourly snapshots (interval 0 busy, interval 1 idle for the instance's
// statistics, interval 2 across a restart) and statements that show the
// restart rules. Statement keys are OLD_HASH_VALUE on 10 and 11, HASH_VALUE
// on 9 (whose rows leave OLD_HASH_VALUE NULL).
#include <memory>
#include <string>

#include "SectionTestSupport.h"

namespace sectiontest::sqlranking {

inline constexpr long long kDbid = 1;

// One STATS$SQL_SUMMARY row: the statement key (OLD_HASH_VALUE on 10 and 11,
// HASH_VALUE on 9), its address and its cumulative counters.
struct SqlRow {
    long long snap;
    long long key;
    const char* address;
    long long gets, executions, cpu, elapsed, reads, ioWait, parse, rows, sharable, versions, cluster;
    const char* module;
};

// Snapshots 1..4, hourly; the instance restarted between 3 and 4.
// Interval 0 (1-2) is the busy one, interval 1 (2-3) is idle for the
// instance's statistics, interval 2 (3-4) is a "DB RESTART".
inline const SqlRow kRows[] = {
    // key 100: 100 -> 400 gets, 10 -> 20 executions.
    {1, 100, "0A01", 100, 10, 1000000, 2000000, 10, 100000, 5, 50, 1000, 1, 0, "App"},
    {2, 100, "0A01", 400, 20, 4000000, 6000000, 40, 400000, 9, 150, 1200, 1, 0, "App"},
    {3, 100, "0A01", 500, 25, 4500000, 6500000, 40, 400000, 10, 160, 1200, 1, 0, "App"},
    // key 200: reloaded at a new address; the new cursor counts from zero.
    {1, 200, "0A02", 500, 5, 500000, 800000, 50, 0, 5, 10, 2000, 2, 0, nullptr},
    {2, 200, "0B02", 300, 3, 300000, 600000, 30, 0, 3, 6, 2100, 2, 0, nullptr},
    // key 300: the cursor's gets fell (flushed and reloaded at the same address).
    {1, 300, "0A03", 900, 50, 2000000, 2500000, 90, 0, 20, 100, 3000, 3, 0, "Batch"},
    {2, 300, "0A03", 200, 60, 1000000, 1200000, 20, 0, 22, 120, 3000, 3, 0, "Batch"},
    // key 400: first recorded at the end snapshot.
    {2, 400, "0A04", 700, 7, 7000000, 9000000, 70, 2000000, 7, 14, 4000, 4, 0, "App"},
    // key 500: the same 300 gets as 100 and 200.
    {1, 500, "0A05", 1000, 1, 100000, 100000, 0, 0, 1, 1, 500, 1, 0, "App"},
    {2, 500, "0A05", 1300, 4, 400000, 400000, 0, 0, 4, 4, 500, 1, 0, "App"},
    // key 600: 10 gets, half a per cent of the instance's.
    {1, 600, "0A06", 50, 1, 10000, 10000, 0, 0, 1, 1, 100, 1, 0, "App"},
    {2, 600, "0A06", 60, 2, 20000, 20000, 0, 0, 2, 2, 100, 1, 0, "App"},
    // key 700: executed, but no gets.
    {1, 700, "0A07", 80, 1, 10000, 10000, 0, 0, 1, 1, 100, 1, 0, "App"},
    {2, 700, "0A07", 80, 2, 20000, 20000, 0, 0, 2, 2, 100, 1, 0, "App"},
};

// The instance's "session logical reads": 2000 in interval 0, none in 1.
inline const long long kLogicalReads[] = {10000, 12000, 12000, 20};

struct Repo {
    fixture::FixtureRepository fx;
    std::shared_ptr<oradb::OraDatabase> db;
    std::unique_ptr<clsSnapId> pairs;

    explicit Repo(const std::string& version)
    {
        const bool v9 = version == "9";
        const char* times[] = {"2026-05-01 10:00:00", "2026-05-01 11:00:00", "2026-05-01 12:00:00",
                               "2026-05-01 13:00:00"};
        for (int s = 0; s < 4; ++s) {
            fx.snapshot(kDbid, 1, s + 1, times[s], s < 3 ? "2026-05-01 08:00:00" : "2026-05-01 12:30:00");
            sysstat(fx, s + 1, "session logical reads", kLogicalReads[s]);
        }
        for (const SqlRow& r : kRows) {
            fx.insert("STATS$SQL_SUMMARY",
                      {{"SNAP_ID", r.snap}, {"DBID", kDbid}, {"INSTANCE_NUMBER", 1LL}, {"TEXT_SUBSET", "select"},
                       {"OLD_HASH_VALUE", v9 ? fixture::Value{} : fixture::Value{r.key}},
                       {"HASH_VALUE", v9 ? r.key : r.key + 9000}, {"ADDRESS", r.address},
                       {"BUFFER_GETS", r.gets}, {"EXECUTIONS", r.executions}, {"CPU_TIME", r.cpu},
                       {"ELAPSED_TIME", r.elapsed}, {"DISK_READS", r.reads}, {"USER_IO_WAIT_TIME", r.ioWait},
                       {"PARSE_CALLS", r.parse}, {"ROWS_PROCESSED", r.rows}, {"SHARABLE_MEM", r.sharable},
                       {"VERSION_COUNT", r.versions}, {"CLUSTER_WAIT_TIME", r.cluster},
                       {"MODULE", r.module ? fixture::Value{std::string(r.module)} : fixture::Value{}}});
        }
        db = fx.open();
        pairs = loadPairs(db, kDbid, 1);
    }
};

} // namespace sectiontest::sqlranking
