// Key conditions stated inside inline views: the rows Oracle returns are
// unchanged, a grouped view reached through a join reads one snapshot, and a
// view held to a key is read before the single rows it is joined with.
#include "XlateHarness.h"

#include "platform/oradb/xlate/SqliteEmitter.h"
#include "tests/support/FixtureRepository.h"

#include <tuple>

using namespace xlatetest;
using fixture::FixtureRepository;

namespace {

// Snapshots 1 to 3 of instances 1 and 2: 'a' grows by 10 a snapshot on
// instance 1 (100 on 2), 'b' by 1; 'c' only at snapshot 3 of instance 1.
class PushKeyConditions : public ::testing::Test {
protected:
    FixtureRepository repo;
    Db db{repo.handle()};

    void SetUp() override
    {
        for (long long inst : {1, 2})
            for (long long s = 1; s <= 3; ++s) {
                repo.snapshot(7, static_cast<int>(inst), s, "2026-01-01 0" + std::to_string(s) + ":00:00",
                              "2026-01-01 00:00:00");
                stat(s, inst, "a", s * (inst == 1 ? 10 : 100));
                stat(s, inst, "b", s);
            }
        stat(3, 1, "c", 5);
    }
    void stat(long long snap, long long inst, const std::string& name, long long value)
    {
        repo.insert("STATS$SYSSTAT", {{"SNAP_ID", snap}, {"DBID", 7LL}, {"INSTANCE_NUMBER", inst},
                                      {"STATISTIC#", 0LL}, {"NAME", name}, {"VALUE", value}});
    }
    std::string runTranslated(const oradb::xlate::Translation& t, const std::map<std::string, BindValue>& binds)
    {
        try {
            return joined(db.run(t, binds));
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what() << "\n" << t.sql;
            return "error";
        }
    }
    std::string run(const std::string& sql, const std::map<std::string, BindValue>& binds)
    {
        try {
            return joined(db.query(sql, binds));
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what() << "\n" << db.lastSql() << "\n" << treeOf(sql);
            return "error";
        }
    }
};

const std::map<std::string, BindValue> kPair = {{"B1", 7.0}, {"B2", 1.0}, {"B3", 2.0}, {"B4", 3.0}};

// A grouped per-snapshot sum joined to the snapshot row, begin and end side.
const char* const kGroupedSides =
    "select b.v - a.v AS d from"
    " (select st.dbid, st.instance_number, st.snap_id, s.v from stats$snapshot st,"
    "   (select dbid, instance_number, snap_id, sum(value) AS v from stats$sysstat group by dbid, instance_number, snap_id) s"
    "  where st.dbid = s.dbid and st.instance_number = s.instance_number and st.snap_id = s.snap_id"
    "  and st.dbid = :B1 and st.instance_number = :B2 and st.snap_id = :B3) a,"
    " (select st.dbid, st.instance_number, st.snap_id, s.v from stats$snapshot st,"
    "   (select dbid, instance_number, snap_id, sum(value) AS v from stats$sysstat group by dbid, instance_number, snap_id) s"
    "  where st.dbid = s.dbid and st.instance_number = s.instance_number and st.snap_id = s.snap_id"
    "  and st.dbid = :B1 and st.instance_number = :B2 and st.snap_id = :B4) b"
    " where a.dbid = b.dbid and a.instance_number = b.instance_number";

oradb::xlate::Translation withKeyedViewFirst(const std::string& sql, bool on)
{
    return oradb::xlate::translateWith(sql, oradb::xlate::TranslateOptions().set("keyedViewFirst", on));
}

// The rises of each statistic of each instance over the range, by LAG: a
// history's shape, whose key condition reaches the analytic function. Held
// to a name, one row per instance, instance 1 first.
const std::string kKeyedView =
    " (select name, instance_number, sum(d) AS total from (select name, instance_number,"
    " value - lag(value, 1, 0) over (partition by name, instance_number order by snap_id) AS d"
    " from stats$sysstat where snap_id between :B3 and :B4) group by name, instance_number) v";

} // namespace

TEST_F(PushKeyConditions, OracleResultsAreUnchanged)
{
    struct Case {
        const char* name;
        const char* sql;
        const char* oracle; // rows as Oracle returns them
    };
    const Case cases[] = {
        {"grouped view reached through the snapshot row: one snapshot's sum each side", kGroupedSides,
         "16\n"}, // (30 + 3 + 5) - (20 + 2)
        {"the constant named before the equality that carries it",
         "select s.v from stats$snapshot st, (select snap_id, instance_number, sum(value) AS v from stats$sysstat"
         " group by snap_id, instance_number) s where st.snap_id = :B4 and st.instance_number = :B2"
         " and st.dbid = :B1 and s.snap_id = st.snap_id and s.instance_number = st.instance_number",
         "38\n"},
        {"transitive equality through a second table",
         "select s.v from stats$snapshot st, (select snap_id, instance_number, sum(value) AS v from stats$sysstat"
         " group by snap_id, instance_number) s where s.snap_id = st.snap_id and s.instance_number = st.instance_number"
         " and st.snap_id = :B4 and st.instance_number = :B2 and st.dbid = :B1",
         "38\n"},
        {"optional view of a LEFT JOIN keeps the rows without a match (no 'c' at the begin snapshot)",
         "select e.name, nvl(v.value, -1) AS bv from stats$sysstat e,"
         " (select snap_id, instance_number, name, value from stats$sysstat) v"
         " where v.snap_id(+) = :B3 and v.instance_number(+) = e.instance_number and v.name(+) = e.name"
         " and e.snap_id = :B4 and e.instance_number = :B2 order by e.name",
         "a|20\nb|2\nc|-1\n"},
        {"analytic view: LAG reads the earlier snapshot, so the condition stays outside",
         "select v.d from (select snap_id, value - lag(value) over (order by snap_id) AS d from stats$sysstat"
         " where name = 'a' and instance_number = 1) v where v.snap_id = :B4",
         "10\n"},
        {"row limit in the view: the first row of the ordered view is cut before the outer filter",
         "select v.snap_id from (select snap_id from stats$sysstat where name = 'b' and instance_number = 1"
         " order by snap_id desc) v where rownum <= 1 and v.snap_id = :B4",
         "3\n"},
        {"aggregate without GROUP BY: the outer condition is on the aggregate, not pushed",
         "select v.m from (select max(snap_id) AS m from stats$sysstat) v where v.m = :B4", "3\n"},
        {"analytic view partitioned by the key: the key goes in, the snapshot stays out (LAG reads snapshot 2)",
         "select v.d from (select instance_number, snap_id, value - lag(value) over (partition by instance_number"
         " order by snap_id) AS d from stats$sysstat where name = 'a') v where v.instance_number = :B2"
         " and v.snap_id = :B4",
         "10\n"},
        {"a second analytic function over every instance's rows: the key stays outside",
         "select v.d, v.n from (select instance_number, snap_id, value - lag(value) over (partition by"
         " instance_number order by snap_id) AS d, count(*) over (order by snap_id) AS n from stats$sysstat"
         " where name = 'a') v where v.instance_number = :B2 and v.snap_id = :B4",
         "10|6\n"},
        {"analytic function partitioned by another column: the key stays outside",
         "select v.n from (select instance_number, snap_id, count(*) over (partition by snap_id) AS n"
         " from stats$sysstat where name = 'a') v where v.instance_number = :B2 and v.snap_id = :B4",
         "2\n"},
        {"unqualified key through unaliased grouped and analytic views",
         "select n, d from (select name AS n, instance_number, sum(d) AS d from (select name, instance_number,"
         " value - lag(value, 1, 0) over (partition by name, instance_number order by snap_id) AS d"
         " from stats$sysstat where snap_id between :B3 and :B4) group by name, instance_number)"
         " where instance_number = :B2 order by n",
         "a|30\nb|3\nc|5\n"},
        {"unqualified key of a join of views: it belongs to the view that selects it",
         "select k, d from (select 1 AS k from dual) x, (select instance_number, sum(value) AS d"
         " from stats$sysstat group by instance_number) y where instance_number = :B2",
         "1|71\n"},
        {"a view that refuses the key (row limit) keeps its join to the held column",
         "select st.snap_id, v.snap_id from stats$snapshot st, (select snap_id, instance_number from stats$sysstat"
         " where name = 'b' and rownum <= 100) v where v.snap_id = st.snap_id and v.instance_number = st.instance_number"
         " and st.snap_id = :B4 and st.instance_number = :B2 and st.dbid = :B1",
         "3|3\n"},
        {"OR is not an equality: every snapshot stays in the view",
         "select count(*) AS n from (select snap_id, instance_number from stats$sysstat where name = 'a') v"
         " where v.snap_id = :B3 or v.snap_id = :B4",
         "4\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(c.sql, kPair), c.oracle);
        EXPECT_EQ(runTranslated(oradb::xlate::translateWith(c.sql, oradb::xlate::TranslateOptions().without("pushKeyConditions")), kPair), c.oracle)
            << "the pass off";
    }
}

TEST_F(PushKeyConditions, GroupedViewHeldToItsKeyIsJoinedWithoutAnIndex)
{
    // Each side's grouped view holds one snapshot once the key is inside it;
    // joining it on the key columns every one of its rows shares would make
    // the engine build an automatic index over it on every run.
    const std::string plan = db.plan(kGroupedSides);
    EXPECT_EQ(plan.find("AUTOMATIC"), std::string::npos) << plan;
    EXPECT_EQ(plan.find("SCAN STATS$SYSSTAT"), std::string::npos) << plan;
    EXPECT_EQ(run(kGroupedSides, kPair), "16\n");
    EXPECT_EQ(run(kGroupedSides, {{"B1", 7.0}, {"B2", 2.0}, {"B3", 1.0}, {"B4", 3.0}}), "202\n"); // 303 - 101
}

TEST_F(PushKeyConditions, OptionalGroupedViewReadsOneSnapshot)
{
    // SQLite carries neither the WHERE's constants nor the ON clause into the
    // optional side of a LEFT JOIN: without the pass the view sums every
    // snapshot of the repository.
    const std::string sql =
        "select st.snap_id, ld.v from stats$snapshot st, (select dbid, instance_number, snap_id, sum(value) AS v"
        " from stats$sysstat group by dbid, instance_number, snap_id) ld where st.dbid = ld.dbid(+)"
        " and st.instance_number = ld.instance_number(+) and st.snap_id = ld.snap_id(+) and st.dbid = :B1"
        " and st.instance_number = :B2 and st.snap_id = :B3";
    for (const std::string& text :
         {sql, std::string("select st.snap_id, ld.v from stats$snapshot st, (select dbid, instance_number, snap_id, sum(value) AS v"
                           " from stats$sysstat group by dbid, instance_number, snap_id) ld where st.dbid = :B1"
                           " and st.instance_number = :B2 and st.snap_id = :B3 and st.dbid = ld.dbid(+)"
                           " and st.instance_number = ld.instance_number(+) and st.snap_id = ld.snap_id(+)")}) {
        const std::string p = db.plan(text);
        EXPECT_EQ(p.find("SCAN STATS$SYSSTAT"), std::string::npos) << p;
    }
    const std::string plan = db.plan(sql);
    EXPECT_EQ(plan.find("SCAN STATS$SYSSTAT"), std::string::npos) << plan;
    EXPECT_NE(plan.find("SEARCH STATS$SYSSTAT USING PRIMARY KEY (SNAP_ID=?"), std::string::npos) << plan;
    EXPECT_EQ(run(sql, kPair), "2|22\n");
}

// A view held to a key and joined with items of at most one row is read
// first (rewrite/KeyedViewFirst.cpp): the rows and their order are those of
// the statement without that pass, and an item that may give several rows
// keeps the join as written.
TEST_F(PushKeyConditions, KeyedViewIsReadBeforeSingleRows)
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
        {"a WITH block named like the snapshot table: its two rows keep the join as written",
         "with stats$snapshot as (select dbid, instance_number, snap_id from stats$sysstat where instance_number = 1"
         " and name in ('a', 'b')) select st.snap_id, v.instance_number, v.total from stats$snapshot st," +
             kKeyedView + " where st.dbid = :B1 and st.instance_number = :B2 and st.snap_id = :B4 and v.name = :K",
         false, "3|1|30\n3|1|30\n3|2|300\n3|2|300\n"},
        {"a view of every name and instance (no key): left where it is",
         "select st.snap_id, v.name, v.instance_number, v.total from stats$snapshot st," + kKeyedView +
             " where st.dbid = :B1 and st.instance_number = :B2 and st.snap_id = :B4",
         false, "3|a|1|30\n3|a|2|300\n3|b|1|3\n3|b|2|3\n3|c|1|5\n"},
    };
    const std::map<std::string, BindValue> binds = {
        {"B1", 7.0}, {"B2", 1.0}, {"B3", 2.0}, {"B4", 3.0}, {"K", std::string("a")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto on = withKeyedViewFirst(c.sql, true);
        const auto off = withKeyedViewFirst(c.sql, false);
        EXPECT_EQ(on.sql != off.sql, c.applies) << on.sql;
        const std::string rows = runTranslated(on, binds);
        EXPECT_EQ(c.applies ? rows : sortedLines(rows), c.rows);
        EXPECT_EQ(runTranslated(off, binds), rows);
        // Other snapshots, the other instance, a key of no row, a missing snapshot row.
        for (const auto& [b2, b3, b4, key] : {std::tuple{2.0, 1.0, 3.0, "b"}, std::tuple{1.0, 1.0, 2.0, "zz"},
                                              std::tuple{1.0, 2.0, 9.0, "a"}}) {
            const std::map<std::string, BindValue> other = {
                {"B1", 7.0}, {"B2", b2}, {"B3", b3}, {"B4", b4}, {"K", std::string(key)}};
            EXPECT_EQ(runTranslated(on, other), runTranslated(off, other));
        }
        if (c.applies) {
            // The view is streamed, not stored in a table on every run.
            const std::string plan = db.plan(on);
            EXPECT_NE(plan.find("CO-ROUTINE V"), std::string::npos) << plan;
            EXPECT_EQ(plan.find("MATERIALIZE V"), std::string::npos) << plan;
        }
    }
}

TEST(PushKeyConditionsRewrite, NothingToPushNothingChanges)
{
    using namespace oradb::xlate;
    for (const char* oracle : {"select a.x from t a, u b where a.x = b.x",
                               "select v.x from (select x from t) v where v.x > :B1",
                               "select v.x from (select x from t) v, u where v.x = u.x"}) {
        SCOPED_TRACE(oracle);
        EXPECT_EQ(emitSqlite(*rewrite::pushKeyConditions(parseQuery(oracle))).sql,
                  emitSqlite(*parseQuery(oracle)).sql);
    }
}

// Forms whose key must stay where it is written: the text is the one the
// statement gives without the pass.
TEST(PushKeyConditionsRewrite, RefusedFormsKeepTheirText)
{
    using namespace oradb::xlate;
    struct Case {
        const char* why;
        const char* sql;
    };
    const Case cases[] = {
        {"window without PARTITION BY", "select v.x from (select x, lag(y) over (order by z) AS p from t) v where v.x = :B1"},
        {"one of two windows not partitioned by the key",
         "select v.x from (select x, lag(y) over (partition by x order by z) AS p,"
         " sum(y) over (partition by z) AS s from t) v where v.x = :B1"},
        {"key in an expression of the partition, not the column itself",
         "select v.x from (select x, lag(y) over (partition by x + 0 order by z) AS p from t) v where v.x = :B1"},
        {"grouped view, key not grouped", "select v.x from (select max(x) AS x, z from t group by z) v where v.x = :B1"},
        {"aggregate without GROUP BY", "select v.x from (select count(*) AS x from t) v where v.x = :B1"},
        {"ROWNUM in the view", "select v.x from (select x from t where rownum <= 3) v where v.x = :B1"},
        {"UNION view", "select v.x from (select x from t union select x from u) v where v.x = :B1"},
        {"unqualified column beside a table (its columns are not known here)",
         "select x from (select x from t) v, u where x = :B1"},
        {"unqualified column that two views select", "select v.y from (select x, y from t) v, (select x from u) w where x = :B1"},
        {"unqualified column of a view with *", "select y from (select x, y from t) v, (select * from u) w where x = :B1"},
        {"unqualified column selected by no view: it belongs to an outer query",
         "select v.y from (select y from t) v where x = :B1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(translateWith(c.sql, {}).sql, translateWith(c.sql, oradb::xlate::TranslateOptions().without("pushKeyConditions")).sql);
    }
}

// The key of a statement history reaches the table under three levels of
// unaliased views (the keep filter, the grouped sums, the analytic window),
// by way of a view joined to another.
TEST(PushKeyConditionsRewrite, KeyTravelsDownToTheTable)
{
    using namespace oradb::xlate;
    const char* sql =
        "select * from (select * from (select k, d from (select 1 AS t from dual) AA,"
        " (select k, d from (select k, sum(d) AS d from (select k, y - lag(y, 1, 0) over"
        " (partition by k, w order by z) AS d, lag(z) over (partition by w, k order by z) AS pz from t where z > 0)"
        " group by k) where d > 0 or d is null) BB) CC where CC.k = :B5)";
    const std::string plain = emitSqlite(*parseQuery(sql)).sql;
    const std::string pushed = emitSqlite(*rewrite::pushKeyConditions(parseQuery(sql))).sql;
    auto count = [](const std::string& text, const std::string& what) {
        int n = 0;
        for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    };
    // Once as written in the plain text; then in CC, BB, the grouped view and
    // the window's select, each once.
    EXPECT_EQ(count(plain, "= ?"), 1) << plain;
    EXPECT_EQ(count(pushed, "= ?"), 5) << pushed;
    // Beside the window it is weighed as filtering little, so that an index
    // on the key alone does not win over the rest of the view's conditions.
    EXPECT_NE(pushed.find("FROM \"T\" WHERE ((\"Z\" > 0) AND likelihood((\"K\" = ?1), 0.5))"), std::string::npos)
        << pushed;
}

TEST(PushKeyConditionsRewrite, ConditionIsStatedInsideTheViewOnce)
{
    using namespace oradb::xlate;
    const std::string sql = emitSqlite(*rewrite::pushKeyConditions(parseQuery(
                                           "select v.x from (select t.k AS x from t where t.k = :B1) v, u"
                                           " where v.x = u.k and u.k = :B1 and u.j = 2")))
                                .sql;
    // Already stated in the view: not added a second time.
    const auto first = sql.find("\"T\".\"K\" =");
    ASSERT_NE(first, std::string::npos) << sql;
    EXPECT_EQ(sql.find("\"T\".\"K\" =", first + 1), std::string::npos) << sql;
    // Through an equality of two NUMBER columns; not through one of a
    // number and a text, which compares the text as a number.
    const std::string pushed = emitSqlite(*rewrite::pushKeyConditions(parseQuery(
                                              "select v.x from (select t.snap_id AS x from stats$sysstat t) v,"
                                              " stats$snapshot u where v.x = u.snap_id and u.snap_id = 4")))
                                   .sql;
    EXPECT_NE(pushed.find("(\"T\".\"SNAP_ID\" = 4)"), std::string::npos) << pushed;
    const std::string mixed = "select v.x from (select t.name AS x from stats$sysstat t) v,"
                              " stats$snapshot u where v.x = u.snap_id and u.snap_id = 4";
    EXPECT_EQ(emitSqlite(*rewrite::pushKeyConditions(parseQuery(mixed))).sql, emitSqlite(*parseQuery(mixed)).sql);
}
