// Two of Oracle's rules the engine must keep where the values are not
// literals: DECODE takes two NULLs as equal, and TRUNC of a DATE gives the
// midnight that begins its day, before 1970 as after. Each case gives the
// result Oracle gives and why.
#include "XlateHarness.h"

using namespace xlatetest;

namespace {

// Snapshot rows whose thresholds are NULL or not: the values reach DECODE
// from columns and binds, never as the literal NULL.
class NullColumns : public ::testing::Test {
protected:
    Db db;
    void SetUp() override
    {
        db.exec(kSnapshotTable);
        // Snapshot 1: both thresholds NULL; 2: one NULL, one 5; 3: both 5.
        db.exec("INSERT INTO STATS$SNAPSHOT (SNAP_ID, DBID, INSTANCE_NUMBER, SNAP_TIME, STARTUP_TIME, SNAP_LEVEL,"
                " SHARABLE_MEM_TH, VERSION_COUNT_TH) VALUES"
                " (1, 7, 1, 1700000000, 1690000000, 5, NULL, NULL), (2, 7, 1, 1700000060, 1690000000, 5, NULL, 5),"
                " (3, 7, 1, 1700000120, 1690000000, 5, 5, 5)");
    }
};

TEST_F(NullColumns, DecodeTakesTwoNullsAsEqual)
{
    struct Case {
        const char* name;
        const char* expr; // over s (one snapshot row)
        const char* perSnapshot; // the values of snapshots 1, 2 and 3, joined by "/"
        const char* why;
    };
    const Case cases[] = {
        {"column against column", "decode(s.sharable_mem_th, s.version_count_th, 'same', 'differ')", "same/differ/same",
         "in DECODE two NULLs are equal; NULL and 5 are not"},
        {"NULL against a value", "decode(s.sharable_mem_th, 5, 'five', 'other')", "other/other/five",
         "a NULL key matches no value"},
        {"a value against NULL", "decode(s.version_count_th, s.sharable_mem_th, 'same', 'differ')", "same/differ/same",
         "5 does not match a NULL search"},
        {"the second search matches", "decode(s.sharable_mem_th, 1, 'one', s.version_count_th, 'same', 'other')",
         "same/other/same", "searches are tried in order; NULL matches the NULL of the second"},
        {"as texts", "decode(to_char(s.sharable_mem_th), to_char(s.version_count_th), 'same', 'differ')",
         "same/differ/same", "the rule holds whatever the type"},
        {"a number result", "nvl(to_char(decode(s.sharable_mem_th, s.version_count_th, 1)), '-')", "1/-/1",
         "no default: NULL when nothing matches"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string got;
        for (const Row& r : db.query(std::string("select ") + c.expr + " AS v from stats$snapshot s order by s.snap_id"))
            got += (got.empty() ? "" : "/") + r.at(0);
        EXPECT_EQ(got, c.perSnapshot) << c.why << "\n" << db.lastSql();
    }
    // In a condition: the snapshots whose two thresholds agree, NULLs included.
    EXPECT_EQ(db.value("select count(*) from stats$snapshot s"
                       " where decode(s.sharable_mem_th, s.version_count_th, 1, 0) = 1"),
              "2")
        << db.lastSql();
}

TEST(DecodeOfBinds, TwoNullBindsAreEqual)
{
    Db db;
    struct Case {
        BindValue a, b;
        const char* expected;
    };
    const Case cases[] = {
        {std::monostate{}, std::monostate{}, "same"},
        {std::monostate{}, std::string("1"), "differ"},
        {std::string("1"), std::monostate{}, "differ"},
        {std::string("1"), std::string("1"), "same"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(db.value("select decode(:a, :b, 'same', 'differ') from dual", {{"A", c.a}, {"B", c.b}}), c.expected)
            << db.lastSql();
    }
}

// TRUNC of a DATE is the midnight that begins its day: a time before 1970
// (a negative count of seconds) must not round toward 1970 and land on the
// next day.
TEST(TruncOfDate, MidnightOfItsOwnDayBefore1970AsAfter)
{
    Db db;
    struct Case {
        const char* date; // YYYY-MM-DD HH24:MI:SS
        const char* day;  // TRUNC of it, the same form
    };
    const Case cases[] = {
        {"1969-12-31 13:00:00", "1969-12-31 00:00:00"},
        {"1969-12-31 23:59:59", "1969-12-31 00:00:00"},
        {"1969-12-31 00:00:00", "1969-12-31 00:00:00"}, // a midnight is its own day
        {"1969-12-30 00:00:01", "1969-12-30 00:00:00"},
        {"1900-03-01 00:00:01", "1900-03-01 00:00:00"},
        {"1900-02-28 23:59:59", "1900-02-28 00:00:00"}, // 1900 is no leap year
        {"0001-01-01 12:00:00", "0001-01-01 00:00:00"},
        {"1970-01-01 00:00:00", "1970-01-01 00:00:00"},
        {"1970-01-01 00:00:01", "1970-01-01 00:00:00"},
        {"2026-03-01 13:45:00", "2026-03-01 00:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        EXPECT_EQ(db.value(std::string("select to_char(trunc(to_date('") + c.date +
                           "', 'YYYY-MM-DD HH24:MI:SS')), 'YYYY-MM-DD HH24:MI:SS') from dual"),
                  c.day)
            << db.lastSql();
    }
}

// Before the year 1, in days and seconds from the year 1 (the calendar's
// names for such years aside): 1,461,000 days (4,000 Julian years) before
// 0001-01-01 13:00:00 is 13:00 of a day in 4000 BC; its TRUNC lies 13 hours
// before it and whole days before 0001-01-01.
TEST(TruncOfDate, ADateInTheFourthMillenniumBC)
{
    Db db;
    const std::string d = "(to_date('0001-01-01 13:00:00', 'YYYY-MM-DD HH24:MI:SS') - 1461000)";
    EXPECT_EQ(db.value("select (" + d + " - trunc(" + d + ")) * 24 from dual"), "13") << db.lastSql();
    EXPECT_EQ(db.value("select to_date('0001-01-01', 'YYYY-MM-DD') - trunc(" + d + ") from dual"), "1461000")
        << db.lastSql();
}

// In a table, as a DATE column reaches it.
TEST_F(NullColumns, TruncOfADateColumnBefore1970)
{
    // 1969-12-31 13:00:00 and 1969-12-31 00:00:00, in seconds from 1970.
    db.exec("INSERT INTO STATS$SNAPSHOT (SNAP_ID, DBID, INSTANCE_NUMBER, SNAP_TIME, STARTUP_TIME, SNAP_LEVEL)"
            " VALUES (4, 7, 1, -39600, -86400, 5)");
    EXPECT_EQ(db.value("select to_char(trunc(s.snap_time), 'YYYY-MM-DD HH24:MI:SS') from stats$snapshot s"
                       " where s.snap_id = 4"),
              "1969-12-31 00:00:00")
        << db.lastSql();
    EXPECT_EQ(db.value("select count(*) from stats$snapshot s where s.snap_id = 4"
                       " and trunc(s.snap_time) = s.startup_time"),
              "1")
        << db.lastSql();
}

} // namespace
