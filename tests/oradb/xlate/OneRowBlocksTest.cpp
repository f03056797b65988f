// Blocks that yield one row at most, run without temporary b-trees: the
// rows are those of the same text with the rewrite switched off, and the
// interval statement's per-run b-trees are gone.
#include "XlateHarness.h"

#include "tests/support/FixtureRepository.h"

using namespace xlatetest;
using fixture::FixtureRepository;

namespace {

oradb::xlate::Translation translated(const std::string& sql, bool on)
{
    return translatedWith(sql, "oneRowBlocks", on);
}

// One side of an interval in the shape of the section's counters: a
// statistic at the snapshot, and a sum over a list of statistics grouped by
// the snapshot's key and time, joined on the key and held to :B1, :B2 and
// the snapshot bind.
std::string side(const std::string& list, const char* snap, const char* prefix)
{
    return std::string("(select r.snap_time AS ") + prefix + "_time, r.v AS " + prefix + "_v, z.t AS " + prefix + "_t from"
           " (select sta.dbid, sta.instance_number, st.snap_time, sta.snap_id, sta.value AS v"
           "  from stats$snapshot st, stats$sysstat sta where sta.name in ('r')"
           "  and st.dbid = sta.dbid and st.instance_number = sta.instance_number and st.snap_id = sta.snap_id) r,"
           " (select sta.dbid, sta.instance_number, st.snap_time, sta.snap_id, sum(sta.value) AS t"
           "  from stats$snapshot st, stats$sysstat sta where sta.name in (" + list + ")"
           "  and st.dbid = sta.dbid and st.instance_number = sta.instance_number and st.snap_id = sta.snap_id"
           "  group by sta.dbid, sta.instance_number, st.snap_time, sta.snap_id) z"
           " where r.dbid = z.dbid and r.instance_number = z.instance_number and r.snap_id = z.snap_id"
           " and r.dbid = :B1 and r.instance_number = :B2 and r.snap_id = " + snap + ")";
}

std::string interval(const std::string& list)
{
    return "select (b.e_time - a.s_time) * 86400 AS secs, b.e_v - a.s_v AS v, b.e_t - a.s_t AS t, b.e_t AS e_t from "
           + side(list, ":B3", "s") + " a, " + side(list, ":B4", "e") + " b";
}

// Instance 1 of database 7, snapshots 1 to 6, ten minutes apart:
// - 'r' grows by 100 a snapshot;
// - 'c1' < 'c2' < 'c3' are 0.1, 0.2, 0.3 (and so on): added in the key's
//   order they give a total that differs in its last digit from another
//   order, so a list read in the wrong order shows;
// - 'c15', between 'c1' and 'c2', is in no list;
// - snapshot 4 lacks 'c2', snapshot 5 has none of the c's;
// - snapshot 6 has its statistics but no snapshot row.
class OneRowBlocks : public ::testing::Test {
protected:
    FixtureRepository repo;
    Db db{repo.handle()};

    void SetUp() override
    {
        for (long long s = 1; s <= 6; ++s) {
            if (s != 6)
                repo.snapshot(7, 1, s, "2026-01-01 00:" + std::to_string(10 * s) + ":00", "2026-01-01 00:00:00");
            stat(s, "r", 100.0 * s);
            stat(s, "c15", 1000.0);
            if (s == 5)
                continue;
            stat(s, "c1", 0.1 * s);
            if (s != 4)
                stat(s, "c2", 0.2 * s);
            stat(s, "c3", 0.3 * s);
        }
    }
    void stat(long long snap, const std::string& name, double value)
    {
        repo.insert("STATS$SYSSTAT", {{"SNAP_ID", snap}, {"DBID", 7LL}, {"INSTANCE_NUMBER", 1LL},
                                      {"STATISTIC#", 0LL}, {"NAME", name}, {"VALUE", value}});
    }
    static std::map<std::string, BindValue> pair(long long begin, long long end)
    {
        return {{"B1", 7.0}, {"B2", 1.0}, {"B3", double(begin)}, {"B4", double(end)}};
    }
};

} // namespace

// Every pair of snapshots (and a few that are no interval) for lists in and
// out of the key's order, with a duplicate and with values absent: the rows
// and their figures, to the last digit, are those of the text run as written.
TEST_F(OneRowBlocks, RowsAreThoseOfTheTextAsWritten)
{
    const std::string lists[] = {"'c1', 'c2', 'c3'", "'c3', 'c2', 'c1'", "'c2', 'c3', 'c1', 'c2'", "'c3', 'c1'",
                                 "'c2', 'x'"};
    int withRows = 0;
    for (const std::string& list : lists) {
        SCOPED_TRACE(list);
        const auto on = translated(interval(list), true);
        const auto off = translated(interval(list), false);
        ASSERT_NE(on.sql, off.sql) << "not rewritten";
        for (long long b = 1; b <= 6; ++b)
            for (long long e = 1; e <= 6; ++e) {
                SCOPED_TRACE(std::to_string(b) + "-" + std::to_string(e));
                const auto expected = db.run(off, pair(b, e));
                EXPECT_EQ(db.run(on, pair(b, e)), expected);
                withRows += expected.empty() ? 0 : 1;
            }
    }
    EXPECT_GT(withRows, 40);
}

TEST_F(OneRowBlocks, FiguresOfAnInterval)
{
    const auto t = translated(interval("'c3', 'c2', 'c1'"), true);
    // 2-3: 600 s, 'r' +100; the sums added c1, c2, c3 in that order.
    const double sum2 = (0.1 * 2 + 0.2 * 2) + 0.3 * 2, sum3 = (0.1 * 3 + 0.2 * 3) + 0.3 * 3;
    const auto rows = db.run(t, pair(2, 3));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], "600");
    EXPECT_EQ(rows[0][1], "100");
    EXPECT_EQ(rows[0][2], oradb::formatNumber(sum3 - sum2));
    EXPECT_EQ(rows[0][3], oradb::formatNumber(sum3));
    // 3-4: snapshot 4 lacks 'c2'.
    EXPECT_EQ(db.run(t, pair(3, 4))[0][3], oradb::formatNumber(0.1 * 4 + 0.3 * 4));
    // No c at snapshot 5, no snapshot row for 6: no group, no row.
    EXPECT_TRUE(db.run(t, pair(4, 5)).empty());
    EXPECT_TRUE(db.run(t, pair(1, 6)).empty());
}

TEST_F(OneRowBlocks, IntervalRunsWithOneTemporaryTree)
{
    // Each side's grouped list sum and each list copied an index's values: four
    // b-trees a run. The first sum now runs in place, both lists are read
    // from constant rows; the second sum is still computed into one.
    const std::string sql = interval("'c1', 'c2'");
    EXPECT_EQ(db.temporaryTrees(translated(sql, false)), 4);
    EXPECT_EQ(db.temporaryTrees(translated(sql, true)), 1);
    const std::string plan = db.plan(sql);
    EXPECT_EQ(plan.find("AUTOMATIC"), std::string::npos) << plan;
    EXPECT_EQ(plan.find("TEMP B-TREE"), std::string::npos) << plan;
    EXPECT_EQ(plan.find("SCAN STATS$SYSSTAT"), std::string::npos) << plan;
}

TEST(OneRowBlocksRewrite, BlocksOfSeveralRowsKeepTheirText)
{
    // The rewrite changes nothing where a block may yield several rows, or
    // where the list is not the last free column of a primary key.
    const char* const texts[] = {
        // grouped by a column no condition holds
        "select snap_id, sum(value) AS v from stats$sysstat where dbid = :B1 and instance_number = :B2"
        " and name in ('a', 'b') group by snap_id",
        // a key column left free beside the list
        "select sum(value) AS v from stats$sysstat where dbid = :B1 and snap_id = :B3 and name in ('a', 'b')",
        // a list of numbers, and a list on a column outside the key
        "select sum(value) AS v from stats$sysstat where dbid = :B1 and instance_number = :B2 and snap_id = :B3"
        " and statistic# in (1, 2)",
        "select count(*) AS n from stats$snapshot where dbid = :B1 and instance_number = :B2 and snap_id = :B3"
        " and ucomment in ('a', 'b')",
        // a window function, a row limit
        "select sum(value) AS v, rank() over (order by 1) AS r from stats$sysstat where dbid = :B1"
        " and instance_number = :B2 and snap_id = :B3 and name in ('a', 'b') group by dbid, instance_number, snap_id",
        // two views, one of several rows
        "select a.v, b.n from (select sum(value) AS v from stats$sysstat where dbid = :B1) a,"
        " (select name AS n from stats$sysstat where dbid = :B1 and snap_id = :B3) b",
        // an unqualified star would list the columns in another order
        "select * from (select sum(value) AS v from stats$sysstat where dbid = :B1) a,"
        " (select snap_time from stats$snapshot where dbid = :B1 and instance_number = :B2 and snap_id = :B3) b",
        // a WITH block named like a table is no table
        "with stats$snapshot as (select snap_id, dbid, instance_number, snap_time from stats$snapshot)"
        " select a.v, b.snap_time from (select sum(value) AS v from stats$sysstat where dbid = :B1) a,"
        " (select snap_time from stats$snapshot s where s.dbid = :B1 and s.instance_number = :B2 and s.snap_id = :B3) b",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(translated(text, true).sql, translated(text, false).sql);
    }
}
