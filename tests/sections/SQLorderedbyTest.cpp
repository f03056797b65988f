// The "SQL ordered by" data class on a small repository: three intervals of
// one instance (the second idle, the third across a restart) and statements
// that show the restart rules: one reloaded at a new address, one whose
// counters fell, one first recorded at the end snapshot, ties, a statement
// below 1 per cent and one that did no gets. Every expected figure is worked
// out here from the fixture's numbers, for Oracle 11, 10 and 9.
#include <map>

#include <gtest/gtest.h>

#include "SectionTestSupport.h"
#include "SQLorderedbyFixture.h"
#include "sections/sql/clsSQLorderedby.h"

using namespace sectiontest;
using namespace sectiontest::sqlranking;

namespace {

// What a ranking row shows: the key, executions, gets, gets per execution,
// the instance total and the share.
struct Ranked {
    std::string key, executions, gets, getsPexec, total, share, module;
};

std::vector<Ranked> rank(Repo& repo, const std::string& version, int pair, const std::string& par,
                         bool total = true, Messages* messages = nullptr)
{
    clsSQLorderedby c;
    c.Initialize(repo.db, *repo.pairs, version);
    const auto& p = *repo.pairs;
    EXPECT_TRUE(c.setBAIND_VALUE(p.START_DBID(pair), p.START_INSTANCE_NUMBER(pair), p.START_SNAP_ID(pair),
                                 p.END_SNAP_ID(pair), "0", par, "65"));
    const bool ok = total ? c.getSQL_ORDERED_BY_GETS_TOTAL(pair) : c.getSQL_ORDERED_BY_GETS_EXEC(pair);
    EXPECT_TRUE(ok) << (messages && !messages->texts().empty() ? messages->texts().front() : "");
    if (ok)
        c.unsetBAIND_VALUE();
    using F = clsSQLorderedby;
    std::vector<Ranked> out;
    for (int r = 0; r < c.rownum(); ++r)
        out.push_back({c.column(r, pair, version == "9" ? F::F("HASH_VALUE") : F::F("OLD_HASH_VALUE")),
                       c.column(r, pair, F::F("EXECUTIONS")), c.column(r, pair, F::F("BUFFER_GETS")),
                       c.column(r, pair, F::F("BUFFER_GETS_PEXEC")), c.column(r, pair, F::F("TOTAL_LOGICAL_READS")),
                       c.column(r, pair, F::F("TOTAL_PRE")), c.column(r, pair, F::F("MODULE"))});
    return out;
}

std::vector<std::string> keys(const std::vector<Ranked>& rows)
{
    std::vector<std::string> k;
    for (const Ranked& r : rows)
        k.push_back(r.key);
    return k;
}

} // namespace

// Interval 0 with PAR 1. Oracle 11 sums each statement's increases with the
// restart rules: 200's new cursor counts its whole 300 gets, 300's fallen
// gets count whole (200), 400 counts its first record (700). Oracle 10 and 9
// subtract the start row matched on key, text and address: 200 at its new
// address and 400 have no start row and count whole, while 300's gets went
// 900 -> 200, a share below zero, so it is not listed.
TEST(clsSQLorderedby, GetsRankingOfAnIntervalOnEveryVersion)
{
    const double total = kLogicalReads[1] - kLogicalReads[0]; // 2000
    struct Expect {
        long long key, executions, gets;
        const char* module;
    };
    const std::vector<Expect> v11 = {{400, 7, 700, "App"},
                                     {100, 20 - 10, 400 - 100, "App"},
                                     {200, 3, 300, ""},
                                     {500, 4 - 1, 1300 - 1000, "App"},
                                     {300, 60 - 50, 200, "Batch"}};
    const std::vector<Expect> v10 = {v11[0], v11[1], v11[2], v11[3]};
    for (const std::string version : {"11", "10", "9"}) {
        SCOPED_TRACE(version);
        Repo repo(version);
        Messages messages;
        const auto rows = rank(repo, version, 0, "1", true, &messages);
        const auto& want = version == "11" ? v11 : v10;
        ASSERT_EQ(rows.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(rows[i].key, std::to_string(want[i].key));
            EXPECT_EQ(rows[i].executions, std::to_string(want[i].executions));
            EXPECT_EQ(rows[i].gets, std::to_string(want[i].gets));
            EXPECT_EQ(rows[i].getsPexec, ora(round2(double(want[i].gets) / double(want[i].executions))));
            EXPECT_EQ(rows[i].total, ora(total));
            EXPECT_EQ(rows[i].share, ora(std::round(1000.0 * double(want[i].gets) / total) / 10.0));
            EXPECT_EQ(rows[i].module, want[i].module);
        }
        EXPECT_TRUE(messages.texts().empty());
    }
}

// The EXEC ranking keeps the TOTAL ranking's rows and orders them by gets per
// execution: 400 and 200 have 100 each (tie by key), 100 has 30, 500 has 100.
TEST(clsSQLorderedby, ExecRankingOrdersByTheFigurePerExecution)
{
    for (const std::string version : {"11", "10", "9"}) {
        SCOPED_TRACE(version);
        Repo repo(version);
        const auto rows = rank(repo, version, 0, "1", false);
        // per execution: 400 -> 100, 200 -> 100, 500 -> 100, 100 -> 30, 300 -> 20 (11 only)
        std::vector<std::string> want = {"200", "400", "500", "100"};
        if (version == "11")
            want.push_back("300");
        EXPECT_EQ(keys(rows), want);
    }
}

// PAR 0: 600 (half a per cent) joins. 700 did no gets: Oracle 11 asks for a
// share above PAR (0 > 0 fails), Oracle 10 and 9 for one at least PAR.
TEST(clsSQLorderedby, ShareFilterAtParZero)
{
    for (const std::string version : {"11", "10", "9"}) {
        SCOPED_TRACE(version);
        Repo repo(version);
        const auto rows = rank(repo, version, 0, "0");
        std::vector<std::string> want = version == "11"
                                            ? std::vector<std::string>{"400", "100", "200", "500", "300", "600"}
                                            : std::vector<std::string>{"400", "100", "200", "500", "600", "700"};
        EXPECT_EQ(keys(rows), want);
        EXPECT_EQ(rows[want.size() - (version == "11" ? 1 : 2)].share, ".5");
        if (version != "11") {
            EXPECT_EQ(rows.back().share, "0");
        }
    }
}

// Interval 1: the instance's logical reads did not grow, while statement 100
// did 100 gets. Every version lists it with the total 0 and a blank share;
// the Oracle 10 and 9 statements no longer fail on the division.
TEST(clsSQLorderedby, IdleIntervalShowsABlankShare)
{
    for (const std::string version : {"11", "10", "9"}) {
        SCOPED_TRACE(version);
        Repo repo(version);
        Messages messages;
        const auto rows = rank(repo, version, 1, "1", true, &messages);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].key, "100");
        EXPECT_EQ(rows[0].gets, "100");
        EXPECT_EQ(rows[0].total, "0");
        EXPECT_EQ(rows[0].share, "");
        EXPECT_TRUE(messages.texts().empty());
    }
}

// Interval 2 crosses a restart: one empty row, no statement run; the TIME
// getter appends its empty row too. CPU has no Oracle 9 text: nothing (TOTAL)
// or one empty row (TIME), without reading the status.
TEST(clsSQLorderedby, RestartAndVersionsWithoutAText)
{
    for (const std::string version : {"11", "10", "9"}) {
        SCOPED_TRACE(version);
        Repo repo(version);
        clsSQLorderedby c;
        c.Initialize(repo.db, *repo.pairs, version);
        ASSERT_EQ(repo.pairs->REPORT_STATUS(2), "DB RESTART");
        ASSERT_TRUE(c.setBAIND_VALUE("1", "1", "3", "4", "0", "1", "65"));
        EXPECT_TRUE(c.getSQL_ORDERED_BY_GETS_TOTAL(2));
        EXPECT_TRUE(c.getSQL_ORDERED_BY_READS_TIME(2));
        ASSERT_EQ(c.rownum(), 2);
        for (int f = 0; f < static_cast<int>(std::size(clsSQLorderedby::kRecord)); ++f) {
            EXPECT_EQ(c.stored(0, f), "");
            EXPECT_EQ(c.stored(1, f), "");
        }
        EXPECT_TRUE(c.unsetBAIND_VALUE());
    }
    Repo repo("9");
    clsSQLorderedby c;
    c.Initialize(repo.db, *repo.pairs, "9");
    ASSERT_TRUE(c.setBAIND_VALUE("1", "1", "1", "2", "0", "1", "65"));
    EXPECT_TRUE(c.getSQL_ORDERED_BY_CPU_TOTAL(99)); // no text: the index is not looked at
    EXPECT_EQ(c.rownum(), 0);
    EXPECT_TRUE(c.getSQL_ORDERED_BY_CPU_TIME(99));
    EXPECT_EQ(c.rownum(), 1);
    c.Initialize(repo.db, *repo.pairs, "12");
    EXPECT_TRUE(c.getSQL_ORDERED_BY_GETS_TOTAL(0));
    EXPECT_EQ(c.rownum(), 0);
    EXPECT_TRUE(c.unsetBAIND_VALUE());
}

// A statement's history: one row per interval, the figures of its key alone,
// whatever its share, and an empty row where it did not run.
TEST(clsSQLorderedby, HistoryOfOneStatement)
{
    for (const std::string version : {"11", "10", "9"}) {
        SCOPED_TRACE(version);
        Repo repo(version);
        clsSQLorderedby c;
        c.Initialize(repo.db, *repo.pairs, version);
        const auto& p = *repo.pairs;
        for (int i = 0; i < p.rownum(); ++i) {
            ASSERT_TRUE(c.setBAIND_VALUE(p.START_DBID(i), p.START_INSTANCE_NUMBER(i), p.START_SNAP_ID(i),
                                         p.END_SNAP_ID(i), "600", "0", "0"));
            ASSERT_TRUE(c.getSQL_ORDERED_BY_GETS_TIME(i));
            c.unsetBAIND_VALUE();
        }
        ASSERT_EQ(c.rownum(), 3);
        using F = clsSQLorderedby;
        EXPECT_EQ(c.column(0, 0, F::F("BUFFER_GETS")), "10");
        EXPECT_EQ(c.column(0, 0, F::F("TOTAL_PRE")), ".5");
        EXPECT_EQ(c.column(1, 1, F::F("BUFFER_GETS")), ""); // 600 has no row at snapshot 3
        EXPECT_EQ(c.column(2, 2, F::F("BUFFER_GETS")), ""); // restart
    }
}

// More than 65 statements pass: Oracle 11 returns 65 rows ("<= :TOP_NUM"),
// Oracle 10 and 9 return 64 ("< :TOP_NUM").
TEST(clsSQLorderedby, RowCutOnEachVersion)
{
    for (const std::string version : {"11", "10", "9"}) {
        SCOPED_TRACE(version);
        fixture::FixtureRepository fx;
        fx.snapshot(kDbid, 1, 1, "2026-05-01 10:00:00", "2026-05-01 08:00:00");
        fx.snapshot(kDbid, 1, 2, "2026-05-01 11:00:00", "2026-05-01 08:00:00");
        sysstat(fx, 1, "session logical reads", 0);
        sysstat(fx, 2, "session logical reads", 100000);
        for (long long k = 1; k <= 70; ++k)
            for (long long s = 1; s <= 2; ++s)
                fx.insert("STATS$SQL_SUMMARY",
                          {{"SNAP_ID", s}, {"DBID", kDbid}, {"INSTANCE_NUMBER", 1LL}, {"TEXT_SUBSET", "x"},
                           {"OLD_HASH_VALUE", version == "9" ? fixture::Value{} : fixture::Value{k}},
                           {"HASH_VALUE", k}, {"ADDRESS", "0C"}, {"BUFFER_GETS", s * k},
                           {"EXECUTIONS", s}, {"CPU_TIME", 0LL}, {"ELAPSED_TIME", 0LL}, {"DISK_READS", 0LL},
                           {"USER_IO_WAIT_TIME", 0LL}, {"PARSE_CALLS", 0LL}, {"ROWS_PROCESSED", 0LL},
                           {"SHARABLE_MEM", 0LL}, {"VERSION_COUNT", 1LL}, {"CLUSTER_WAIT_TIME", 0LL}});
        auto db = fx.open();
        auto pairs = loadPairs(db, kDbid, 1);
        clsSQLorderedby c;
        c.Initialize(db, *pairs, version);
        ASSERT_TRUE(c.setBAIND_VALUE("1", "1", "1", "2", "0", "0", "65"));
        ASSERT_TRUE(c.getSQL_ORDERED_BY_GETS_TOTAL(0));
        EXPECT_EQ(c.rownum(), version == "11" ? 65 : 64);
        const int key = version == "9" ? clsSQLorderedby::F("HASH_VALUE") : clsSQLorderedby::F("OLD_HASH_VALUE");
        EXPECT_EQ(c.column(0, 0, key), "70");
        c.unsetBAIND_VALUE();
    }
}

// The shared pool size is the larger of '__shared_pool_size' and
// 'shared_pool_size' as a number: 2G, not the 512M that sorts last as text.
TEST(clsSQLorderedby, SharedPoolSizeIsTheLargerNumber)
{
    for (const std::string version : {"11", "10", "9"}) {
        SCOPED_TRACE(version);
        Repo repo(version);
        for (long long s = 1; s <= 2; ++s) {
            repo.fx.insert("STATS$PARAMETER", {{"SNAP_ID", s}, {"DBID", kDbid}, {"INSTANCE_NUMBER", 1LL},
                                               {"NAME", "__shared_pool_size"}, {"VALUE", "2147483648"}});
            repo.fx.insert("STATS$PARAMETER", {{"SNAP_ID", s}, {"DBID", kDbid}, {"INSTANCE_NUMBER", 1LL},
                                               {"NAME", "shared_pool_size"}, {"VALUE", "536870912"}});
        }
        repo.db = repo.fx.open(); // rows written under an open connection are a change it refuses
        clsSQLorderedby c;
        c.Initialize(repo.db, *repo.pairs, version);
        ASSERT_TRUE(c.setBAIND_VALUE("1", "1", "1", "2", "400", "0", "65"));
        ASSERT_TRUE(c.getSQL_ORDERED_BY_SHARABLE_MEMORY_TIME(0));
        c.unsetBAIND_VALUE();
        using F = clsSQLorderedby;
        EXPECT_EQ(c.column(0, 0, F::F("SHARED_POOL_SIZE")), "2147483648");
        // 4000 bytes of 2 GB: 0.0002 per cent, which rounds to 0.
        EXPECT_EQ(c.column(0, 0, F::F("TOTAL_PRE")), "0");
    }
}

// A getter whose statement fails (its binds are not on the database) removes
// the binds, shows its message and keeps the row a TIME getter appended.
TEST(clsSQLorderedby, FailingStatementShowsTheGettersMessage)
{
    Repo repo("11");
    Messages messages;
    clsSQLorderedby c;
    c.Initialize(repo.db, *repo.pairs, "11");
    EXPECT_FALSE(c.getSQL_ORDERED_BY_CPU_TIME(0));
    EXPECT_EQ(c.rownum(), 1);
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{"(clsSQLorderedby){unsetBAIND_VALUE} Error",
                                                          "(clsSQLorderedby){getSQL_ORDERED_BY_CPU_TIME} Error"}));
    EXPECT_TRUE(boundNames(*repo.db).empty());
}
