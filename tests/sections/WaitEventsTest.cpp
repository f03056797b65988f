// "Top 5 Timed Events", "Wait Events" and "Background Wait Events" on a small
// repository. The expected rows are worked out here from the fixture's
// counters by the sections' rules (filters, rounding, order), never copied
// from the program's output.
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include <gtest/gtest.h>

#include "SectionTestSupport.h"
#include "sections/waits/clsBackgroundWaitEvents.h"
#include "sections/waits/clsBufferwaitStatistics.h"
#include "sections/waits/clsForegroundWaitEvents.h"
#include "sections/waits/clsWaitEventHistogram.h"
#include "sections/waits/clsTopNWaitEvents.h"
#include "sections/waits/clsWaitEvents.h"

using namespace sectiontest;

namespace {

// Counters of one event at one snapshot.
struct Counters {
    long long waits, timeouts, micro;
};
// Event name -> counters, per snapshot.
using Snap = std::map<std::string, Counters>;

bool idle(const std::string& e)
{
    static const char* const names[] = {"SQL*Net message from client", "rdbms ipc message", "pmon timer",
                                        "smon timer"};
    return std::find(std::begin(names), std::end(names), e) != std::end(names);
}

const char* kTimes[] = {"2026-06-01 10:00:00", "2026-06-01 10:10:00", "2026-06-01 10:20:00", "2026-06-01 10:30:00"};
const char* kStartup[] = {"2026-06-01 08:00:00", "2026-06-01 08:00:00", "2026-06-01 10:15:00", "2026-06-01 10:15:00"};

// Snapshots 10..13 of instance 1: pair 0 (10-11) ordinary, pair 1 (11-12)
// across a restart, pair 2 (12-13) with more than five events and timed
// statistics switched off at 13. Instance 2 has the same snapshot ids with
// other counters, and no CPU statistic at 11.
struct WaitRepo {
    fixture::FixtureRepository fx;
    std::shared_ptr<oradb::OraDatabase> db;
    std::unique_ptr<clsSnapId> pairs;
    std::vector<Snap> sys, bg;
    std::vector<long long> cpu, commits, rollbacks;
    std::vector<std::string> timed;

    WaitRepo()
    {
        sys.resize(4);
        bg.resize(4);
        sys[0] = {{"db file sequential read", {1000, 0, 5000000}},
                  {"log file sync", {200, 10, 1000000}},
                  {"enq: TX - row lock contention", {50, 0, 900000}},
                  {"SQL*Net message from client", {5000, 0, 100000000}},
                  {"rdbms ipc message", {100, 100, 1000000}}};
        sys[1] = {{"db file sequential read", {1600, 0, 8600000}},
                  {"log file sync", {300, 20, 2500000}},
                  {"latch free", {7, 7, 400}}, // new, 400 microseconds
                  {"enq: TX - row lock contention", {50, 0, 950000}}, // time grew, waits did not
                  {"SQL*Net message from client", {6000, 0, 160000000}},
                  {"rdbms ipc message", {150, 150, 2000000}}};
        sys[2] = {{"ev1", {10, 0, 1000000}}, {"ev2", {10, 0, 1000000}}, {"ev3", {10, 0, 1000000}},
                  {"ev4", {10, 0, 1000000}}, {"ev5", {10, 0, 1000000}}, {"ev6", {10, 0, 1000000}},
                  {"ev7", {10, 0, 1000000}}, {"latch free", {1, 1, 100}}};
        sys[3] = {{"ev1", {20, 0, 2000000}},  {"ev2", {30, 5, 3000000}},  {"ev3", {40, 0, 4000000}},
                  {"ev4", {50, 0, 5000000}},  {"ev5", {60, 0, 6000000}},  {"ev6", {70, 0, 7000000}},
                  {"ev7", {80, 0, 8000000}},  {"latch free", {2, 2, 500}}};
        bg[0] = {{"log file parallel write", {400, 0, 2000000}}, {"rdbms ipc message", {900, 800, 90000000}}};
        bg[1] = {{"log file parallel write", {500, 0, 2600000}},
                 {"rdbms ipc message", {1000, 880, 99000000}},
                 {"pmon timer", {20, 20, 60000000}}};
        bg[2] = bg[1];
        bg[3] = bg[1];
        cpu = {1000, 1500, 100, 150};
        commits = {100, 140, 10, 10};
        rollbacks = {5, 10, 0, 0};
        timed = {"TRUE", "TRUE", "TRUE", "FALSE"};

        for (int s = 0; s < 4; ++s) {
            const long long id = 10 + s;
            fx.snapshot(1, 1, id, kTimes[s], kStartup[s]);
            fx.snapshot(1, 2, id, kTimes[s], kStartup[0]);
            for (auto& [name, c] : sys[s]) {
                event("STATS$SYSTEM_EVENT", id, 1, name, c);
                event("STATS$SYSTEM_EVENT", id, 2, name, {c.waits * 3 + 1, c.timeouts, c.micro * 5 + 7});
            }
            for (auto& [name, c] : bg[s])
                event("STATS$BG_EVENT_SUMMARY", id, 1, name, c);
            sysstat(fx, id, "CPU used by this session", cpu[s]);
            sysstat(fx, id, "user commits", commits[s]);
            sysstat(fx, id, "user rollbacks", rollbacks[s]);
            if (s != 1)
                sysstat(fx, id, "CPU used by this session", cpu[s] * 7, 1, 2);
            sysstat(fx, id, "user commits", 999 * s, 1, 2);
            sysstat(fx, id, "user rollbacks", 0, 1, 2);
            fx.insert("STATS$PARAMETER", {{"SNAP_ID", id}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL},
                                          {"NAME", "timed_statistics"}, {"VALUE", timed[s]}});
        }
        db = fx.open();
        pairs = loadPairs(db);
    }

    void event(const char* table, long long snap, long long inst, const std::string& name, Counters c)
    {
        fx.insert(table, {{"SNAP_ID", snap},
                          {"DBID", 1LL},
                          {"INSTANCE_NUMBER", inst},
                          {"EVENT", name},
                          {"TOTAL_WAITS", c.waits},
                          {"TOTAL_TIMEOUTS", c.timeouts},
                          {"TIME_WAITED_MICRO", c.micro}});
    }

    // The figures of the interval from snapshot index s to s + 1.
    double twt(int s) const
    {
        double sum[2] = {0, 0};
        for (int k = 0; k < 2; ++k)
            for (auto& [name, c] : sys[s + k])
                if (!idle(name))
                    sum[k] += double(c.micro);
        return sum[1] - sum[0];
    }
    double tcpu(int s) const { return double(cpu[s + 1] - cpu[s]); }
    double tran(int s) const { return double(commits[s + 1] + rollbacks[s + 1] - commits[s] - rollbacks[s]); }
};

using Row = std::vector<std::string>;

std::string r0(double x) { return ora(std::round(x)); }
std::string r1(double x) { return ora(std::round(x * 10.0) / 10.0); }

// Top 5 as the section ranks it: events whose waits grew, not idle, and CPU
// time; by time, then waits (a missing waits, CPU time's, ranks first). A
// figure the statement blanks reaches the class without its trailing blank,
// as every text does: "".
std::vector<Row> expectedTop(const WaitRepo& r, int s, std::size_t limit)
{
    struct E {
        std::string name;
        std::optional<double> waits;
        double time;
        Row row;
    };
    std::vector<E> es;
    const double total = r.twt(s) + r.tcpu(s) * 10000;
    auto share = [&](double micro) { return total == 0 ? std::string("0") : r1(100 * micro / total); };
    for (auto& [name, e] : r.sys[s + 1]) {
        const auto b = r.sys[s].count(name) ? r.sys[s].at(name) : Counters{0, 0, 0};
        const double w = double(e.waits - b.waits), micro = double(e.micro - b.micro);
        if (w <= 0 || idle(name))
            continue;
        es.push_back({name, w, micro / 1e6, {name, ora(w), r0(micro / 1e6), r0(micro / 1000 / w), share(micro)}});
    }
    if (r.tcpu(s) > 0)
        es.push_back({"CPU time", std::nullopt, r.tcpu(s) / 100,
                      {"CPU time", "", r0(r.tcpu(s) / 100), "", share(r.tcpu(s) * 10000)}});
    std::stable_sort(es.begin(), es.end(), [](const E& a, const E& b) {
        if (a.time != b.time)
            return a.time > b.time;
        if (!a.waits || !b.waits)
            return !a.waits && b.waits;
        return *a.waits > *b.waits;
    });
    std::vector<Row> out;
    for (std::size_t i = 0; i < es.size() && i < limit; ++i)
        out.push_back(es[i].row);
    return out;
}

// Wait Events / Background Wait Events as the sections list them.
std::vector<Row> expectedWaits(const WaitRepo& r, const std::vector<Snap>& table, int s, bool excludeByName)
{
    struct E {
        bool idle;
        double time, waits;
        Row row;
    };
    const bool timstat = r.timed[s] == r.timed[s + 1];
    const double tran = r.tran(s);
    std::vector<E> es;
    for (auto& [name, e] : table[s + 1]) {
        const auto b = table[s].count(name) ? table[s].at(name) : Counters{0, 0, 0};
        const double w = double(e.waits - b.waits), to = double(e.timeouts - b.timeouts),
                     micro = double(e.micro - b.micro);
        if (w <= 0 || (timstat && micro / 1e6 < .001))
            continue;
        if (excludeByName && (name == "smon timer" || name == "pmon timer" || name == "rdbms ipc message" ||
                              name == "dispatcher timer" || name == "dispatcher listen timer"))
            continue;
        es.push_back({idle(name), micro / 1e6, w,
                      {name, ora(w), r0(100 * to / w), r0(micro / 1e6), r0(micro / 1000 / w),
                       tran == 0 ? std::string() : r1(w / tran)}});
    }
    std::stable_sort(es.begin(), es.end(), [](const E& a, const E& b) {
        if (a.idle != b.idle)
            return !a.idle;
        if (a.time != b.time)
            return a.time > b.time;
        return a.waits > b.waits;
    });
    std::vector<Row> out;
    for (auto& e : es)
        out.push_back(e.row);
    return out;
}

std::vector<Row> rows(const section::SectionData& c, int pair)
{
    std::vector<Row> out;
    for (int r = 0; r < c.rownum(); ++r) {
        Row row;
        for (int f = 0; f < static_cast<int>(c.descriptor().record.size()); ++f)
            row.push_back(c.value(r, pair, f));
        out.push_back(row);
    }
    return out;
}


template <class Cls, class... Keys>
bool bindPair(Cls& c, const clsSnapId& s, int i, Keys... keys)
{
    return c.setBAIND_VALUE(s.START_DBID(i), s.START_INSTANCE_NUMBER(i), s.START_SNAP_ID(i), s.END_SNAP_ID(i),
                            keys...);
}

} // namespace

TEST(TopNWaitEvents, IntervalRowsRankEventsAndCpuTime)
{
    WaitRepo r;
    ASSERT_EQ(r.pairs->rownum(), 3);
    for (int pair : {0, 2}) {
        SCOPED_TRACE(pair);
        Messages m;
        clsTopNWaitEvents c;
        c.Initialize(r.db, *r.pairs);
        ASSERT_TRUE(bindPair(c, *r.pairs, pair, 5, std::string()));
        ASSERT_TRUE(c.getTOP_N_WAIT_EVENTS(pair));
        EXPECT_TRUE(c.unsetBAIND_VALUE());
        const auto expected = expectedTop(r, pair, 5);
        EXPECT_EQ(rows(c, pair), expected);
        EXPECT_TRUE(m.texts().empty());
        EXPECT_TRUE(boundNames(*r.db).empty());
    }
    // Pair 0: CPU time leads and latch free's 400 microseconds still rank;
    // the lock wait (time grew, waits did not) and the idle events are out.
    const auto top0 = expectedTop(r, 0, 5);
    ASSERT_EQ(top0.size(), 4u);
    EXPECT_EQ(top0[0][0], "CPU time");
    EXPECT_EQ(top0[3][0], "latch free");
    // Pair 2: seven events grew; CPU time (half a second) is not among the five.
    const auto top2 = expectedTop(r, 2, 5);
    ASSERT_EQ(top2.size(), 5u);
    EXPECT_EQ(top2[0][0], "ev7");
}

TEST(TopNWaitEvents, KeyedRowPerIntervalAndRestart)
{
    WaitRepo r;
    Messages m;
    clsTopNWaitEvents c;
    c.Initialize(r.db, *r.pairs);
    for (int i = 0; i < r.pairs->rownum(); ++i) {
        ASSERT_TRUE(bindPair(c, *r.pairs, i, 0, std::string("CPU time")));
        ASSERT_TRUE(c.getTOP_T_WAIT_EVENTS(i));
        c.unsetBAIND_VALUE();
    }
    ASSERT_EQ(c.rownum(), 3);
    const auto all0 = expectedTop(r, 0, 99), all2 = expectedTop(r, 2, 99);
    auto cpuRow = [](const std::vector<Row>& rs) {
        for (const Row& x : rs)
            if (x[0] == "CPU time")
                return x;
        return Row(5);
    };
    const auto got = rows(c, 0);
    EXPECT_EQ(got[0], cpuRow(all0));
    EXPECT_EQ(Row(5), Row({c.value(1, 1, 0), c.value(1, 1, 1), c.value(1, 1, 2), c.value(1, 1, 3), c.value(1, 1, 4)}))
        << "DB RESTART interval";
    EXPECT_EQ(rows(c, 2)[2], cpuRow(all2));
    EXPECT_TRUE(m.texts().empty());
}

TEST(TopNWaitEvents, FailingComputedBindShowsTwoMessagesAndLeavesNothingBound)
{
    WaitRepo r;
    auto pairs2 = loadPairs(r.db, 1, 2); // no 'CPU used by this session' at 11
    Messages m;
    clsTopNWaitEvents c;
    c.Initialize(r.db, *pairs2);
    EXPECT_FALSE(bindPair(c, *pairs2, 0, 5, std::string()));
    EXPECT_EQ(m.texts(), (std::vector<std::string>{"(clsTopNWaitEvents){getTCPU} Error",
                                                   "(clsTopNWaitEvents){setBAIND_VALUE} Error"}));
    EXPECT_TRUE(boundNames(*r.db).empty());
    EXPECT_EQ(c.rownum(), 0);
}

TEST(TopNWaitEvents, NoNonIdleEventFailsOnTwt)
{
    fixture::FixtureRepository fx;
    fx.snapshot(1, 1, 1, "2026-06-01 10:00:00", "2026-06-01 08:00:00");
    fx.snapshot(1, 1, 2, "2026-06-01 10:10:00", "2026-06-01 08:00:00");
    for (long long s : {1, 2}) {
        sysstat(fx, s, "CPU used by this session", 10 * s);
        fx.insert("STATS$SYSTEM_EVENT", {{"SNAP_ID", s}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL},
                                         {"EVENT", "SQL*Net message from client"}, {"TOTAL_WAITS", s},
                                         {"TOTAL_TIMEOUTS", 0LL}, {"TIME_WAITED_MICRO", s}});
    }
    auto db = fx.open();
    auto pairs = loadPairs(db);
    Messages m;
    clsTopNWaitEvents c;
    c.Initialize(db, *pairs);
    EXPECT_FALSE(bindPair(c, *pairs, 0, 5, std::string()));
    EXPECT_EQ(m.texts(), (std::vector<std::string>{"(clsTopNWaitEvents){getTWT} Error",
                                                   "(clsTopNWaitEvents){setBAIND_VALUE} Error"}));
    EXPECT_TRUE(boundNames(*db).empty());
}

TEST(WaitEvents, IntervalRowsFiltersAndOrder)
{
    WaitRepo r;
    struct Case {
        const char* name;
        int pair;
    };
    for (const Case& k : {Case{"timed statistics unchanged: the 400 microseconds of latch free are left out", 0},
                          Case{"timed statistics switched off: every event whose waits grew", 2}}) {
        SCOPED_TRACE(k.name);
        Messages m;
        {
            clsWaitEvents c;
            c.Initialize(r.db, *r.pairs);
            ASSERT_TRUE(bindPair(c, *r.pairs, k.pair, std::string()));
            ASSERT_TRUE(c.getWAIT_EVENTS(k.pair));
            c.unsetBAIND_VALUE();
            auto expected = expectedWaits(r, r.sys, k.pair, true);
            EXPECT_EQ(rows(c, k.pair), expected);
        }
        {
            clsBackgroundWaitEvents c;
            c.Initialize(r.db, *r.pairs);
            ASSERT_TRUE(bindPair(c, *r.pairs, k.pair, std::string()));
            ASSERT_TRUE(c.getBACKGROUND_WAIT_EVENTS(k.pair));
            c.unsetBAIND_VALUE();
            auto expected = expectedWaits(r, r.bg, k.pair, false);
            EXPECT_EQ(rows(c, k.pair), expected);
        }
        EXPECT_TRUE(m.texts().empty());
        EXPECT_TRUE(boundNames(*r.db).empty());
    }
    const auto w0 = expectedWaits(r, r.sys, 0, true);
    ASSERT_EQ(w0.size(), 3u);
    EXPECT_EQ(w0.back()[0], "SQL*Net message from client"); // idle, last
    EXPECT_EQ(expectedWaits(r, r.sys, 2, true).back()[0], "latch free");
    const auto bg0 = expectedWaits(r, r.bg, 0, false); // the timers and rdbms ipc message are listed here
    ASSERT_EQ(bg0.size(), 3u);
    EXPECT_EQ(bg0[2][0], "rdbms ipc message");
}

TEST(WaitEvents, SeriesRowsFollowTheKey)
{
    WaitRepo r;
    Messages m;
    clsWaitEvents c;
    c.Initialize(r.db, *r.pairs);
    for (int i = 0; i < r.pairs->rownum(); ++i) {
        ASSERT_TRUE(bindPair(c, *r.pairs, i, std::string("log file sync")));
        ASSERT_TRUE(c.getT_WAIT_EVENTS(i));
        c.unsetBAIND_VALUE();
    }
    ASSERT_EQ(c.rownum(), 3);
    EXPECT_EQ(rows(c, 0)[0], expectedWaits(r, r.sys, 0, true)[1]);
    EXPECT_EQ(rows(c, 1)[1], Row(6)) << "DB RESTART";
    EXPECT_EQ(rows(c, 2)[2], Row(6)) << "not in the interval: an empty row, the key cell too";
    EXPECT_TRUE(m.texts().empty());
}

TEST(ForegroundWaitEvents, ForegroundColumnsShareOfCallTimeAndIdleLast)
{
    fixture::FixtureRepository fx;
    struct Ev {
        const char* name;
        long long w[2], fgw[2], fgto[2], fgmicro[2], micro[2];
    };
    // All sessions' microseconds make TWT; the foreground columns make the rows.
    const Ev evs[] = {
        {"db file sequential read", {100, 300}, {90, 250}, {0, 10}, {1000000, 4000000}, {2000000, 6000000}},
        {"log file sync", {50, 80}, {50, 80}, {0, 0}, {500000, 1400000}, {500000, 1400000}},
        {"enq: TX - row lock contention", {5, 6}, {5, 5}, {0, 0}, {100, 900}, {100, 900}}, // fg waits did not grow
        {"SQL*Net message from client", {1000, 1500}, {1000, 1500}, {0, 0}, {9000000, 29000000}, {9000000, 29000000}},
    };
    const long long cpu[] = {400, 700}, commits[] = {10, 10};
    for (int s = 0; s < 2; ++s) {
        fx.snapshot(1, 1, 10 + s, s ? "2026-06-01 10:10:00" : "2026-06-01 10:00:00", "2026-06-01 08:00:00");
        for (const Ev& e : evs)
            fx.insert("STATS$SYSTEM_EVENT",
                      {{"SNAP_ID", 10LL + s}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL}, {"EVENT", e.name},
                       {"TOTAL_WAITS", e.w[s]}, {"TOTAL_TIMEOUTS", 0LL}, {"TIME_WAITED_MICRO", e.micro[s]},
                       {"TOTAL_WAITS_FG", e.fgw[s]}, {"TOTAL_TIMEOUTS_FG", e.fgto[s]},
                       {"TIME_WAITED_MICRO_FG", e.fgmicro[s]}});
        sysstat(fx, 10 + s, "CPU used by this session", cpu[s]);
        sysstat(fx, 10 + s, "user commits", commits[s]);
        sysstat(fx, 10 + s, "user rollbacks", 0);
        fx.insert("STATS$PARAMETER", {{"SNAP_ID", 10LL + s}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL},
                                      {"NAME", "timed_statistics"}, {"VALUE", "TRUE"}});
    }
    auto db = fx.open();
    auto pairs = loadPairs(db);
    Messages m;
    clsForegroundWaitEvents c;
    c.Initialize(db, *pairs);
    ASSERT_TRUE(bindPair(c, *pairs, 0, std::string()));
    ASSERT_TRUE(c.getFOREGROUND_WAIT_EVENTS_ALL(0));
    c.unsetBAIND_VALUE();
    double twt = 0;
    for (const Ev& e : evs)
        if (!idle(e.name))
            twt += double(e.micro[1] - e.micro[0]);
    const double callTime = twt + double(cpu[1] - cpu[0]) * 10000;
    auto expect = [&](const Ev& e) {
        const double w = double(e.fgw[1] - e.fgw[0]), micro = double(e.fgmicro[1] - e.fgmicro[0]);
        return Row{e.name, ora(w), r0(100 * double(e.fgto[1] - e.fgto[0]) / w), r0(micro / 1e6),
                   r0(micro / 1000 / w), "" /* no transactions: TRAN 0 */,
                   idle(e.name) ? "" : r1(100 * micro / callTime), idle(e.name) ? "99" : "0"};
    };
    EXPECT_EQ(rows(c, 0), (std::vector<Row>{expect(evs[0]), expect(evs[1]), expect(evs[3])}));
    EXPECT_TRUE(m.texts().empty());
}

TEST(WaitEventHistogram, BucketSharesAndCompactWaits)
{
    fixture::FixtureRepository fx;
    // Event 1 waits in four buckets; event 2 in one; event 3 (idle) only at
    // the end snapshot; event 4 did not wait in the interval.
    struct Bucket {
        long long event, milli, count[2];
    };
    const Bucket buckets[] = {
        {1, 1, {100, 600}}, {1, 4, {10, 210}}, {1, 64, {0, 150}}, {1, 2048, {0, 50}},
        {2, 8, {5, 10005}}, {3, 16, {0, 7}},   {4, 2, {3, 3}},
    };
    const char* names[] = {"", "db file sequential read", "log file sync", "SQL*Net message from client", "latch free"};
    for (int s = 0; s < 2; ++s) {
        fx.snapshot(1, 1, 10 + s, s ? "2026-06-01 10:10:00" : "2026-06-01 10:00:00", "2026-06-01 08:00:00");
        for (long long e = 1; e <= 4; ++e)
            if (s == 1 || e != 3)
                fx.insert("STATS$SYSTEM_EVENT", {{"SNAP_ID", 10LL + s}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL},
                                                 {"EVENT", names[e]}, {"EVENT_ID", e}, {"TOTAL_WAITS", 1LL}});
        for (const Bucket& b : buckets)
            if (s == 1 || b.event != 3)
                fx.insert("STATS$EVENT_HISTOGRAM", {{"SNAP_ID", 10LL + s}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL},
                                                    {"EVENT_ID", b.event}, {"WAIT_TIME_MILLI", b.milli},
                                                    {"WAIT_COUNT", b.count[s]}});
    }
    auto db = fx.open();
    auto pairs = loadPairs(db);
    Messages m;
    clsWaitEventHistogram c;
    c.Initialize(db, *pairs);
    ASSERT_TRUE(bindPair(c, *pairs, 0, std::string()));
    ASSERT_TRUE(c.getWAIT_EVENT_HISTOGRAM(0));
    c.unsetBAIND_VALUE();
    // Each bucket's share of the event's waits, as to_char(x, '999.9MI') cut
    // to five characters (right-aligned in four places, one decimal).
    auto share = [](double d, double total) {
        if (d == 0)
            return std::string();
        char buf[16];
        std::snprintf(buf, sizeof buf, "%5.1f", 100 * d / total);
        return std::string(buf).substr(0, 5);
    };
    const double t1 = 500 + 200 + 150 + 50, t2 = 10000, t3 = 7;
    const std::vector<Row> expected = {
        {names[1], "900", share(500, t1), "", share(200, t1), "", "", "", share(150, t1), share(50, t1)},
        {names[2], "10K", "", "", "", share(10000, t2), "", "", "", ""},
        {names[3], "7", "", "", "", "", share(7, t3), "", "", ""},
    };
    EXPECT_EQ(rows(c, 0), expected);
    EXPECT_EQ(expected[0][2], " 55.6");
    EXPECT_TRUE(m.texts().empty());
}

TEST(BufferwaitStatistics, ClassesWhoseWaitsGrew)
{
    fixture::FixtureRepository fx;
    struct Cl {
        const char* name;
        long long waits[2], time[2];
    };
    const Cl classes[] = {{"data block", {10, 15}, {100, 107}},      // 5 waits, 7 cs: 0 s, 14 ms
                          {"undo header", {0, 40}, {0, 150}},        // 1.5 s rounds to 2
                          {"segment header", {3, 43}, {0, 149}},     // 1.49 s rounds to 1
                          {"file header block", {2, 2}, {10, 90}}};  // waits did not grow
    for (int s = 0; s < 2; ++s) {
        fx.snapshot(1, 1, 10 + s, s ? "2026-06-01 10:10:00" : "2026-06-01 10:00:00", "2026-06-01 08:00:00");
        for (const Cl& k : classes)
            fx.insert("STATS$WAITSTAT", {{"SNAP_ID", 10LL + s}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL},
                                         {"CLASS", k.name}, {"WAIT_COUNT", k.waits[s]}, {"TIME", k.time[s]}});
    }
    auto db = fx.open();
    auto pairs = loadPairs(db);
    Messages m;
    clsBufferwaitStatistics c;
    c.Initialize(db, *pairs);
    ASSERT_TRUE(bindPair(c, *pairs, 0, std::string()));
    ASSERT_TRUE(c.getBUFFER_WAIT_STATISTICS_ALL(0));
    c.unsetBAIND_VALUE();
    auto expect = [](const Cl& k) {
        const double w = double(k.waits[1] - k.waits[0]), t = double(k.time[1] - k.time[0]);
        return Row{k.name, ora(w), r0(t / 100), r0(10 * t / w)};
    };
    // By whole seconds, most first: 2, 1, 0.
    EXPECT_EQ(rows(c, 0), (std::vector<Row>{expect(classes[1]), expect(classes[2]), expect(classes[0])}));
    EXPECT_EQ(expect(classes[0])[3], "14");
    EXPECT_TRUE(m.texts().empty());
}
