// RATIO_TO_REPORT(x) OVER () of a plain block, computed from a total
// subquery instead of a window: the same rows and figures as the window.
#include "XlateHarness.h"
#include "platform/oradb/OraError.h"

#include "tests/support/FixtureRepository.h"

using namespace xlatetest;
using fixture::FixtureRepository;

namespace {

const std::map<std::string, BindValue> kPair = {{"B3", 1.0}, {"B4", 2.0}};

// Snapshot 1: a 10, b 20, c NULL, d 0. Snapshot 2: a 40, b 20, c 5, d 0 and
// e 7 (new: no begin row). Other instances hold rows under the same ids.
class RatioToReportTotal : public ::testing::Test {
protected:
    FixtureRepository repo;
    Db db{repo.handle()};

    void SetUp() override
    {
        stat(1, "a", 10LL);
        stat(1, "b", 20LL);
        stat(1, "c", std::monostate{});
        stat(1, "d", 0LL);
        stat(2, "a", 40LL);
        stat(2, "b", 20LL);
        stat(2, "c", 5LL);
        stat(2, "d", 0LL);
        stat(2, "e", 7LL);
        stat(2, "a", 1000LL, 2);
    }
    void stat(long long snap, const std::string& name, const fixture::Value& value, long long instance = 1)
    {
        repo.insert("STATS$SYSSTAT", {{"SNAP_ID", snap}, {"DBID", 7LL}, {"INSTANCE_NUMBER", instance},
                                      {"STATISTIC#", 0LL}, {"NAME", name}, {"VALUE", value}});
    }
    std::string run(const oradb::xlate::Translation& t)
    {
        try {
            return joined(db.run(t, kPair));
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what() << "\n" << t.sql;
            return "error";
        }
    }
};

TEST_F(RatioToReportTotal, SameRowsAsTheWindow)
{
    using oradb::xlate::translateWith;
    struct Case {
        const char* why;
        const char* sql;
        const char* expected; // by hand; empty: only compared with the window
    };
    const Case cases[] = {
        {"plain, the total over the block's rows",
         "select name, ratio_to_report(value) over () from stats$sysstat where snap_id = :B4 and instance_number = 1"
         " order by name",
         "a|.555555555555556\nb|.277777777777778\nc|.0694444444444444\nd|0\ne|.0972222222222222\n"},
        {"deltas over an outer join, inside an expression",
         "select e.name, round(ratio_to_report(e.value - nvl(b.value, 0)) over () * 100, 1) AS pct"
         " from stats$sysstat e, stats$sysstat b where b.snap_id(+) = :B3 and e.snap_id = :B4"
         " and b.instance_number(+) = 1 and e.instance_number = 1 and b.name(+) = e.name order by 1",
         "a|71.4\nb|0\nc|11.9\nd|0\ne|16.7\n"}, // deltas 30, 0, 5, 0, 7 of 42
        {"an outer query keeps one row: the total still counts them all",
         "select * from (select name, ratio_to_report(value) over () AS r from stats$sysstat"
         " where snap_id = :B4 and instance_number = 1) where name = 'a'",
         "a|.555555555555556\n"},
        {"a zero total gives NULL",
         "select name, ratio_to_report(value) over () from stats$sysstat where snap_id = :B4 and name = 'd'",
         "d|<null>\n"},
        {"two ratios over an ANSI outer join",
         "select e.name, ratio_to_report(e.value) over (), ratio_to_report(b.value) over () from stats$sysstat e"
         " left join stats$sysstat b on b.snap_id = :B3 and b.name = e.name and b.instance_number = 1"
         " where e.snap_id = :B4 and e.instance_number = 1 order by 1",
         ""},
        {"a ratio in a view that sorts and is cut by ROWNUM outside",
         "select * from (select name, ratio_to_report(value) over () AS r from stats$sysstat where snap_id = :B4"
         " and instance_number = 1 order by value desc) where rownum <= 2",
         "a|.555555555555556\nb|.277777777777778\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const auto total = translateWith(c.sql, {});
        const auto window = translateWith(c.sql, oradb::xlate::TranslateOptions().without("ratioToReportTotal"));
        EXPECT_EQ(total.sql.find("OVER ()"), std::string::npos) << total.sql;
        EXPECT_NE(window.sql.find("OVER ()"), std::string::npos) << window.sql;
        const std::string rows = run(total);
        EXPECT_EQ(rows, run(window));
        if (*c.expected) {
            EXPECT_EQ(rows, c.expected);
        }
    }
}

// Where the window sees other rows than the block's WHERE clause lets
// through, or the block cannot be copied, the window stays.
TEST_F(RatioToReportTotal, WindowStaysWhereACopyWouldNotSeeItsRows)
{
    using oradb::xlate::translateWith;
    const char* cases[] = {
        "select name, ratio_to_report(sum(value)) over () from stats$sysstat group by name",
        "select name, ratio_to_report(value) over (partition by snap_id) from stats$sysstat",
        "select distinct name, ratio_to_report(value) over () from stats$sysstat",
        "select v.name, ratio_to_report(v.value) over () from (select name, value from stats$sysstat) v",
        "select name, ratio_to_report(value) over () from stats$sysstat"
        " where snap_id = (select max(snap_id) from stats$snapshot)",
    };
    for (const char* sql : cases) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(translateWith(sql, {}).sql,
                  translateWith(sql, oradb::xlate::TranslateOptions().without("ratioToReportTotal")).sql);
    }
    // Beside ROWNUM the window stays, and the block is refused for holding
    // both (the total over a copy would not be cut by the ROWNUM either).
    for (const bool on : {true, false})
        EXPECT_THROW(translateWith("select name, ratio_to_report(value) over () from stats$sysstat where rownum <= 2",
                                   oradb::xlate::TranslateOptions().set("ratioToReportTotal", on)),
                     oradb::OraError)
            << on;
}

} // namespace
