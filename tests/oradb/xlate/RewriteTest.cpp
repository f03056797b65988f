// Each rewrite on its own: Oracle text in, the rewritten tree or SQL out.
#include "XlateHarness.h"

#include "platform/oradb/OraError.h"
#include "platform/oradb/xlate/SqliteEmitter.h"

using namespace xlatetest;
using namespace oradb::xlate;

namespace {

std::string sqlAfter(rewrite::Pass pass, const std::string& oracle)
{
    return emitSqlite(*pass(parseQuery(oracle))).sql;
}

TEST(OuterJoinMarks, MarkedPredicatesMoveIntoOnAndOthersStay)
{
    const std::string sql = sqlAfter(rewrite::outerJoinMarks,
                                     "select e.name from stats$sysstat b, stats$sysstat e where b.snap_id(+) = :B3"
                                     " and e.snap_id = :B4 and b.name(+) = e.name and b.value is null");
    EXPECT_EQ(sql,
              "SELECT \"E\".\"NAME\" AS \"NAME\" FROM \"STATS$SYSSTAT\" AS \"E\" LEFT JOIN \"STATS$SYSSTAT\" AS \"B\""
              " ON ((\"B\".\"SNAP_ID\" = ora_num(?1)) AND (\"B\".\"NAME\" = \"E\".\"NAME\"))"
              " WHERE ((\"E\".\"SNAP_ID\" = ora_num(?2)) AND (\"B\".\"VALUE\" IS NULL))")
        << treeOf(sql);
}

TEST(OuterJoinMarks, NoMarksNothingChanges)
{
    const std::string oracle = "select a.x from t a, u b where a.x = b.x";
    EXPECT_EQ(sqlAfter(rewrite::outerJoinMarks, oracle), emitSqlite(*parseQuery(oracle)).sql);
}

TEST(OuterJoinMarks, ChainedOptionalTablesJoinAfterWhatTheyName)
{
    // c depends on b, which depends on a: whatever the FROM order, b joins before c.
    const std::string tree = dumpTree(*rewrite::outerJoinMarks(
        parseQuery("select 1 from t c, t b, t a where c.k(+) = b.k and b.k(+) = a.k")));
    const auto posB = tree.find("table T B");
    const auto posC = tree.find("table T C");
    ASSERT_NE(posB, std::string::npos) << tree;
    EXPECT_LT(posB, posC) << tree;
}

TEST(RownumToLimit, ConjunctBecomesLimitAndOrIsNumberedInTheView)
{
    EXPECT_NE(sqlAfter(rewrite::rownumToLimit, "select x from (select x from t order by x) where rownum <= :N")
                  .find("LIMIT ora_rownum_le(?1)"),
              std::string::npos);
    const std::string sql =
        sqlAfter(rewrite::rownumToLimit, "select * from (select x from t order by x desc) where x is null or rownum <= 3");
    EXPECT_NE(sql.find("row_number() OVER (ORDER BY \"X\" DESC NULLS FIRST) AS \"ROWNUM$\""), std::string::npos) << sql;
    EXPECT_NE(sql.find("(\"ROWNUM$\" <= 3)"), std::string::npos) << sql;
    // The outer * does not show the helper column.
    EXPECT_EQ(emitSqlite(*rewrite::rownumToLimit(parseQuery(
                             "select * from (select x from t order by x desc) where x is null or rownum <= 3")))
                  .columnNames,
              (std::vector<std::string>{"X"}));
}

TEST(DropViewOrder, OrderKeptOnlyWhereSomethingReadsIt)
{
    struct Case {
        const char* name;
        const char* oracle;
        std::size_t orderBys;
    } cases[] = {
        {"joined view: order dropped", "select a.x from (select x from t order by x) a, u where a.x = u.x", 0},
        {"view under ROWNUM: carried by the row number (window and limit block)",
         "select x from (select x from t order by x) where rownum <= 5", 2},
        {"passed through to the statement: kept", "select x from (select x from t order by x)", 1},
        {"outer order replaces it", "select x from (select x from t order by x desc) order by x", 1},
        {"grouped parent: dropped", "select count(*) from (select x from t order by x)", 0},
        {"two levels under ROWNUM: carried by the row number",
         "select * from (select * from (select x from t) order by x) where rownum <= 1", 2},
        {"ROWNUM in OR with an outer order: row number only",
         "select * from (select x from t order by x) where x = 1 or rownum <= 1 order by x desc", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string sql = emitSqlite(*rewrite::rewriteAll(parseQuery(c.oracle))).sql;
        std::size_t count = 0;
        for (std::size_t at = sql.find("ORDER BY"); at != std::string::npos; at = sql.find("ORDER BY", at + 1))
            ++count;
        EXPECT_EQ(count, c.orderBys) << sql;
    }
}

TEST(MinusToExcept, MinusIsExceptWhereverItStands)
{
    EXPECT_EQ(sqlAfter(rewrite::minusToExcept, "select x from t minus select x from u"),
              "SELECT \"X\" AS \"X\" FROM \"T\" EXCEPT SELECT \"X\" AS \"X\" FROM \"U\"");
    // As a WITH body, a view and a subquery of a condition.
    for (const char* sql : {"with w as (select x from t minus select x from u) select x from w",
                            "select x from (select x from t minus select x from u) v",
                            "select x from t where x in (select x from t minus select x from u)"}) {
        const std::string out = sqlAfter(rewrite::minusToExcept, sql);
        EXPECT_NE(out.find(" EXCEPT "), std::string::npos) << out;
        EXPECT_EQ(out.find("MINUS"), std::string::npos) << out;
    }
}

TEST(TreeDump, OneNodePerLineIndented)
{
    EXPECT_EQ(dumpTree(*parseQuery("select a.x(+) from t a where :B1 = 1")),
              "select\n  item \n    Column A.X (+)\nfrom\n  table T A\nwhere\n  Binary =\n    Bind B1\n    Number 1\n");
}

} // namespace
