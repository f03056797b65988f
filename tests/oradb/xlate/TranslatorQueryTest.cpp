// End-to-end: Oracle text in, rows out as Oracle returns them.
#include "XlateHarness.h"

using namespace xlatetest;

namespace {

class SnapshotFixture : public ::testing::Test {
protected:
    Db db;
    void SetUp() override
    {
        db.exec(kSnapshotTable);
        // 2023-11-14 22:13:20 and sixty seconds later; a second instance.
        db.exec("INSERT INTO STATS$SNAPSHOT (SNAP_ID, DBID, INSTANCE_NUMBER, SNAP_TIME, STARTUP_TIME, SNAP_LEVEL) VALUES"
                " (1, 7, 1, 1700000000, 1690000000, 5), (2, 7, 1, 1700000060, 1690000000, 7),"
                " (3, 7, 2, 1700000120, 1690000000, 7)");
    }
};

TEST_F(SnapshotFixture, SnapshotListWithBindsDatesAndOracleColumnNames)
{
    const std::string sql =
        "select st.DBID, st.INSTANCE_NUMBER, TO_CHAR(st.SNAP_TIME,'YYYY-MM-DD HH24:MI:SS') AS SNAP_TIME, st.SNAP_ID,"
        " st.SNAP_LEVEL from stats$snapshot st where st.DBID = :B1 and   st.INSTANCE_NUMBER = :B2 "
        "order by st.DBID,st.INSTANCE_NUMBER,st.SNAP_ID ";
    auto rows = db.query(sql, {{"B1", 7.0}, {"B2", std::string("1")}});
    ASSERT_EQ(rows.size(), 2u) << db.lastSql();
    EXPECT_EQ(rows[0], (Row{"7", "1", "2023-11-14 22:13:20", "1", "5"}));
    EXPECT_EQ(rows[1], (Row{"7", "1", "2023-11-14 22:14:20", "2", "7"}));
    EXPECT_EQ(db.columns(), (std::vector<std::string>{"DBID", "INSTANCE_NUMBER", "SNAP_TIME", "SNAP_ID", "SNAP_LEVEL"}));
    // The bind is bound, never written into the text.
    EXPECT_EQ(db.lastSql().find("7"), std::string::npos) << db.lastSql();
}

TEST_F(SnapshotFixture, DateColumnArrivesAsText)
{
    EXPECT_EQ(db.value("select snap_time from stats$snapshot where snap_id = 1"), "2023/11/14 22:13:20");
    EXPECT_EQ(db.columns()[0], "SNAP_TIME");
}

TEST_F(SnapshotFixture, DatesSixtySecondsApartGiveExactlySixty)
{
    // (b - a) is a fraction of a day; Oracle gives exactly 60, so TRUNC keeps 60.
    EXPECT_EQ(db.value("select trunc((e.snap_time - b.snap_time) * 1440 * 60) AS ela from stats$snapshot b, stats$snapshot e"
                       " where b.snap_id = 1 and e.snap_id = 2"),
              "60");
    EXPECT_EQ(db.value("select e.snap_time - b.snap_time from stats$snapshot b, stats$snapshot e"
                       " where b.snap_id = 1 and e.snap_id = 2"),
              ".000694444444444444");
    // Every whole number of seconds up to a day comes back whole.
    db.exec("CREATE TABLE SECONDS (N INTEGER)");
    db.exec("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < 86400) INSERT INTO SECONDS SELECT n FROM s");
    EXPECT_EQ(db.value("select count(*) from stats$snapshot b, seconds s, stats$snapshot e where b.snap_id = 1"
                       " and e.snap_id = 1 and trunc(((e.snap_time + s.n / 86400) - b.snap_time) * 24 * 60 * 60) <> s.n"),
              "0");
}

TEST_F(SnapshotFixture, DateArithmeticAndComparisonsInDays)
{
    // date + n adds days; a DATE minus a DATE is days; dates compare in time order.
    EXPECT_EQ(db.value("select to_char(snap_time + 1 + 1/24, 'YYYY-MM-DD HH24:MI:SS') from stats$snapshot where snap_id = 1"),
              "2023-11-15 23:13:20");
    EXPECT_EQ(db.value("select to_char(snap_time - 0.5, 'Dy DD HH24:MI:SS') from stats$snapshot where snap_id = 1"),
              "Tue 14 10:13:20");
    // The number of days on the left: the DATE is still the one moved.
    EXPECT_EQ(db.value("select to_char(2 + snap_time, 'YYYY-MM-DD HH24:MI:SS') from stats$snapshot where snap_id = 1"),
              "2023-11-16 22:13:20");
    EXPECT_EQ(db.value("select count(*) from stats$snapshot a, stats$snapshot b where a.snap_id = 1"
                       " and b.snap_time > a.snap_time and b.snap_time - a.snap_time <= 1/1440"),
              "1");
    EXPECT_EQ(db.value("select max(snap_time) from stats$snapshot where instance_number = 1"), "2023/11/14 22:14:20");
    // A text against a DATE is read in the default format DD-MON-RR.
    EXPECT_EQ(db.value("select count(*) from stats$snapshot where snap_time > '14-NOV-23'"), "3");
    EXPECT_EQ(db.value("select count(*) from stats$snapshot"
                       " where snap_time between to_date(:btime, 'YYYY-MM-DD HH24:MI:SS') and to_date(:etime, 'YYYY-MM-DD HH24:MI:SS')",
                       {{"BTIME", std::string("2023-11-14 22:13:20")}, {"ETIME", std::string("2023-11-14 22:14:00")}}),
              "1");
}

TEST_F(SnapshotFixture, IntervalStatementUsesThePrimaryKey)
{
    const std::string sql = "select e.snap_level - b.snap_level from stats$snapshot b, stats$snapshot e"
                            " where b.dbid = :B1 and b.instance_number = :B2 and b.snap_id = :B3"
                            " and e.dbid = :B1 and e.instance_number = :B2 and e.snap_id = :B4";
    const std::string plan = db.plan(sql);
    EXPECT_EQ(plan.find("SCAN"), std::string::npos) << plan;
    EXPECT_EQ(db.value(sql, {{"B1", 7.0}, {"B2", 1.0}, {"B3", 1.0}, {"B4", 2.0}}), "2");
}

} // namespace
