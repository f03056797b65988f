// A view held to a key, joined with items of at most one row, is read first:
// the rows and their order are those of the statement without the pass, and
// an item that may give several rows keeps the join as written.
#include "XlateHarness.h"

#include "tests/support/FixtureRepository.h"

#include <algorithm>
#include <tuple>
#include <vector>

using namespace xlatetest;
using fixture::FixtureRepository;

namespace {

// Snapshots 1 to 3 of instances 1 and 2 of database 7; statistic 'a' grows
// by 10 a snapshot on instance 1 and by 100 on 2, 'b' by 1 on both.
class KeyedViewFirst : public ::testing::Test {
protected:
    FixtureRepository repo;
    Db db{repo.handle()};

    void SetUp() override
    {
        for (long long inst : {1, 2})
            for (long long s = 1; s <= 3; ++s) {
                repo.snapshot(7, static_cast<int>(inst), s, "2026-01-01 0" + std::to_string(s) + ":00:00",
                              "2026-01-01 00:00:00");
                stat(s, inst, 0, "a", s * (inst == 1 ? 10 : 100));
                stat(s, inst, 1, "b", s);
            }
    }
    void stat(long long snap, long long inst, long long number, const std::string& name, long long value)
    {
        repo.insert("STATS$SYSSTAT", {{"SNAP_ID", snap}, {"DBID", 7LL}, {"INSTANCE_NUMBER", inst},
                                      {"STATISTIC#", number}, {"NAME", name}, {"VALUE", value}});
    }
    std::string run(const oradb::xlate::Translation& t, const std::map<std::string, BindValue>& binds)
    {
        try {
            return joined(db.run(t, binds));
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what() << "\n" << t.sql;
            return "error";
        }
    }
};

oradb::xlate::Translation withPass(const std::string& sql, bool on)
{
    oradb::xlate::TranslateOptions options;
    options.keyedViewFirst = on;
    return oradb::xlate::translateWith(sql, options);
}

// The rises of each statistic of each instance over the range, by LAG: a
// history's shape, whose key condition reaches the analytic function. Held
// to a name, one row per instance, instance 1 first.
const std::string kKeyedView =
    " (select name, instance_number, sum(d) AS total from (select name, instance_number,"
    " value - lag(value, 1, 0) over (partition by name, instance_number order by snap_id) AS d"
    " from stats$sysstat where snap_id between :B3 and :B4) group by name, instance_number) v";

// Rows as lines, sorted: where the engine alone chooses the order.
std::string sortedLines(const std::string& rows)
{
    std::vector<std::string> lines;
    std::string line;
    for (char ch : rows) {
        line += ch;
        if (ch == '\n') {
            lines.push_back(line);
            line.clear();
        }
    }
    std::sort(lines.begin(), lines.end());
    std::string out;
    for (const auto& l : lines)
        out += l;
    return out;
}

} // namespace

TEST_F(KeyedViewFirst, RowsAndOrderAreThoseWithoutThePass)
{
    struct Case {
        const char* name;
        std::string sql;
        bool applies;
        // At snapshots 2 to 3, key 'a', on instance 1; where the pass does
        // not apply, as a set (the order is the engine's choice, the same
        // with the pass on and off).
        const char* rows;
    };
    const Case cases[] = {
        {"snapshot row held by its whole key",
         "select st.snap_id, v.instance_number, v.total from stats$snapshot st," + kKeyedView +
             " where st.dbid = :B1 and st.instance_number = :B2 and st.snap_id = :B4 and v.name = :K",
         true, "3|1|30\n3|2|300\n"},
        {"a view of a row held through the snapshot row (the sysstat key by equality with it)",
         "select t.value, v.instance_number, v.total from (select sta.value from stats$snapshot st, stats$sysstat sta"
         " where st.dbid = :B1 and st.instance_number = :B2 and st.snap_id = :B4 and sta.dbid = st.dbid"
         " and sta.instance_number = st.instance_number and sta.snap_id = st.snap_id and sta.name in ('b')) t," +
             kKeyedView + " where v.name = :K",
         true, "3|1|30\n3|2|300\n"},
        {"an aggregate without GROUP BY: one row",
         "select m.top, v.instance_number, v.total from (select max(snap_id) AS top from stats$snapshot) m," +
             kKeyedView + " where v.name = :K",
         true, "3|1|30\n3|2|300\n"},
        {"snapshot rows of both instances: two rows, the join stays as written",
         "select st.instance_number, v.instance_number, v.total from stats$snapshot st," + kKeyedView +
             " where st.dbid = :B1 and st.snap_id = :B4 and v.name = :K",
         false, "1|1|30\n1|2|300\n2|1|30\n2|2|300\n"},
        {"a key column held to two values: two rows",
         "select st.instance_number, v.instance_number, v.total from stats$snapshot st," + kKeyedView +
             " where st.dbid = :B1 and st.instance_number in (1, 2) and st.snap_id = :B4 and v.name = :K",
         false, "1|1|30\n1|2|300\n2|1|30\n2|2|300\n"},
        {"a view of every name and instance (no key): left where it is",
         "select st.snap_id, v.name, v.instance_number, v.total from stats$snapshot st," + kKeyedView +
             " where st.dbid = :B1 and st.instance_number = :B2 and st.snap_id = :B4",
         false, "3|a|1|30\n3|a|2|300\n3|b|1|3\n3|b|2|3\n"},
    };
    const std::map<std::string, BindValue> binds = {
        {"B1", 7.0}, {"B2", 1.0}, {"B3", 2.0}, {"B4", 3.0}, {"K", std::string("a")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto on = withPass(c.sql, true);
        const auto off = withPass(c.sql, false);
        EXPECT_EQ(on.sql != off.sql, c.applies) << on.sql;
        const std::string rows = run(on, binds);
        EXPECT_EQ(c.applies ? rows : sortedLines(rows), c.rows);
        EXPECT_EQ(run(off, binds), rows);
        // Other snapshots, the other instance, a key of no row, a missing snapshot row.
        for (const auto& [b2, b3, b4, key] : {std::tuple{2.0, 1.0, 3.0, "b"}, std::tuple{1.0, 1.0, 2.0, "zz"},
                                              std::tuple{1.0, 2.0, 9.0, "a"}}) {
            const std::map<std::string, BindValue> other = {
                {"B1", 7.0}, {"B2", b2}, {"B3", b3}, {"B4", b4}, {"K", std::string(key)}};
            EXPECT_EQ(run(on, other), run(off, other));
        }
        if (c.applies) {
            // The view is streamed, not stored in a table on every run.
            const std::string plan = db.plan(on);
            EXPECT_NE(plan.find("CO-ROUTINE V"), std::string::npos) << plan;
            EXPECT_EQ(plan.find("MATERIALIZE V"), std::string::npos) << plan;
        }
    }
}
