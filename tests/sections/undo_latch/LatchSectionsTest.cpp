// The three latch sections and Mutex Sleep on a small repository; every
// figure is computed here from the fixture's counters.
#include <cmath>
#include <map>

#include <gtest/gtest.h>

#include "../RowSetSupport.h"
#include "sections/undo_latch/clsLatchActivity.h"
#include "sections/undo_latch/clsLatchMissSources.h"
#include "sections/undo_latch/clsLatchSleepBreakdown.h"
#include "sections/undo_latch/clsMutexSleep.h"

using namespace sectiontest;

namespace {

// One latch's counters at one snapshot.
struct Latch {
    long long gets, misses, sleeps, immGets, immMisses, spinGets, waitTime;
};

// Snapshots 10, 11, 12 and 13; the instance restarted before 13, so pair 2
// is "DB RESTART" (its rows are still there, and must not show).
const std::map<std::string, std::vector<Latch>> kLatches = {
    // Every figure moves.
    {"cache buffers chains",
     {{1000, 10, 2, 50, 1, 7, 0},
      {1400, 14, 4, 70, 2, 9, 2600000},
      {1900, 24, 9, 90, 2, 15, 2900000},
      {100, 1, 0, 5, 0, 0, 0}}},
    // Willing-to-wait gets and misses stand still, immediate gets move.
    {"library cache",
     {{500, 3, 1, 10, 0, 0, 400}, {500, 3, 1, 30, 3, 0, 400}, {520, 5, 1, 30, 3, 1, 300000}, {1, 0, 0, 0, 0, 0, 0}}},
    // Nothing moves: never listed.
    {"redo allocation", {{7, 0, 0, 0, 0, 0, 0}, {7, 0, 0, 0, 0, 0, 0}, {7, 0, 0, 0, 0, 0, 0}, {7, 0, 0, 0, 0, 0, 0}}},
};

std::string roundText(double x, int digits)
{
    const double f = std::pow(10.0, digits);
    return ora(std::round(x * f) / f);
}

std::string n(long long v) { return std::to_string(v); }

struct Repo {
    fixture::FixtureRepository fx;
    std::shared_ptr<oradb::OraDatabase> db;
    std::unique_ptr<clsSnapId> pairs;
    Repo()
    {
        const char* times[] = {"2026-05-01 10:00:00", "2026-05-01 11:00:00", "2026-05-01 12:00:00",
                               "2026-05-01 13:00:00"};
        for (int s = 0; s < 4; ++s) {
            const char* startup = s == 3 ? "2026-05-01 12:30:00" : "2026-05-01 08:00:00";
            fx.snapshot(1, 1, 10 + s, times[s], startup);
            fx.snapshot(1, 2, 10 + s, times[s], "2026-05-01 08:00:00");
            for (const auto& [name, v] : kLatches)
                for (long long inst : {1LL, 2LL}) {
                    const Latch& l = v[s];
                    const long long k = inst == 1 ? 1 : 3; // the other instance's counters grow faster
                    fx.insert("STATS$LATCH", {{"SNAP_ID", 10LL + s},
                                              {"DBID", 1LL},
                                              {"INSTANCE_NUMBER", inst},
                                              {"NAME", name},
                                              {"LATCH#", 1LL},
                                              {"LEVEL#", 1LL},
                                              {"GETS", l.gets * k},
                                              {"MISSES", l.misses * k},
                                              {"SLEEPS", l.sleeps * k},
                                              {"IMMEDIATE_GETS", l.immGets * k},
                                              {"IMMEDIATE_MISSES", l.immMisses * k},
                                              {"SPIN_GETS", l.spinGets * k},
                                              {"WAIT_TIME", l.waitTime * k}});
                }
        }
        db = fx.open();
        pairs = loadPairs(db);
    }
};

// What Latch Activity shows for one latch over pair p, or nothing when the
// latch was not requested.
std::vector<std::string> latchActivity(const std::string& name, int p)
{
    const Latch& b = kLatches.at(name)[p];
    const Latch& e = kLatches.at(name)[p + 1];
    const long long gets = e.gets - b.gets, misses = e.misses - b.misses, imm = e.immGets - b.immGets;
    if (gets + imm <= 0)
        return {};
    return {name,
            n(gets),
            gets == 0 ? "" : roundText(100.0 * misses / gets, 1),
            misses == 0 ? "" : roundText(double(e.sleeps - b.sleeps) / misses, 1),
            roundText((e.waitTime - b.waitTime) / 1e6, 0),
            n(imm),
            imm == 0 ? "" : roundText(100.0 * (e.immMisses - b.immMisses) / imm, 0)};
}

} // namespace

TEST(clsLatchActivity, FiguresOfEveryLatchAndTheIdleQuotientsBlank)
{
    Repo repo;
    ASSERT_EQ(repo.pairs->rownum(), 3);
    ASSERT_EQ(repo.pairs->REPORT_STATUS(2), "DB RESTART");
    // The cases the fixture is meant to show.
    EXPECT_EQ(latchActivity("library cache", 0)[2], "") << "gets stood still";
    EXPECT_EQ(latchActivity("cache buffers chains", 0)[3], ".5");
    EXPECT_TRUE(latchActivity("redo allocation", 0).empty());

    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        Messages messages;
        clsLatchActivity la;
        la.Initialize(repo.db, *repo.pairs);
        ASSERT_TRUE(fetchPair(la, p, &clsLatchActivity::getLATCH_ACTIVITY_ALL, {""}));
        EXPECT_TRUE(messages.texts().empty());
        EXPECT_TRUE(boundNames(*repo.db).empty());
        if (p == 2) {
            EXPECT_EQ(rowsOf(la, p), Rows(1, std::vector<std::string>(7, ""))) << "one empty row, no statement";
            continue;
        }
        Rows expected;
        for (const auto& [name, v] : kLatches) // the map is in name order, as the statement orders
            if (auto row = latchActivity(name, p); !row.empty())
                expected.push_back(row);
        EXPECT_EQ(rowsOf(la, p), expected);
    }
}

TEST(clsLatchActivity, SeriesFindsTheLatchByItsExactName)
{
    Repo repo;
    clsLatchActivity la;
    la.Initialize(repo.db, *repo.pairs);
    const Rows series = seriesOf(la, &clsLatchActivity::getLATCH_ACTIVITY_COL, {"library cache"});
    ASSERT_EQ(series.size(), 3u);
    EXPECT_EQ(series[0], latchActivity("library cache", 0));
    EXPECT_EQ(series[1], latchActivity("library cache", 1));
    EXPECT_EQ(series[2], std::vector<std::string>(7, "")) << "DB RESTART";

    clsLatchActivity other;
    other.Initialize(repo.db, *repo.pairs);
    const Rows none = seriesOf(other, &clsLatchActivity::getLATCH_ACTIVITY_COL, {"Library Cache"});
    EXPECT_EQ(none, Rows(3, std::vector<std::string>(7, ""))) << "case counts";
    clsLatchActivity idle;
    idle.Initialize(repo.db, *repo.pairs);
    EXPECT_EQ(seriesOf(idle, &clsLatchActivity::getLATCH_ACTIVITY_COL, {"redo allocation"}),
              Rows(3, std::vector<std::string>(7, "")))
        << "a latch not requested in a pair has an empty row";
}

TEST(clsLatchSleepBreakdown, LatchesThatSleptByMisses)
{
    Repo repo;
    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE(p);
        clsLatchSleepBreakdown lsb;
        lsb.Initialize(repo.db, *repo.pairs);
        ASSERT_TRUE(fetchPair(lsb, p, &clsLatchSleepBreakdown::getLATCH_SLEEP_BREAKDOWN_ALL, {""}));
        struct Line {
            std::string name;
            long long misses;
            std::vector<std::string> cells;
        };
        std::vector<Line> lines;
        for (const auto& [name, v] : kLatches) {
            const Latch &b = v[p], &e = v[p + 1];
            if (e.sleeps - b.sleeps > 0)
                lines.push_back({name,
                                 e.misses - b.misses,
                                 {name, n(e.gets - b.gets), n(e.misses - b.misses), n(e.sleeps - b.sleeps),
                                  n(e.spinGets - b.spinGets)}});
        }
        std::stable_sort(lines.begin(), lines.end(), [](auto& a, auto& b) { return a.misses > b.misses; });
        Rows expected;
        for (auto& l : lines)
            expected.push_back(l.cells);
        EXPECT_EQ(rowsOf(lsb, p), expected);
    }
    // library cache slept in neither pair.
    clsLatchSleepBreakdown lsb;
    lsb.Initialize(repo.db, *repo.pairs);
    const Rows s = seriesOf(lsb, &clsLatchSleepBreakdown::getLATCH_SLEEP_BREAKDOWN_COL, {"library cache"});
    EXPECT_EQ(s, Rows(3, std::vector<std::string>(5, "")));
}

TEST(clsLatchMissSources, NewLocationCountsFromZeroAndSeriesFollowsItsLocation)
{
    fixture::FixtureRepository fx;
    fx.snapshot(1, 1, 10, "2026-05-01 10:00:00", "2026-05-01 08:00:00");
    fx.snapshot(1, 1, 11, "2026-05-01 11:00:00", "2026-05-01 08:00:00");
    auto miss = [&](long long snap, const char* latch, const char* where, long long nw, long long sl, long long wt) {
        fx.insert("STATS$LATCH_MISSES_SUMMARY", {{"SNAP_ID", snap},
                                                 {"DBID", 1LL},
                                                 {"INSTANCE_NUMBER", 1LL},
                                                 {"PARENT_NAME", latch},
                                                 {"WHERE_IN_CODE", where},
                                                 {"NWFAIL_COUNT", nw},
                                                 {"SLEEP_COUNT", sl},
                                                 {"WTR_SLP_COUNT", wt}});
    };
    miss(10, "cache buffers chains", "kcbgtcr", 0, 100, 40);
    miss(11, "cache buffers chains", "kcbgtcr", 2, 130, 50); // slept 30
    miss(11, "cache buffers chains", "kcbrls", 1, 45, 5);    // new at the end snapshot: 45
    miss(10, "shared pool", "kghalo", 0, 10, 1);
    miss(11, "shared pool", "kghalo", 9, 10, 1); // only no-wait misses grew: not listed
    auto db = fx.open();
    auto pairs = loadPairs(db);
    clsLatchMissSources lms;
    lms.Initialize(db, *pairs);
    ASSERT_TRUE(fetchPair(lms, 0, &clsLatchMissSources::getLATCH_MISS_SOURCES_ALL, {""}));
    EXPECT_EQ(rowsOf(lms, 0), (Rows{{"cache buffers chains", "kcbrls", "1", "45", "5"},
                                    {"cache buffers chains", "kcbgtcr", "2", "30", "10"}}));

    // Two locations of one latch: each series keeps its own location.
    const Rows expected[] = {{{"cache buffers chains", "kcbrls", "1", "45", "5"}},
                             {{"cache buffers chains", "kcbgtcr", "2", "30", "10"}},
                             {std::vector<std::string>(5, "")}};
    const std::vector<std::string> keys[] = {
        {"cache buffers chains", "kcbrls"}, {"cache buffers chains", "kcbgtcr"}, {"shared pool", "kghalo"}};
    for (std::size_t k = 0; k < std::size(keys); ++k) {
        clsLatchMissSources series;
        series.Initialize(db, *pairs);
        EXPECT_EQ(seriesOf(series, &clsLatchMissSources::getLATCH_MISS_SOURCES_COL, keys[k]), expected[k])
            << keys[k][0] << " / " << keys[k][1];
    }
}

TEST(clsMutexSleep, SeriesFollowsTypeAndLocationAndANewPairCountsFromZero)
{
    fixture::FixtureRepository fx;
    fx.snapshot(1, 1, 10, "2026-05-01 10:00:00", "2026-05-01 08:00:00");
    fx.snapshot(1, 1, 11, "2026-05-01 11:00:00", "2026-05-01 08:00:00");
    auto mutex = [&](long long snap, const char* type, const char* loc, long long sleeps, long long wait) {
        fx.insert("STATS$MUTEX_SLEEP", {{"SNAP_ID", snap},
                                        {"DBID", 1LL},
                                        {"INSTANCE_NUMBER", 1LL},
                                        {"MUTEX_TYPE", type},
                                        {"LOCATION", loc},
                                        {"SLEEPS", sleeps},
                                        {"WAIT_TIME", wait}});
    };
    mutex(10, "Cursor Pin", "kksfbc [KKSCHLFSP2]", 10, 1000000);
    mutex(11, "Cursor Pin", "kksfbc [KKSCHLFSP2]", 15, 3260000); // 5 sleeps, 2.26 s
    mutex(11, "Cursor Pin Extra", "kksLockDelete", 4, 1440000);  // new: 4 sleeps, 1.44 s
    mutex(10, "Cursor Pin", "kksLockDelete [KKSCHLPIN6]", 1, 0);
    mutex(11, "Cursor Pin", "kksLockDelete [KKSCHLPIN6]", 8, 500000); // 7 sleeps, 0.5 s
    mutex(10, "Library Cache", "kglhdgn1", 3, 100);
    mutex(11, "Library Cache", "kglhdgn1", 3, 900000); // wait grew, sleeps did not
    auto db = fx.open();
    auto pairs = loadPairs(db);
    clsMutexSleep ms;
    ms.Initialize(db, *pairs);
    ASSERT_TRUE(fetchPair(ms, 0, &clsMutexSleep::getMUTEX_SLEEP_ALL, {""}));
    EXPECT_EQ(rowsOf(ms, 0), (Rows{{"Cursor Pin", "kksfbc [KKSCHLFSP2]", "5", roundText(2.26, 1)},
                                   {"Cursor Pin Extra", "kksLockDelete", "4", roundText(1.44, 1)},
                                   {"Cursor Pin", "kksLockDelete [KKSCHLPIN6]", "7", roundText(0.5, 1)}}));

    // A series is the clicked type at the clicked location: not another
    // location of the type, not a type that begins with the same text.
    const std::vector<std::string> keys[] = {{"Cursor Pin", "kksfbc [KKSCHLFSP2]"},
                                             {"Cursor Pin", "kksLockDelete [KKSCHLPIN6]"},
                                             {"Cursor Pin Extra", "kksLockDelete"},
                                             {"Cursor Pin", "kksLockDelete"},
                                             {"Cursor", "kksfbc [KKSCHLFSP2]"},
                                             {"Library Cache", "kglhdgn1"}};
    const Rows all = rowsOf(ms, 0);
    const Rows expected[] = {{all[0]}, {all[2]}, {all[1]}, {std::vector<std::string>(4, "")},
                             {std::vector<std::string>(4, "")}, {std::vector<std::string>(4, "")}};
    for (std::size_t k = 0; k < std::size(keys); ++k) {
        clsMutexSleep series;
        series.Initialize(db, *pairs);
        EXPECT_EQ(seriesOf(series, &clsMutexSleep::getMUTEX_SLEEP_COL, keys[k]), expected[k])
            << keys[k][0] << " / " << keys[k][1];
    }
}
