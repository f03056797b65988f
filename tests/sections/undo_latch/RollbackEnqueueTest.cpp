// Enqueue Activity and the two rollback segment sections on small
// repositories; every figure is computed here from the fixture's counters.
#include <cmath>

#include <gtest/gtest.h>

#include "../RowSetSupport.h"
#include "sections/undo_latch/clsEnqueueactivity.h"
#include "sections/undo_latch/clsRollbackSegmentStats.h"
#include "sections/undo_latch/clsRollbackSegmentStorage.h"

using namespace sectiontest;

namespace {

std::string n(long long v) { return std::to_string(v); }
std::string round2Text(double x) { return ora(round2(x)); }

struct Rollstat {
    long long usn, gets, waits, writes, wraps, shrinks, extends, rssize, aveactive, hwmsize;
    fixture::Value optsize;
};

// Snapshots 10 and 11; segment 2 exists only at the end snapshot.
const Rollstat kBegin[] = {
    {0, 100, 0, 5000, 0, 0, 0, 401408, 0, 401408, -4096LL},
    {1, 2000, 3, 100000, 1, 0, 2, 2097152, 1000, 4194304, 4194304LL},
    {3, 700, 1, 10, 0, 0, 0, 65536, 0, 65536, fixture::Value{}},
};
const Rollstat kEnd[] = {
    {0, 100, 0, 5000, 0, 0, 0, 401408, 0, 401408, -4096LL},       // gets stood still
    {1, 2600, 12, 160000, 3, 1, 4, 3145728, 20480, 4194304, 0LL}, // every counter moved
    {2, 50, 0, 800, 0, 0, 0, 131072, 0, 131072, 1048576LL},       // new: not listed
    {3, 900, 1, 20, 0, 0, 0, 65536, 0, 65536, fixture::Value{}},  // no optimal size
};

struct RollRepo {
    fixture::FixtureRepository fx;
    std::shared_ptr<oradb::OraDatabase> db;
    std::unique_ptr<clsSnapId> pairs;
    RollRepo()
    {
        fx.snapshot(1, 1, 10, "2026-05-01 10:00:00", "2026-05-01 08:00:00");
        fx.snapshot(1, 1, 11, "2026-05-01 11:00:00", "2026-05-01 08:00:00");
        fx.snapshot(1, 1, 12, "2026-05-01 12:00:00", "2026-05-01 11:30:00"); // pair 1: DB RESTART
        auto put = [&](long long snap, const Rollstat& r) {
            fx.insert("STATS$ROLLSTAT", {{"SNAP_ID", snap},
                                         {"DBID", 1LL},
                                         {"INSTANCE_NUMBER", 1LL},
                                         {"USN", r.usn},
                                         {"GETS", r.gets},
                                         {"WAITS", r.waits},
                                         {"WRITES", r.writes},
                                         {"WRAPS", r.wraps},
                                         {"SHRINKS", r.shrinks},
                                         {"EXTENDS", r.extends},
                                         {"RSSIZE", r.rssize},
                                         {"AVEACTIVE", r.aveactive},
                                         {"HWMSIZE", r.hwmsize},
                                         {"OPTSIZE", r.optsize}});
        };
        for (const Rollstat& r : kBegin)
            put(10, r);
        for (const Rollstat& r : kEnd) {
            put(11, r);
            put(12, r);
        }
        db = fx.open();
        pairs = loadPairs(db);
    }
};

const Rollstat& beginOf(long long usn)
{
    for (const Rollstat& r : kBegin)
        if (r.usn == usn)
            return r;
    throw std::logic_error("no begin row");
}

std::vector<std::string> statsRow(const Rollstat& e)
{
    const Rollstat& b = beginOf(e.usn);
    const long long gets = e.gets - b.gets;
    return {n(e.usn),
            n(gets),
            gets == 0 ? "" : round2Text(100.0 * (e.waits - b.waits) / gets),
            n(e.writes - b.writes),
            n(e.wraps - b.wraps),
            n(e.shrinks - b.shrinks),
            n(e.extends - b.extends)};
}

std::vector<std::string> storageRow(const Rollstat& e)
{
    std::string opt;
    if (const long long* v = std::get_if<long long>(&e.optsize); v && *v != -4096)
        opt = n(*v);
    return {n(e.usn), n(e.rssize), n(e.aveactive), opt, n(e.hwmsize)};
}

} // namespace

TEST(clsRollbackSegmentStats, SegmentsAtBothSnapshotsWithPctWaitsBlankWhenGetsStoodStill)
{
    RollRepo repo;
    ASSERT_EQ(repo.pairs->REPORT_STATUS(1), "DB RESTART");
    clsRollbackSegmentStats rs;
    rs.Initialize(repo.db, *repo.pairs);
    ASSERT_TRUE(fetchPair(rs, 0, &clsRollbackSegmentStats::getROLLBACK_SEGMENT_STATS_ALL, {"0"}));
    EXPECT_EQ(rowsOf(rs, 0), (Rows{statsRow(kEnd[0]), statsRow(kEnd[1]), statsRow(kEnd[3])}));
    EXPECT_EQ(statsRow(kEnd[0])[2], "");
    EXPECT_EQ(statsRow(kEnd[1])[2], "1.5");

    clsRollbackSegmentStats series;
    series.Initialize(repo.db, *repo.pairs);
    const Rows s = seriesOf(series, &clsRollbackSegmentStats::getROLLBACK_SEGMENT_STATS_COL, {"1"});
    EXPECT_EQ(s, (Rows{statsRow(kEnd[1]), std::vector<std::string>(7, "")}));
    clsRollbackSegmentStats missing;
    missing.Initialize(repo.db, *repo.pairs);
    EXPECT_EQ(seriesOf(missing, &clsRollbackSegmentStats::getROLLBACK_SEGMENT_STATS_COL, {"2"})[0],
              std::vector<std::string>(7, ""))
        << "a segment new at the end snapshot has no row";
}

TEST(clsRollbackSegmentStorage, EndSnapshotValuesAndTheOptimalSizeBlanks)
{
    RollRepo repo;
    clsRollbackSegmentStorage rs;
    rs.Initialize(repo.db, *repo.pairs);
    ASSERT_TRUE(fetchPair(rs, 0, &clsRollbackSegmentStorage::getROLLBACK_SEGMENT_STORAGE_ALL, {"0"}));
    EXPECT_EQ(rowsOf(rs, 0), (Rows{storageRow(kEnd[0]), storageRow(kEnd[1]), storageRow(kEnd[3])}));
    EXPECT_EQ(storageRow(kEnd[1])[3], "0") << "0 is shown as stored";
    EXPECT_EQ(storageRow(kEnd[0])[3], "") << "-4096 is no optimal size";

    // DB RESTART: one empty row, no statement.
    clsRollbackSegmentStorage restart;
    restart.Initialize(repo.db, *repo.pairs);
    ASSERT_TRUE(fetchPair(restart, 1, &clsRollbackSegmentStorage::getROLLBACK_SEGMENT_STORAGE_ALL, {"0"}));
    EXPECT_EQ(rowsOf(restart, 1), Rows(1, std::vector<std::string>(5, "")));
}

namespace {

struct Enqueue {
    const char* type;
    const char* reason;
    long long req, succ, failed, waits, waitMs;
};

struct EnqRepo {
    fixture::FixtureRepository fx;
    std::shared_ptr<oradb::OraDatabase> db;
    std::unique_ptr<clsSnapId> pairs;
    EnqRepo(const char* version)
    {
        fx.instance(1, 1, version, "2026-05-01 08:00:00");
        fx.snapshot(1, 1, 10, "2026-05-01 10:00:00", "2026-05-01 08:00:00");
        fx.snapshot(1, 1, 11, "2026-05-01 11:00:00", "2026-05-01 08:00:00");
        db = fx.open();
        pairs = loadPairs(db);
    }
    void put(const char* table, long long snap, const Enqueue& q)
    {
        if (std::string(table) == "STATS$ENQUEUE_STAT")
            fx.insert(table, {{"SNAP_ID", snap},
                              {"DBID", 1LL},
                              {"INSTANCE_NUMBER", 1LL},
                              {"EQ_TYPE", q.type},
                              {"TOTAL_REQ#", q.req},
                              {"SUCC_REQ#", q.succ},
                              {"FAILED_REQ#", q.failed},
                              {"TOTAL_WAIT#", q.waits},
                              {"CUM_WAIT_TIME", q.waitMs}});
        else
            fx.insert(table, {{"SNAP_ID", snap},
                              {"DBID", 1LL},
                              {"INSTANCE_NUMBER", 1LL},
                              {"EQ_TYPE", q.type},
                              {"REQ_REASON", q.reason},
                              {"TOTAL_REQ#", q.req},
                              {"SUCC_REQ#", q.succ},
                              {"FAILED_REQ#", q.failed},
                              {"TOTAL_WAIT#", q.waits},
                              {"CUM_WAIT_TIME", q.waitMs}});
        db = fx.open(); // rows written under an open connection are a change it refuses
    }
};

std::vector<std::string> enqRow(const std::string& label, const Enqueue& b, const Enqueue& e)
{
    const long long waits = e.waits - b.waits, ms = e.waitMs - b.waitMs;
    return {label,
            n(e.req - b.req),
            n(e.succ - b.succ),
            n(e.failed - b.failed),
            n(waits),
            n(std::llround(ms / 1000.0)),
            round2Text(double(ms) / waits)};
}

} // namespace

TEST(clsEnqueueactivity, Version10NamesTypesFromTheLockTypesAndKeepsReasons)
{
    EnqRepo repo("10.2.0.4.0");
    repo.fx.insert("V$LOCK_TYPE", {{"TYPE", "TX"}, {"NAME", "Transaction"}});
    repo.fx.insert("V$LOCK_TYPE", {{"TYPE", "CF"}, {"NAME", "Controlfile Transaction"}});
    const Enqueue zero{"", "", 0, 0, 0, 0, 0};
    const Enqueue txB{"TX", "row lock contention", 100, 100, 0, 10, 5000};
    const Enqueue txE{"TX", "row lock contention", 160, 159, 1, 13, 9250}; // 4.25 s
    const Enqueue cfB{"CF", "contention", 50, 50, 0, 2, 100};
    const Enqueue cfE{"CF", "contention", 90, 90, 0, 5, 12100}; // 12 s
    const Enqueue usE{"US", "-", 7, 7, 0, 3, 1000};             // new, unnamed
    const Enqueue hwB{"HW", "contention", 9, 9, 0, 4, 10};
    repo.put("STATS$ENQUEUE_STATISTICS", 10, txB);
    repo.put("STATS$ENQUEUE_STATISTICS", 11, txE);
    repo.put("STATS$ENQUEUE_STATISTICS", 10, cfB);
    repo.put("STATS$ENQUEUE_STATISTICS", 11, cfE);
    repo.put("STATS$ENQUEUE_STATISTICS", 11, usE);
    repo.put("STATS$ENQUEUE_STATISTICS", 10, hwB);
    repo.put("STATS$ENQUEUE_STATISTICS", 11, hwB); // not waited for: not listed

    Messages messages;
    clsEnqueueactivity eq;
    eq.Initialize(repo.db, *repo.pairs, "10");
    ASSERT_TRUE(fetchPair(eq, 0, &clsEnqueueactivity::getENQUEUE_ACTIVITY_ALL, {""}));
    // By the wait time's growth, largest first. The unnamed type ends in a
    // blank, which the fetch drops.
    EXPECT_EQ(rowsOf(eq, 0),
              (Rows{enqRow("CF-Controlfile Transaction", cfB, cfE),
                    enqRow("TX-Transaction (row lock contention)", txB, txE), enqRow("US-", zero, usE)}));
    EXPECT_TRUE(messages.texts().empty());

    clsEnqueueactivity series;
    series.Initialize(repo.db, *repo.pairs, "11");
    EXPECT_EQ(seriesOf(series, &clsEnqueueactivity::getENQUEUE_ACTIVITY_COL, {"TX-Transaction (row lock contention)"}),
              Rows{enqRow("TX-Transaction (row lock contention)", txB, txE)});
}

TEST(clsEnqueueactivity, Version9ReadsEnqueueStatByTypeCode)
{
    EnqRepo repo("9.2.0.8.0");
    const Enqueue txB{"TX", "", 100, 100, 0, 10, 5000};
    const Enqueue txE{"TX", "", 130, 130, 0, 16, 5010};
    repo.put("STATS$ENQUEUE_STAT", 10, txB);
    repo.put("STATS$ENQUEUE_STAT", 11, txE);
    clsEnqueueactivity eq;
    eq.Initialize(repo.db, *repo.pairs, "9");
    ASSERT_TRUE(fetchPair(eq, 0, &clsEnqueueactivity::getENQUEUE_ACTIVITY_ALL, {""}));
    EXPECT_EQ(rowsOf(eq, 0), Rows{enqRow("TX", txB, txE)});
}

TEST(clsEnqueueactivity, AnUnknownVersionFailsThroughTheGetter)
{
    EnqRepo repo("10.2.0.4.0");
    Messages messages;
    clsEnqueueactivity eq;
    eq.Initialize(repo.db, *repo.pairs, "12");
    EXPECT_FALSE(fetchPair(eq, 0, &clsEnqueueactivity::getENQUEUE_ACTIVITY_COL, {""}));
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"(clsEnqueueActivity){getENQUEUE_ACTIVITY_COL} Error"});
    EXPECT_TRUE(boundNames(*repo.db).empty());
}
