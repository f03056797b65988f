// Key conditions stated inside inline views: the rows Oracle returns are
// unchanged, and a grouped view reached through a join reads one snapshot.
#include "XlateHarness.h"

#include "platform/oradb/xlate/SqliteEmitter.h"
#include "tests/support/FixtureRepository.h"

using namespace xlatetest;
using fixture::FixtureRepository;

namespace {

std::string joined(const std::vector<Row>& rows)
{
    std::string out;
    for (const Row& r : rows) {
        for (std::size_t i = 0; i < r.size(); ++i)
            out += (i ? "|" : "") + r[i];
        out += "\n";
    }
    return out;
}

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
        {"OR is not an equality: every snapshot stays in the view",
         "select count(*) AS n from (select snap_id, instance_number from stats$sysstat where name = 'a') v"
         " where v.snap_id = :B3 or v.snap_id = :B4",
         "4\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(c.sql, kPair), c.oracle);
    }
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
    const std::string pushed = emitSqlite(*rewrite::pushKeyConditions(parseQuery(
                                              "select v.x from (select t.k AS x from t) v, u where v.x = u.k and u.k = 4")))
                                   .sql;
    EXPECT_NE(pushed.find("(\"T\".\"K\" = 4)"), std::string::npos) << pushed;
}
