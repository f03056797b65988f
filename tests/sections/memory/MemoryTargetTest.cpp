// The three Oracle 11 memory sections on small repositories: Memory Target
// Advice, Memory Dynamic Components and Memory Resize Operations; every
// figure is computed here from the fixture's own values.
#include <cmath>

#include <sqlite3.h>
#include <gtest/gtest.h>

#include "../RowSetSupport.h"
#include "platform/oradb/xlate/Translator.h"
#include "sections/memory/clsMemoryDynamicComponents.h"
#include "sections/memory/clsMemoryResizeOperations.h"
#include "sections/memory/clsMemoryTargetAdvice.h"

using namespace sectiontest;

namespace {

// Byte count of one megabyte.
const long long MB = 1024 * 1024;
// Integer-to-text helper for building expected cells.
std::string n(long long v) { return std::to_string(v); }

struct Repo {
    fixture::FixtureRepository fx;
    std::shared_ptr<oradb::OraDatabase> db;
    std::unique_ptr<clsSnapId> pairs;
    // Snapshots 10 and 11 share a startup, so pair 0 is normal; snapshot 12's later startup makes
    // pair 1 a restart.
    Repo()
    {
        fx.snapshot(1, 1, 10, "2026-05-01 10:00:00", "2026-05-01 08:00:00");
        fx.snapshot(1, 1, 11, "2026-05-01 11:00:00", "2026-05-01 08:00:00");
        fx.snapshot(1, 1, 12, "2026-05-01 12:00:00", "2026-05-01 11:30:00"); // pair 1: DB RESTART
    }
    // Must run after the test's inserts, since loadPairs reads the opened database.
    void load()
    {
        db = fx.open();
        pairs = loadPairs(db);
    }
};

} // namespace

TEST(clsMemoryTargetAdvice, EndSnapshotAdviceAgainstTheBeginOfTheSameSizeAndVersion)
{
    Repo repo;
    // Writes one advice row for DBID 1, instance 1.
    auto advice = [&](long long snap, long long size, double factor, long long dbTime, long long version) {
        repo.fx.insert("STATS$MEMORY_TARGET_ADVICE", {{"SNAP_ID", snap},
                                                      {"DBID", 1LL},
                                                      {"INSTANCE_NUMBER", 1LL},
                                                      {"MEMORY_SIZE", size},
                                                      {"MEMORY_SIZE_FACTOR", factor},
                                                      {"ESTD_DB_TIME", dbTime},
                                                      {"VERSION", version}});
    };
    // Begin-snapshot rows: sizes 1024 and 1536, both version 3.
    advice(10, 1024, 1.0, 500, 3);
    advice(10, 1536, 1.5, 450, 3);
    advice(11, 2048, 2.0, 420, 3); // no begin line: its own value, "Y"
    advice(11, 1024, 1.0, 800, 3);
    advice(11, 1536, 1.5, 650, 4); // another advice version: "Y"
    advice(11, 768, 0.75, 990, 3); // shown rounded to one decimal
    repo.load();

    clsMemoryTargetAdvice mta;
    mta.Initialize(repo.db, *repo.pairs);
    // Pair 0 bound with two empty keys.
    ASSERT_TRUE(fetchPair(mta, 0, &clsMemoryTargetAdvice::getMEMORY_TARGET_ADVICE_ALL, {"", ""}));
    // 1024 has the same size and version at both ends, so it shows 800 − 500 = 300 and no flag.
    // 1536 changes version (3 to 4), 2048 and 768 have no begin row, so those show their own
    // values with "Y". Rows are ordered by size, and 0.75 shows as ".8".
    const Rows expected{
        {"768", ".8", "990", "Y"},
        {"1024", "1", n(800 - 500), ""},
        {"1536", "1.5", "650", "Y"},
        {"2048", "2", "420", "Y"},
    };
    EXPECT_EQ(rowsOf(mta, 0), expected);

    // A fresh object for the series, so the grid fetch's state does not carry over.
    clsMemoryTargetAdvice series;
    series.Initialize(repo.db, *repo.pairs);
    EXPECT_EQ(seriesOf(series, &clsMemoryTargetAdvice::getMEMORY_TARGET_ADVICE_COL, {"768", ".8"}),
              (Rows{expected[0], {"", "", "", ""}}))
        << "the key compares the rounded factor; pair 1 is DB RESTART";
}

TEST(clsMemoryDynamicComponents, AbbreviatedNamesAndUnchangedSizesBlank)
{
    Repo repo;
    // Writes one component row for DBID 1, instance 1; type, mode and time may be NULL.
    auto comp = [&](long long snap, const char* name, long long size, long long ops, fixture::Value type,
                    fixture::Value mode, fixture::Value time) {
        repo.fx.insert("STATS$MEMORY_DYNAMIC_COMPS", {{"SNAP_ID", snap},
                                                      {"DBID", 1LL},
                                                      {"INSTANCE_NUMBER", 1LL},
                                                      {"COMPONENT", name},
                                                      {"CURRENT_SIZE", size},
                                                      {"OPER_COUNT", ops},
                                                      {"LAST_OPER_TYPE", type},
                                                      {"LAST_OPER_MODE", mode},
                                                      {"LAST_OPER_TIME", time}});
    };
    // The buffer cache shrinks 512→480 MB with OPER_COUNT 3→5, so the row shows both sizes and 2
    // operations.
    comp(10, "DEFAULT buffer cache", 512 * MB, 3, "SHRINK", "DEFERRED", "2026-05-01 09:10:00");
    comp(11, "DEFAULT buffer cache", 480 * MB, 5, "SHRINK", "DEFERRED", "2026-05-01 10:40:00");
    comp(10, "KEEP buffer cache", 0, 0, "STATIC", fixture::Value{}, fixture::Value{});
    // KEEP has size 0 and no operations at both ends, so it does not appear.
    comp(11, "KEEP buffer cache", 0, 0, "STATIC", fixture::Value{}, fixture::Value{}); // size 0, no ops: not listed
    comp(10, "RECYCLE buffer cache", 0, 1, "STATIC", fixture::Value{}, fixture::Value{});
    // RECYCLE stays at size 0 but its count rises by 1, which is enough to list it.
    comp(11, "RECYCLE buffer cache", 0, 2, "GROW", "IMMEDIATE", "2026-05-01 10:20:00"); // size 0, but an op
    comp(10, "shared pool", 256 * MB, 2, "GROW", "DEFERRED", "2026-05-01 09:00:00");
    // The shared pool is unchanged; its end size shows blank and its count 0.
    comp(11, "shared pool", 256 * MB, 2, "GROW", "DEFERRED", "2026-05-01 09:00:00");
    comp(11, "java pool", 16 * MB, 0, "STATIC", fixture::Value{}, fixture::Value{}); // only at the end: not listed
    repo.load();

    clsMemoryDynamicComponents mdc;
    mdc.Initialize(repo.db, *repo.pairs);
    // Pair 0 fetched with one empty key.
    ASSERT_TRUE(fetchPair(mdc, 0, &clsMemoryDynamicComponents::getMEMORY_DYNAMIC_COMPONENTS_ALL, {""}));
    // Ordered by the stored name, not by the abbreviation.
    const Rows expected{
        {"D:buffer cache", "512", "480", "2", "SHRINK/DEF", "2026-05-01 10:40:00"},
        {"R: buffer cache", "0", "", "1", "GROW/IMM", "2026-05-01 10:20:00"},
        {"shared pool", "256", "", "0", "GROW/DEF", "2026-05-01 09:00:00"},
    };
    // Names are shortened to "D:" and "R: ", while rows stay ordered by the stored component name.
    EXPECT_EQ(rowsOf(mdc, 0), expected);

    clsMemoryDynamicComponents series;
    series.Initialize(repo.db, *repo.pairs);
    // The R key matches the RECYCLE row in pair 0; pair 1 is a restart and gives a blank row.
    EXPECT_EQ(seriesOf(series, &clsMemoryDynamicComponents::getMEMORY_DYNAMIC_COMPONENTS_COL, {"R: buffer cache"}),
              (Rows{expected[1], std::vector<std::string>(6, "")}));
}

namespace {

// Sizes are in bytes here, not MB.
struct ResizeOp {
    const char* component;
    const char* type;
    const char* mode;
    const char* start;
    const char* end;
    long long initial, target, final_;
};

// STATUS and NUM_OPS are fixed; everything else comes from the operation.
void putOp(fixture::FixtureRepository& fx, long long snap, const ResizeOp& o)
{
    fx.insert("STATS$MEMORY_RESIZE_OPS", {{"SNAP_ID", snap},
                                          {"DBID", 1LL},
                                          {"INSTANCE_NUMBER", 1LL},
                                          {"COMPONENT", o.component},
                                          {"OPER_TYPE", o.type},
                                          {"OPER_MODE", o.mode},
                                          {"START_TIME", o.start},
                                          {"END_TIME", o.end},
                                          {"INITIAL_SIZE", o.initial},
                                          {"TARGET_SIZE", o.target},
                                          {"FINAL_SIZE", o.final_},
                                          {"STATUS", "COMPLETE"},
                                          {"NUM_OPS", 1LL}});
}

} // namespace

TEST(clsMemoryResizeOperations, OperationsThatStartOrEndInTheIntervalByStartTime)
{
    Repo repo;
    // Times are relative to pair 0's window from snapshot 10's time to snapshot 11's. An operation
    // is listed when it starts or ends inside that window.
    const ResizeOp ops[] = {
        {"DEFAULT buffer cache", "SHRINK", "DEFERRED", "2026-05-01 10:00:00", "2026-05-01 10:00:07", 512 * MB, 496 * MB,
         496 * MB}, // starts at the begin time
        {"shared pool", "GROW", "DEFERRED", "2026-05-01 10:00:00", "2026-05-01 10:00:02", 256 * MB, 272 * MB,
         272 * MB}, // same start: GROW after SHRINK
        {"shared pool", "GROW", "IMMEDIATE", "2026-05-01 10:59:58", "2026-05-01 11:00:03", 272 * MB, 288 * MB,
         288 * MB}, // ends in the next interval
        {"large pool", "GROW", "DEFERRED", "2026-05-01 09:59:00", "2026-05-01 11:00:00", 0, 16 * MB,
         16 * MB}, // ends at etime
        {"java pool", "SHRINK", "DEFERRED", "2026-05-01 09:00:00", "2026-05-01 11:30:00", 64 * MB, 48 * MB,
         48 * MB}, // spans the interval: not listed
    };
    // All stored under snapshot 11; which operations are listed depends on the time window, not on
    // SNAP_ID.
    for (const ResizeOp& o : ops)
        putOp(repo.fx, 11, o);
    // The same operation under snapshot 12 still falls in pair 0's window, so it appears twice.
    putOp(repo.fx, 12, ops[0]); // stored again under another snapshot: listed twice
    repo.load();

    // Builds the expected cells. The start gets '/' at positions 4 and 7, and the delta in MB is
    // right-aligned in five characters with the mode's first three letters. The component slot is
    // left empty and the operation type comes last.
    auto row = [](const ResizeOp& o, const std::string& elapsed) {
        std::string start = o.start;
        start[4] = '/', start[7] = '/';
        const long long delta = (o.target - o.initial) / MB;
        char sign[8];
        // For ops[0], 496 − 512 = −16 becomes "-16", padded by %5s to "  -16".
        std::snprintf(sign, sizeof sign, "%5s", ((delta < 0 ? "-" : "+") + n(std::llabs(delta))).c_str());
        return std::vector<std::string>{start,
                                        elapsed,
                                        "",
                                        n(o.initial / MB),
                                        std::string(sign) + " " + std::string(o.mode).substr(0, 3),
                                        n(o.final_ / MB),
                                        "COMPLETE",
                                        "1",
                                        o.type};
    };
    // Fills in the displayed component name, which may be abbreviated.
    auto named = [&](const ResizeOp& o, const char* comp, const char* elapsed) {
        auto r = row(o, elapsed);
        r[2] = comp;
        return r;
    };

    clsMemoryResizeOperations mro;
    mro.Initialize(repo.db, *repo.pairs);
    ASSERT_TRUE(fetchPair(mro, 0, &clsMemoryResizeOperations::getMEMORY_RESIZE_OPERATIONS_ALL, {""}));
    // Ordered by start time, with the large pool first. Its elapsed 3660 s is 61 minutes from its
    // start to its end at the window's end. The java pool spans the whole window and is absent.
    const Rows expected{
        named(ops[3], "large pool", "3660"),
        named(ops[0], "D:buffer cache", "7"), // SHRINK before GROW: operation
                                              // type descending
        named(ops[0], "D:buffer cache", "7"),
        named(ops[1], "shared pool", "2"),
        named(ops[2], "shared pool", "5"),
    };
    const Rows got = rowsOf(mro, 0);
    ASSERT_EQ(got.size(), expected.size());
    EXPECT_EQ(got, expected);
    // Checks the sign and mode formatting directly.
    EXPECT_EQ(expected[1][4], "  -16 DEF");

    // The series keeps the latest operation on the component in each interval.
    clsMemoryResizeOperations series;
    series.Initialize(repo.db, *repo.pairs);
    // ops[2] is the shared pool's latest operation in pair 0; pair 1 is a restart and gives nine
    // blank cells.
    const Rows s = seriesOf(series, &clsMemoryResizeOperations::getMEMORY_RESIZE_OPERATIONS_COL, {"shared pool"});
    EXPECT_EQ(s, (Rows{expected[4], std::vector<std::string>(9, "")}));
}

// The statement reads one instance's operations of one time window through
// an index, whatever the history holds: the same work on a short and a long
// repository.
TEST(clsMemoryResizeOperations, TheTimeWindowIsAnIndexRange)
{
    // The statement under test is the class's first descriptor statement.
    const std::string sql(clsMemoryResizeOperations::descriptor().statements[0].sql);
    // Each call fills days·24 + 1 hourly rows for each of DBIDs 1 and 2. Each row starts 60 s into
    // its hour and ends 2 s later, then the step count of one windowed query is returned.
    auto steps = [&](int days) {
        fixture::FixtureRepository fx;
        std::string insert = "WITH RECURSIVE s(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM s WHERE n < " +
                             std::to_string(days * 24) +
                             ") INSERT INTO STATS$MEMORY_RESIZE_OPS (SNAP_ID, DBID, INSTANCE_NUMBER, COMPONENT,"
                             " OPER_TYPE, OPER_MODE, START_TIME, END_TIME, INITIAL_SIZE, TARGET_SIZE, FINAL_SIZE,"
                             " STATUS, NUM_OPS) SELECT s.n, i.n, 1, 'shared pool', 'GROW', 'DEFERRED',"
                             " 1767225600 + s.n * 3600 + 60, 1767225600 + s.n * 3600 + 62, 1, 2, 2, 'COMPLETE', 1"
                             " FROM s, (SELECT 1 AS n UNION ALL SELECT 2) i";
        EXPECT_EQ(sqlite3_exec(fx.handle(), insert.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(fx.handle());
        // The translated SQL calls these functions, so they must be registered before prepare.
        oradb::xlate::registerOracleFunctions(fx.handle());
        const auto& t = oradb::xlate::translate(sql);
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(fx.handle(), t.sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sqlite3_errmsg(fx.handle());
            return -1;
        }
        // Binds the one-hour window to BTIME and ETIME, and 1 to every other bind.
        for (std::size_t k = 0; k < t.binds.size(); ++k) {
            const std::string& b = t.binds[k];
            if (b == "BTIME" || b == "ETIME") {
                const char* v = b == "BTIME" ? "2026-01-01 05:00:00" : "2026-01-01 06:00:00";
                sqlite3_bind_text(st, int(k) + 1, v, -1, SQLITE_TRANSIENT);
            } else {
                sqlite3_bind_int(st, int(k) + 1, 1);
            }
        }
        int rows = 0;
        while (sqlite3_step(st) == SQLITE_ROW)
            ++rows;
        // Only one stored operation falls in the window for the bound instance.
        EXPECT_EQ(rows, 1);
        // Counts virtual-machine steps. Equal counts for 2 and 90 days show the work does not grow
        // with the history.
        const int vm = sqlite3_stmt_status(st, SQLITE_STMTSTATUS_VM_STEP, 0);
        sqlite3_finalize(st);
        return vm;
    };
    EXPECT_EQ(steps(2), steps(90));

    // The plan reads both time indexes (the OR of the two windows).
    fixture::FixtureRepository fx;
    oradb::xlate::registerOracleFunctions(fx.handle());
    const std::string explain = "EXPLAIN QUERY PLAN " + oradb::xlate::translate(sql).sql;
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(fx.handle(), explain.c_str(), -1, &st, nullptr), SQLITE_OK);
    std::string plan;
    while (sqlite3_step(st) == SQLITE_ROW)
        plan += reinterpret_cast<const char*>(sqlite3_column_text(st, 3)) + std::string("\n");
    sqlite3_finalize(st);
    // Both indexes must appear, one for each side of the OR between the start and end windows.
    EXPECT_NE(plan.find("USING INDEX MEMORY_RESIZE_OPS_START"), std::string::npos) << plan;
    EXPECT_NE(plan.find("USING INDEX MEMORY_RESIZE_OPS_END"), std::string::npos) << plan;
}
