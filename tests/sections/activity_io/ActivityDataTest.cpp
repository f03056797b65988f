// The activity and I/O data classes on the shared fixture: every figure is
// computed here from the fixture's tables (or worked out by hand where the
// text is the database's formatting), never taken from the program.
#include <algorithm>
#include <set>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "ActivityIoFixture.h"
#include "sections/activity_io/clsBufferPoolStatistics.h"
#include "sections/activity_io/clsFileIOStats.h"
#include "sections/activity_io/clsFileReadHistogramStats.h"
#include "sections/activity_io/clsIOStatbyFunctiondetail.h"
#include "sections/activity_io/clsIOStatbyFunctionsummary.h"
#include "sections/activity_io/clsInstanceActivityStats.h"
#include "sections/activity_io/clsInstanceRecoveryStats.h"
#include "sections/activity_io/clsOSStatistics.h"
#include "sections/activity_io/clsOSStatisticsdetail.h"
#include "sections/activity_io/clsTablespaceIOStats.h"

using namespace sectiontest;
using namespace sectiontest::activity;

namespace {

using Row = std::vector<std::string>;
using Rows = std::vector<Row>;

const char* const kLevels[] = {"logons current", "opened cursors current", "workarea memory allocated",
                               "session cursor cache count"};
bool isLevel(const std::string& n)
{
    return std::find(std::begin(kLevels), std::end(kLevels), n) != std::end(kLevels);
}

double sysDelta(const char* name, int pair)
{
    for (const Sysstat& s : kSysstat)
        if (std::string(s.name) == name)
            return *s.v[pair + 1] - *s.v[pair];
    throw std::logic_error(name);
}

double transactions(int pair) { return sysDelta("user commits", pair) + sysDelta("user rollbacks", pair); }

// A quotient as the sections guard it: "" (a single blank arrives without
// its trailing blank) for a zero divisor.
std::string per(double value, double divisor, int decimals)
{
    return divisor == 0 ? std::string() : rounded(value / divisor, decimals);
}

Rows sorted(Rows r)
{
    std::sort(r.begin(), r.end());
    return r;
}

void execSql(fixture::FixtureRepository& fx, const char* sql)
{
    ASSERT_EQ(sqlite3_exec(fx.handle(), sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
}

} // namespace

// ---- Instance Activity Stats ---------------------------------------------

// [1]: every statistic present at both snapshots, not a level statistic, not
// fallen, positive at the end; by name; rates per second and per transaction.
TEST(clsInstanceActivityStats, Main1FiguresByPair)
{
    Repo repo;
    for (int pair = 0; pair < 3; ++pair) {
        SCOPED_TRACE(pair);
        Rows expected;
        for (const Sysstat& s : kSysstat) {
            if (isLevel(s.name) || !s.v[pair] || !s.v[pair + 1] || *s.v[pair + 1] < *s.v[pair] || *s.v[pair + 1] <= 0)
                continue;
            const double total = *s.v[pair + 1] - *s.v[pair];
            expected.push_back({s.name, ora(total), per(total, kSeconds[pair], 1), per(total, transactions(pair), 1),
                                "", "", ""});
        }
        std::sort(expected.begin(), expected.end());
        Messages messages;
        bool ok = false;
        EXPECT_EQ(rowsOf(repo, pair, &clsInstanceActivityStats::getMAIN1_ALL, "", "11", &ok), expected);
        EXPECT_TRUE(ok);
        EXPECT_TRUE(messages.texts().empty());
        EXPECT_TRUE(boundNames(*repo.db).empty());
    }
    // The fixture really holds the cases: a fallen, a vanished, a never
    // positive and an unchanged statistic; a pair of no seconds and one
    // without transactions.
    EXPECT_LT(sysDelta("physical reads", 0), 0);
    EXPECT_EQ(sysDelta("physical reads", 2), 0);
    EXPECT_EQ(kSeconds[1], 0);
    EXPECT_EQ(transactions(2), 0);
    const Rows idle = rowsOf(repo, 1, &clsInstanceActivityStats::getMAIN1_ALL);
    ASSERT_FALSE(idle.empty());
    EXPECT_EQ(idle[0][2], "");
    // A "DB RESTART" pair stores one empty row.
    EXPECT_EQ(rowsOf(repo, 3, &clsInstanceActivityStats::getMAIN1_ALL), Rows(1, Row(7)));
}

TEST(clsInstanceActivityStats, Main2LevelsAndMain3LogSwitches)
{
    Repo repo;
    for (int pair = 0; pair < 3; ++pair) {
        SCOPED_TRACE(pair);
        Rows expected;
        for (const Sysstat& s : kSysstat)
            if (isLevel(s.name) && (*s.v[pair] > 0 || *s.v[pair + 1] > 0))
                expected.push_back({s.name, "", "", "", ora(*s.v[pair]), ora(*s.v[pair + 1]), ""});
        EXPECT_EQ(sorted(rowsOf(repo, pair, &clsInstanceActivityStats::getMAIN2_ALL)), sorted(expected));
    }
    // Thread 1 is the instance's (sequence 100, 103, 103, 104); thread 2
    // belongs to instance 2.
    const double seq[] = {100, 103, 103, 104};
    for (int pair = 0; pair < 3; ++pair) {
        const double switches = seq[pair + 1] - seq[pair];
        const Row expected{"log switches (derived)", ora(switches), "", "", "", "",
                           kSeconds[pair] == 0 ? "" : rounded(switches / (kSeconds[pair] / 3600), 2)};
        EXPECT_EQ(rowsOf(repo, pair, &clsInstanceActivityStats::getMAIN3_ALL), Rows{expected}) << pair;
        // The key plays no part in [3].
        EXPECT_EQ(rowsOf(repo, pair, &clsInstanceActivityStats::getMAIN3_COL, "redo size"), Rows{expected}) << pair;
    }
    EXPECT_EQ(rowsOf(repo, 0, &clsInstanceActivityStats::getMAIN3_ALL)[0][6], "18");
}

// Each keyed getter stores exactly one row: the statistic's, or an empty one.
TEST(clsInstanceActivityStats, KeyedGettersStoreOneRowPerPair)
{
    Repo repo;
    clsInstanceActivityStats c;
    c.Initialize(repo.db, *repo.pairs);
    for (int pair = 0; pair < 4; ++pair) {
        ASSERT_TRUE(c.bindPair(pair, {"redo size"}));
        ASSERT_TRUE(c.getMAIN1_COL(pair));
        c.unsetBAIND_VALUE();
    }
    ASSERT_EQ(c.rownum(), 4);
    EXPECT_EQ(c.value(0, 0, 1), "60000");
    EXPECT_EQ(c.value(0, 0, 2), "100");
    EXPECT_EQ(c.value(0, 0, 3), "1200");
    EXPECT_EQ(c.value(1, 1, 1), "0");
    EXPECT_EQ(c.value(2, 2, 1), "6000");
    EXPECT_EQ(c.value(2, 2, 3), "");
    EXPECT_EQ(c.value(3, 3, 0), "");
    // 'physical reads' fell in pair 0: an empty row there.
    EXPECT_EQ(rowsOf(repo, 0, &clsInstanceActivityStats::getMAIN1_COL, "physical reads"), Rows(1, Row(7)));
    EXPECT_EQ(rowsOf(repo, 0, &clsInstanceActivityStats::getMAIN2_COL, "logons current")[0],
              (Row{"logons current", "", "", "", "5", "7", ""}));
}

// A computed value that cannot be had takes the bind down with it: its own
// box, then setBAIND_VALUE's, and no parameter is left.
TEST(clsInstanceActivityStats, ComputedBindFailures)
{
    {
        Repo repo;
        Messages messages;
        clsInstanceActivityStats c;
        c.Initialize(repo.db, *repo.pairs);
        // start after end: the elapsed-time statement has no record
        EXPECT_FALSE(c.setBAIND_VALUE("1", "1", "11", "10", ""));
        EXPECT_EQ(messages.texts(), (std::vector<std::string>{"(clsInstanceActivityStats){getELA} Error",
                                                               "(clsInstanceActivityStats){setBAIND_VALUE} Error"}));
        EXPECT_TRUE(boundNames(*repo.db).empty());
    }
    {
        Repo repo;
        execSql(repo.fx, "delete from STATS$SYSSTAT where NAME = 'user rollbacks' and SNAP_ID = 11");
        repo.db = repo.fx.open(); // rows deleted under an open connection are a change it refuses
        Messages messages;
        clsInstanceActivityStats c;
        c.Initialize(repo.db, *repo.pairs);
        EXPECT_FALSE(c.bindPair(0, {""}));
        EXPECT_EQ(messages.texts(), (std::vector<std::string>{"(clsInstanceActivityStats){getTRAN} Error",
                                                               "(clsInstanceActivityStats){setBAIND_VALUE} Error"}));
        EXPECT_TRUE(boundNames(*repo.db).empty());
    }
}

// ---- OS Statistics -------------------------------------------------------

// The rows of either form, computed from the fixture: form A takes the end
// value of ids 0, 15, 16, 17, 1008, form B of the non-cumulative ones and
// drops names with LOAD; both drop AVG + one character + anything, fallen
// and non-positive values, and order by kind then name.
Rows osStatistics(int pair, bool formA)
{
    struct Item {
        int kind;
        std::string name;
        double total;
    };
    std::vector<Item> items;
    for (const OsStat& o : kOsStat) {
        const std::string name = o.name;
        const double b = *o.v[pair], e = *o.v[pair + 1];
        if ((name.rfind("AVG", 0) == 0 && name.size() >= 4) || e < b || e <= 0)
            continue;
        if (!formA && name.find("LOAD") != std::string::npos)
            continue;
        const bool endValue = formA ? (o.id == 0 || o.id == 15 || o.id == 16 || o.id == 17 || o.id == 1008)
                                    : std::string(o.cumulative) == "NO";
        int kind = 0;
        const std::pair<const char*, int> parts[] = {{"TIME", 1}, {"LOAD", 2}, {"CPU_WAIT", 3}, {"VM_", 4},
                                                     {"PHYSICAL_MEMORY", 5}, {"NUM_CPU", 6}, {"TCP", 7},
                                                     {"GLOBAL", 7}};
        for (auto [part, k] : parts)
            if ((formA ? k < 7 : true) && name.find(part) != std::string::npos)
                kind += k;
        items.push_back({kind, name, endValue ? e : e - b});
    }
    std::sort(items.begin(), items.end(),
              [](const Item& x, const Item& y) { return std::tie(x.kind, x.name) < std::tie(y.kind, y.name); });
    Rows rows;
    for (const Item& i : items)
        rows.push_back({i.name, rounded(i.total, 0)});
    return rows;
}

TEST(clsOSStatistics, FormsByVersion)
{
    Repo repo;
    for (const std::string version : {"9", "10", "11", "", "12"}) {
        const bool formA = version == "9" || version == "10";
        for (int pair = 0; pair < 3; ++pair) {
            SCOPED_TRACE("version '" + version + "', pair " + std::to_string(pair));
            const Rows expected = osStatistics(pair, formA);
            EXPECT_EQ(rowsOf(repo, pair, &clsOSStatistics::getOS_STATISTICS_ALL, "", version), expected);
            EXPECT_EQ(rowsOf(repo, pair, &clsOSStatistics::getOS_STATISTICS_COL, "BUSY_TIME", version),
                      (Rows{*std::find_if(expected.begin(), expected.end(),
                                          [](const Row& r) { return r[0] == "BUSY_TIME"; })}));
        }
    }
    // What the fixture exercises: LOAD by its end value under A (2.55 -> 3),
    // absent under B; 'AVG' alone is listed, 'AVG_BUSY_TIME' is not.
    const Rows a = osStatistics(0, true), b = osStatistics(0, false);
    EXPECT_NE(std::find(a.begin(), a.end(), Row{"LOAD", "3"}), a.end());
    EXPECT_TRUE(std::none_of(b.begin(), b.end(), [](const Row& r) { return r[0] == "LOAD"; }));
    EXPECT_NE(std::find(a.begin(), a.end(), Row{"AVG", "1"}), a.end());
    EXPECT_EQ(a.front()[0], "AVG");
    EXPECT_EQ(b.back()[0], "TCP_SEND_SIZE_MAX");
    // IOWAIT_TIME fell in pair 2: its series row there is empty.
    EXPECT_EQ(rowsOf(repo, 2, &clsOSStatistics::getOS_STATISTICS_COL, "IOWAIT_TIME", "11"), Rows(1, Row(2)));
}

// ---- OS Statistics - detail ------------------------------------------------

// One row per snapshot of the bound range: the previous values are taken
// within the range, so its first row has blank shares. Snapshots 11 and 12
// hold the same busy and idle time: that row's shares are blank instead of
// failing on the division.
TEST(clsOSStatisticsdetail, PivotOverSeveralSnapshots)
{
    Repo repo;
    const Row blanks{"", "", "", "", ""};
    auto shares = [](int s) {
        // growth from snapshot s - 1 to s of busy, idle, user, sys, iowait, cpu wait
        auto d = [s](const char* name) {
            for (const OsStat& o : kOsStat)
                if (std::string(o.name) == name)
                    return *o.v[s] - *o.v[s - 1];
            throw std::logic_error(name);
        };
        const double total = d("BUSY_TIME") + d("IDLE_TIME");
        Row r;
        for (const char* n : {"BUSY_TIME", "USER_TIME", "SYS_TIME", "IOWAIT_TIME", "CPU_WAIT_TIME"})
            r.push_back(total == 0 ? "" : rounded(100 * d(n) / total, 1));
        return r;
    };
    auto row = [&](int s, const char* day, bool first) {
        Row r{std::to_string(10 + s), std::string(day) + std::string(kTimes[s]).substr(10),
              rounded(*kOsStat[8].v[s], 1)};
        const Row p = first ? blanks : shares(s);
        r.insert(r.end(), p.begin(), p.end());
        return r;
    };
    ASSERT_STREQ(kOsStat[8].name, "LOAD");

    clsOSStatisticsdetail c;
    c.Initialize(repo.db, *repo.pairs);
    Messages messages;
    ASSERT_TRUE(c.setBAIND_VALUE("1", "1", "10", "13"));
    ASSERT_TRUE(c.getOS_STATISTICS_DETAIL_ALL(0));
    c.unsetBAIND_VALUE();
    Rows got;
    for (int i = 0; i < c.rownum(); ++i) {
        Row r;
        for (int f = 0; f < 8; ++f)
            r.push_back(c.value(i, 0, f));
        got.push_back(r);
    }
    // 2026-04-01 is a Wednesday.
    EXPECT_EQ(got, (Rows{row(0, "Wed 01", true), row(1, "Wed 01", false), row(2, "Wed 01", false),
                         row(3, "Wed 01", false)}));
    EXPECT_EQ(got[1], (Row{"11", "Wed 01 10:10:00", "2.6", "40", "30", "10", "2", "2"}));
    EXPECT_EQ(got[2][3], "");
    EXPECT_EQ(got[3][6], "-1"); // I/O wait fell
    EXPECT_TRUE(messages.texts().empty());

    // The grid of a pair: its two snapshots; the series: the end row.
    EXPECT_EQ(rowsOf(repo, 0, &clsOSStatisticsdetail::getOS_STATISTICS_DETAIL_ALL),
              (Rows{row(0, "Wed 01", true), row(1, "Wed 01", false)}));
    EXPECT_EQ(rowsOf(repo, 1, &clsOSStatisticsdetail::getOS_STATISTICS_DETAIL_ALL),
              (Rows{row(1, "Wed 01", true), row(2, "Wed 01", false)}));
    for (int pair = 0; pair < 3; ++pair)
        EXPECT_EQ(rowsOf(repo, pair, &clsOSStatisticsdetail::getOS_STATISTICS_DETAIL_COL),
                  Rows{row(pair + 1, "Wed 01", false)}) << pair;
    EXPECT_EQ(rowsOf(repo, 3, &clsOSStatisticsdetail::getOS_STATISTICS_DETAIL_COL), Rows(1, Row(8)));
    EXPECT_TRUE(boundNames(*repo.db).empty());
}

// ---- File and tablespace I/O ------------------------------------------------

struct FileFigures {
    std::string ts, file;
    double reads, readtim, blocks, writes, waits, time;
};

std::vector<FileFigures> fileFigures(int pair)
{
    std::vector<FileFigures> out;
    for (const FileStat& f : kFiles) {
        auto d = [pair](const Series& s) { return *s[pair + 1] - s[pair].value_or(0); };
        if (d(f.phyrds) + d(f.phywrts) <= 0)
            continue;
        out.push_back({f.tsname, f.filename, d(f.phyrds), d(f.readtim), d(f.phyblkrd), d(f.phywrts), d(f.waits),
                       d(f.time)});
    }
    return out;
}

// The file's highest read-time class whose single-block reads grew.
std::string maxClass(bool temp, long long file, int pair)
{
    long long best = -1;
    for (const HistogramRow& h : kHistogram)
        if (h.temp == temp && h.file == file && *h.reads[pair + 1] - h.reads[pair].value_or(0) > 0)
            best = std::max(best, h.millis);
    return best < 0 ? std::string() : std::to_string(best);
}

TEST(clsFileIOStats, FiguresByVersion)
{
    Repo repo;
    for (const std::string version : {"9", "10", "11"}) {
        for (int pair = 0; pair < 3; ++pair) {
            SCOPED_TRACE("version " + version + ", pair " + std::to_string(pair));
            Rows expected;
            for (const FileFigures& f : fileFigures(pair)) {
                const FileStat& src = *std::find_if(kFiles.begin(), kFiles.end(),
                                                    [&](const FileStat& s) { return s.filename == f.file; });
                std::string mrt = version == "9" || (version == "11" && src.temp) ? "" : maxClass(src.temp, src.file, pair);
                expected.push_back({f.ts, f.file, ora(f.reads), per(f.reads, kSeconds[pair], 0),
                                    per(f.readtim * 10, f.reads, 1), mrt, per(f.blocks, f.reads, 1), ora(f.writes),
                                    per(f.writes, kSeconds[pair], 0), ora(f.waits), per(f.time * 10, f.waits, 1)});
            }
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(rowsOf(repo, pair, &clsFileIOStats::getFILE_IO_STATS_ALL, "", version), expected);
        }
    }
    // By hand, pair 0: system01 read 1000 times in 600 s for 1234 cs over
    // 1500 blocks, wrote 500, waited 4 times for 10 cs; its classes 1, 3,
    // 4, 32 and 64 grew.
    EXPECT_EQ(rowsOf(repo, 0, &clsFileIOStats::getFILE_IO_STATS_COL, "/d/system01.dbf", "10"),
              (Rows{{"SYSTEM", "/d/system01.dbf", "1000", "2", "12.3", "64", "1.5", "500", "1", "4", "25"}}));
    // users01 was only written; users02 is new; temp01 has its own histogram
    // on 10 and a blank on 11.
    EXPECT_EQ(rowsOf(repo, 0, &clsFileIOStats::getFILE_IO_STATS_COL, "/d/users01.dbf", "11"),
              (Rows{{"USERS", "/d/users01.dbf", "0", "0", "", "", "", "300", "1", "0", ""}}));
    EXPECT_EQ(rowsOf(repo, 0, &clsFileIOStats::getFILE_IO_STATS_COL, "/d/users02.dbf", "11"),
              (Rows{{"USERS", "/d/users02.dbf", "40", "0", "5", "2", "1", "0", "0", "0", ""}}));
    EXPECT_EQ(rowsOf(repo, 0, &clsFileIOStats::getFILE_IO_STATS_COL, "/d/temp01.dbf", "10")[0][5], "4");
    EXPECT_EQ(rowsOf(repo, 0, &clsFileIOStats::getFILE_IO_STATS_COL, "/d/temp01.dbf", "11")[0][5], "");
    // A file with buffer waits only is not listed; its series row is empty.
    EXPECT_EQ(rowsOf(repo, 0, &clsFileIOStats::getFILE_IO_STATS_COL, "/d/sysaux01.dbf", "11"), Rows(1, Row(11)));
    // Any other version runs nothing: no row in the grid, one empty row in a series.
    Messages messages;
    EXPECT_TRUE(rowsOf(repo, 0, &clsFileIOStats::getFILE_IO_STATS_ALL, "", "12").empty());
    EXPECT_EQ(rowsOf(repo, 0, &clsFileIOStats::getFILE_IO_STATS_COL, "/d/system01.dbf", "12"), Rows(1, Row(11)));
    EXPECT_TRUE(messages.texts().empty());
    EXPECT_TRUE(boundNames(*repo.db).empty());
}

TEST(clsTablespaceIOStats, SumsByTablespaceBusiestFirst)
{
    Repo repo;
    for (int pair = 0; pair < 3; ++pair) {
        SCOPED_TRACE(pair);
        std::map<std::string, FileFigures> byTs;
        for (const FileFigures& f : fileFigures(pair)) {
            FileFigures& t = byTs[f.ts];
            t.reads += f.reads, t.readtim += f.readtim, t.blocks += f.blocks;
            t.writes += f.writes, t.waits += f.waits, t.time += f.time;
        }
        std::vector<std::pair<std::string, FileFigures>> order(byTs.begin(), byTs.end());
        std::stable_sort(order.begin(), order.end(), [](auto& x, auto& y) {
            return x.second.reads + x.second.writes > y.second.reads + y.second.writes;
        });
        Rows expected;
        for (auto& [ts, t] : order)
            expected.push_back({ts, ora(t.reads), per(t.reads, kSeconds[pair], 0),
                                t.reads == 0 ? "0" : rounded(t.readtim / t.reads * 10, 1), per(t.blocks, t.reads, 1),
                                ora(t.writes), per(t.writes, kSeconds[pair], 0), ora(t.waits),
                                t.waits == 0 ? "0" : rounded(t.time / t.waits * 10, 1), ora(t.reads + t.writes)});
        EXPECT_EQ(rowsOf(repo, pair, &clsTablespaceIOStats::getTABLESPACE_IO_STATS_ALL), expected);
    }
    // By hand: USERS is users01 (300 writes, no reads) plus the new users02
    // (40 reads for 20 cs); its waits did not grow, so 0 rather than a blank.
    EXPECT_EQ(rowsOf(repo, 0, &clsTablespaceIOStats::getTABLESPACE_IO_STATS_COL, "USERS"),
              (Rows{{"USERS", "40", "0", "5", "1", "300", "1", "0", "0", "340"}}));
    EXPECT_EQ(rowsOf(repo, 0, &clsTablespaceIOStats::getTABLESPACE_IO_STATS_COL, "SYSAUX"), Rows(1, Row(10)));
    EXPECT_EQ(rowsOf(repo, 1, &clsTablespaceIOStats::getTABLESPACE_IO_STATS_COL, "SYSTEM")[0][2], "");
    EXPECT_TRUE(rowsOf(repo, 2, &clsTablespaceIOStats::getTABLESPACE_IO_STATS_ALL).empty());
}

// ---- File Read Histogram Stats ----------------------------------------------

TEST(clsFileReadHistogramStats, BucketsByVersion)
{
    Repo repo;
    auto expected = [](bool withTemp) {
        Rows rows;
        for (const FileStat& f : kFiles) {
            if (f.temp && !withTemp)
                continue;
            double b[6] = {};
            bool grew = false;
            for (const HistogramRow& h : kHistogram) {
                const double d = *h.reads[1] - h.reads[0].value_or(0);
                if (h.temp != f.temp || h.file != f.file || d <= 0)
                    continue;
                grew = true;
                const long long m = h.millis;
                const int k = m <= 2 ? 0 : m == 4 ? 1 : m == 8 ? 2 : m == 16 ? 3 : m == 32 ? 4 : m > 32 ? 5 : -1;
                if (k >= 0)
                    b[k] += d;
            }
            if (grew)
                rows.push_back({f.tsname, f.filename, ora(b[0]), ora(b[1]), ora(b[2]), ora(b[3]), ora(b[4]),
                                ora(b[5])});
        }
        return sorted(rows);
    };
    EXPECT_EQ(sorted(rowsOf(repo, 0, &clsFileReadHistogramStats::getFILE_READ_HISTOGRAM_STATS_ALL, "", "10")),
              expected(true));
    EXPECT_EQ(sorted(rowsOf(repo, 0, &clsFileReadHistogramStats::getFILE_READ_HISTOGRAM_STATS_ALL, "", "9")),
              expected(true));
    EXPECT_EQ(sorted(rowsOf(repo, 0, &clsFileReadHistogramStats::getFILE_READ_HISTOGRAM_STATS_ALL, "", "11")),
              expected(false));
    // By hand: system01 gained 20 reads at 1 ms, 7 at 4, 1 at 32 and 9 at
    // 64; 2 ms stayed, 8 ms fell (not subtracted), 3 ms counts nowhere.
    EXPECT_EQ(rowsOf(repo, 0, &clsFileReadHistogramStats::getFILE_READ_HISTOGRAM_STATS_COL, "/d/system01.dbf", "11"),
              (Rows{{"SYSTEM", "/d/system01.dbf", "20", "7", "0", "0", "1", "9"}}));
    EXPECT_TRUE(rowsOf(repo, 1, &clsFileReadHistogramStats::getFILE_READ_HISTOGRAM_STATS_ALL, "", "11").empty());
    EXPECT_EQ(rowsOf(repo, 1, &clsFileReadHistogramStats::getFILE_READ_HISTOGRAM_STATS_COL, "/d/system01.dbf", "11"),
              Rows(1, Row(8)));

    // Any other version: the getter's failure, parameters removed.
    Messages messages;
    bool ok = true;
    rowsOf(repo, 0, &clsFileReadHistogramStats::getFILE_READ_HISTOGRAM_STATS_ALL, "", "8", &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{"(clsFileReadHistogramStats){getFILE_READ_HISTOGRAM_STATS_ALL} Error"});
    EXPECT_TRUE(boundNames(*repo.db).empty());
}

// ---- Buffer Pool Statistics ----------------------------------------------------

TEST(clsBufferPoolStatistics, PoolNamesSizesAndHits)
{
    Repo repo;
    // Pair 0, by hand: DEFAULT ("8192 " padded to seven, the trailing blank
    // dropped on the way) gained 200 + 800 gets and 50 reads (hit 95);
    // KEEP is new and never read (no hit); RECYCLE read every block it got.
    EXPECT_EQ(rowsOf(repo, 0, &clsBufferPoolStatistics::getBUFFER_POOL_STATISTICS_ALL),
              (Rows{{"D", "  8192", "95", "1000", "50", "20", "1", "2", "3"},
                    {"16k", "    10K", "", "0", "0", "0", "0", "0", "0"},
                    {"R", "    12M", "0", "10", "10", "0", "0", "0", "0"}}));
    // Pair 2 starts at snapshot 12, where '__db_block_size' says 16384.
    const Rows pair2 = rowsOf(repo, 2, &clsBufferPoolStatistics::getBUFFER_POOL_STATISTICS_ALL);
    ASSERT_EQ(pair2.size(), 3u);
    EXPECT_EQ((Row{pair2[0][0], pair2[1][0], pair2[2][0]}), (Row{"8k", "K", "8k"}));
    // The series follows the shown name, with each pair's own default size.
    EXPECT_EQ(rowsOf(repo, 1, &clsBufferPoolStatistics::getBUFFER_POOL_STATISTICS_COL, "D")[0][0], "D");
    EXPECT_EQ(rowsOf(repo, 2, &clsBufferPoolStatistics::getBUFFER_POOL_STATISTICS_COL, "D"), Rows(1, Row(9)));
    EXPECT_TRUE(boundNames(*repo.db).empty());
}

TEST(clsBufferPoolStatistics, NoBlockSizeFailsEvenAcrossARestart)
{
    Repo repo;
    execSql(repo.fx, "delete from STATS$PARAMETER where SNAP_ID = 13");
    Messages messages;
    bool ok = true;
    rowsOf(repo, 3, &clsBufferPoolStatistics::getBUFFER_POOL_STATISTICS_ALL, "", "11", &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{"(clsBufferPoolStatistics){getBLOCK_SIZE} Error",
                                                           "(clsBufferPoolStatistics){setBAIND_VALUE} Error"}));
    EXPECT_TRUE(boundNames(*repo.db).empty());
}

// ---- Instance Recovery Stats -----------------------------------------------------

TEST(clsInstanceRecoveryStats, BeginAndEndRowsWhateverTheStatus)
{
    Repo repo;
    const Row b10{"B", "0", "12", "100", "2000", "184320", "921600", "", ""};
    const Row e11{"E", "0", "14", "120", "2500", "184320", "921600", "", "5000"};
    Row b11 = e11;
    b11[0] = "B";
    const Row e13{"E", "30", "9", "90", "1800", "184320", "921600", "", ""};
    Row b13 = e13;
    b13[0] = "B";
    EXPECT_EQ(rowsOf(repo, 0, &clsInstanceRecoveryStats::getINSTANCE_RECOVERY_STATS_ALL), (Rows{b10, e11}));
    EXPECT_EQ(rowsOf(repo, 1, &clsInstanceRecoveryStats::getINSTANCE_RECOVERY_STATS_ALL), (Rows{b11}));
    EXPECT_EQ(rowsOf(repo, 2, &clsInstanceRecoveryStats::getINSTANCE_RECOVERY_STATS_ALL), (Rows{e13}));
    // Across the restart: queried and shown like any other pair.
    ASSERT_EQ(repo.pairs->REPORT_STATUS(3), "DB RESTART");
    EXPECT_EQ(rowsOf(repo, 3, &clsInstanceRecoveryStats::getINSTANCE_RECOVERY_STATS_ALL), (Rows{b13}));
    EXPECT_EQ(rowsOf(repo, 3, &clsInstanceRecoveryStats::getINSTANCE_RECOVERY_STATS_COL, "B"), (Rows{b13}));
    EXPECT_EQ(rowsOf(repo, 3, &clsInstanceRecoveryStats::getINSTANCE_RECOVERY_STATS_COL, "E"), Rows(1, Row(9)));
    EXPECT_EQ(rowsOf(repo, 0, &clsInstanceRecoveryStats::getINSTANCE_RECOVERY_STATS_COL, "E"), (Rows{e11}));
}

// ---- IO Stat by Function ------------------------------------------------------------
// The statspack.v1024 texts are worked out by hand from its rules: a 5-wide
// field without decimals, 7 wide with one; megabytes in M until they pass
// 9999; plain counts in K past 9999; a blank for 0 or null.

TEST(clsIOStatbyFunctionsummary, FiguresAndTheIdlePair)
{
    Repo repo;
    // Pair 0 (600 s). Direct Reads: 2048 MB read, 20480 MB written, 2 read
    // and 3 write requests, 12000 waits, 500 of wait time; Buffer Cache
    // Reads: 6000 requests, 50 MB, 600 waits, 7500000 of wait time. DBWR
    // only wrote: not listed.
    EXPECT_EQ(rowsOf(repo, 0, &clsIOStatbyFunctionsummary::getIO_STAT_BY_FUNCTION_SUMMARY_ALL),
              (Rows{{"Direct Reads", " 2048M", "     .0", "    3.4M", "   20G", "     .0", "   34.1M", "   12K", ".1"},
                    {"Buffer Cache Reads", "   50M", "   10.0", "     .1M", "", "", "", "  600", "1.3"}}));
    // Pair 1 has no elapsed time: the rates are null and show blank.
    EXPECT_EQ(rowsOf(repo, 1, &clsIOStatbyFunctionsummary::getIO_STAT_BY_FUNCTION_SUMMARY_ALL),
              (Rows{{"Buffer Cache Reads", "    1M", "", "", "", "", "", "   10", "0"}}));
    EXPECT_EQ(rowsOf(repo, 0, &clsIOStatbyFunctionsummary::getIO_STAT_BY_FUNCTION_SUMMARY_COL, "DBWR"),
              Rows(1, Row(9)));
    EXPECT_TRUE(rowsOf(repo, 2, &clsIOStatbyFunctionsummary::getIO_STAT_BY_FUNCTION_SUMMARY_ALL).empty());
    EXPECT_TRUE(boundNames(*repo.db).empty());
}

TEST(clsIOStatbyFunctiondetail, Figures)
{
    Repo repo;
    EXPECT_EQ(rowsOf(repo, 0, &clsIOStatbyFunctiondetail::getIO_STAT_BY_FUNCTION_DETAIL_ALL),
              (Rows{{"Direct Reads", "    2", "", "", " 2048M", "    3", "", "", "   20G"},
                    {"Buffer Cache Reads", " 6000", "", "   50M", "", "", "", "", ""}}));
    EXPECT_EQ(rowsOf(repo, 1, &clsIOStatbyFunctiondetail::getIO_STAT_BY_FUNCTION_DETAIL_COL, "Buffer Cache Reads"),
              (Rows{{"Buffer Cache Reads", "  100", "", "    1M", "", "", "", "", ""}}));
    EXPECT_EQ(rowsOf(repo, 3, &clsIOStatbyFunctiondetail::getIO_STAT_BY_FUNCTION_DETAIL_COL, "Buffer Cache Reads"),
              Rows(1, Row(9)));
}
