#include <gtest/gtest.h>

#include <sqlite3.h>
#include <time.h>

#include <cmath>
#include <string>

#include "tools/bench/IntervalGate.h"

namespace {

using intervalgate::Figures;
using intervalgate::Verdict;

double threadCpuMicros()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}

// spin(x): x, after a fixed amount of busy work. Registered as a cheap
// function on one repository and a costly one on the other, it makes a
// statement take more CPU time without a single VM step more, as a busy
// machine does.
void spin(sqlite3_context* context, int, sqlite3_value** argv)
{
    const int rounds = *static_cast<const int*>(sqlite3_user_data(context));
    volatile unsigned long long sink = 0;
    for (int i = 0; i < rounds; ++i)
        sink = sink + static_cast<unsigned long long>(i) * 2654435761ULL;
    sqlite3_result_value(context, argv[0]);
}

// A repository in memory of `snapshots` snapshots, keyed by snapshot as the
// STATS$ tables are, a few statistics in each.
class Repository {
public:
    Repository(int snapshots, const int* spinRounds) : m_snapshots(snapshots)
    {
        EXPECT_EQ(sqlite3_open(":memory:", &m_db), SQLITE_OK);
        exec("CREATE TABLE STAT (SNAP_ID INTEGER NOT NULL, NAME TEXT NOT NULL, VALUE INTEGER,"
             " PRIMARY KEY (SNAP_ID, NAME)) WITHOUT ROWID");
        exec("WITH RECURSIVE s(id) AS (SELECT 1 UNION ALL SELECT id + 1 FROM s WHERE id < " +
             std::to_string(snapshots) +
             "), n(name, k) AS (VALUES ('redo size', 1), ('user commits', 2), ('parse count', 3))"
             " INSERT INTO STAT SELECT id, name, id * 1000 * k FROM s, n");
        sqlite3_create_function_v2(m_db, "spin", 1, SQLITE_UTF8, const_cast<int*>(spinRounds), spin, nullptr, nullptr,
                                   nullptr);
    }
    ~Repository() { sqlite3_close(m_db); }
    Repository(const Repository&) = delete;
    Repository& operator=(const Repository&) = delete;

    // The statement over intervals spread across the whole file (?1 and ?2
    // the begin and end snapshots), as the bench walks them: CPU microseconds,
    // VM steps and rows per execution.
    Figures measure(const std::string& sql, int runs = 40)
    {
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(m_db, sql.c_str(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(m_db);
        const auto bind = [&](int run) {
            const int begin = 1 + (run * 7919) % (m_snapshots - 1);
            sqlite3_bind_int(st, 1, begin);
            sqlite3_bind_int(st, 2, begin + 1);
        };
        Figures f;
        long long rows = 0;
        const double c0 = threadCpuMicros();
        for (int run = 0; run < runs; ++run) {
            bind(run);
            while (sqlite3_step(st) == SQLITE_ROW)
                ++rows;
            sqlite3_reset(st);
        }
        f.cpu = (threadCpuMicros() - c0) / runs;
        f.rows = static_cast<double>(rows) / runs;
        f.steps = intervalgate::stepsPerRun(st, runs, bind);
        sqlite3_finalize(st);
        return f;
    }

private:
    void exec(const std::string& sql)
    {
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
    }

    sqlite3* m_db = nullptr;
    int m_snapshots;
};

// Both ends of the interval by key: the same work at any size.
constexpr const char* kIntervalDelta =
    "SELECT spin(e.VALUE - b.VALUE) FROM STAT b JOIN STAT e ON e.NAME = b.NAME"
    " WHERE b.SNAP_ID = ?1 AND e.SNAP_ID = ?2 AND b.NAME = 'redo size'";

TEST(IntervalGate, FailsAStatementWhoseStepsGrowWithTheRepository)
{
    const int cheap = 0;
    Repository small(10, &cheap), large(10000, &cheap);
    // The begin row found by scanning every snapshot up to it.
    const std::string scan = "SELECT max(VALUE) FROM STAT WHERE NAME = 'redo size' AND SNAP_ID <= ?1"
                             " AND VALUE >= 0 AND ?2 > 0";
    const Verdict grows = intervalgate::judge(small.measure(scan), large.measure(scan));
    EXPECT_GT(grows.stepRatio, 100.0);
    EXPECT_TRUE(grows.stepsGrow);
    EXPECT_TRUE(grows.fails());

    const Verdict flat = intervalgate::judge(small.measure(kIntervalDelta), large.measure(kIntervalDelta));
    EXPECT_LE(flat.stepRatio, intervalgate::kStepLimit);
    EXPECT_FALSE(flat.fails()) << "steps " << flat.stepRatio << ", CPU " << flat.cpuRatio;
}

TEST(IntervalGate, PassesAStatementWhoseCpuTimeAloneGrowsAndPointsItOut)
{
    // The same statement, the same steps; each row costs about a hundred
    // times the CPU on the larger repository.
    const int cheap = 0, costly = 300000;
    Repository small(10, &cheap), large(10000, &costly);
    const Figures a = small.measure(kIntervalDelta), b = large.measure(kIntervalDelta);
    ASSERT_EQ(a.steps, b.steps);
    const Verdict v = intervalgate::judge(a, b);
    EXPECT_TRUE(v.cpuGrows) << "CPU " << v.cpuRatio;
    EXPECT_FALSE(v.fails());
}

TEST(IntervalGate, DecidesOnStepsAndRowsAtTheEdges)
{
    const double inf = INFINITY;
    struct Case {
        const char* what;
        Figures small, large;
        bool fails, stepsGrow, noRows, cpuGrows;
    };
    const Case cases[] = {
        {"steps at the limit", {10, 100, 1}, {12, 150, 1}, false, false, false, false},
        {"steps just past it", {10, 100, 1}, {12, 151, 1}, true, true, false, false},
        {"steps fewer at the larger size", {10, 100, 1}, {9, 80, 1}, false, false, false, false},
        {"steps only at the larger size", {10, 0, 1}, {12, 40, 1}, true, true, false, false},
        {"CPU five times, steps flat", {10, 100, 1}, {50, 100, 1}, false, false, false, true},
        {"no row at the small size", {10, 100, 0}, {12, 100, 1}, true, false, true, false},
        {"no row at the large size", {10, 100, 1}, {12, 100, 0}, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Verdict v = intervalgate::judge(c.small, c.large);
        EXPECT_EQ(v.fails(), c.fails);
        EXPECT_EQ(v.stepsGrow, c.stepsGrow);
        EXPECT_EQ(v.noRows, c.noRows);
        EXPECT_EQ(v.cpuGrows, c.cpuGrows);
    }
    EXPECT_EQ(intervalgate::judge({10, 0, 1}, {12, 40, 1}).stepRatio, inf);
}

} // namespace
