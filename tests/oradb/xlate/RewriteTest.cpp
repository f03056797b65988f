// Each rewrite on its own: Oracle text in, the rewritten tree or SQL out.
#include "XlateHarness.h"

#include "platform/oradb/OraError.h"
#include "platform/oradb/xlate/SqliteEmitter.h"
#include "tests/support/FixtureRepository.h"

using namespace xlatetest;
using namespace oradb::xlate;

namespace {

// Runs one pass alone on the parsed tree, not the whole rewrite chain, so a test sees only what
// that pass changes; the SQLite text of the result is returned.
std::string sqlAfter(rewrite::Pass pass, const std::string& oracle)
{
    return emitSqlite(*pass(parseQuery(oracle))).sql;
}

TEST(OuterJoinMarks, MarkedPredicatesMoveIntoOnAndOthersStay)
{
    // Only the conjuncts that carry (+) on B's columns describe the join, so they move into ON.
    // "b.value is null" has no mark and stays in WHERE, where it filters after the join. Binds are
    // numbered in the order they appear: :B3 becomes ?1 and :B4 becomes ?2.
    const std::string sql = sqlAfter(rewrite::outerJoinMarks,
                                     "select e.name from stats$sysstat b, stats$sysstat e where b.snap_id(+) = :B3"
                                     " and e.snap_id = :B4 and b.name(+) = e.name and b.value is null");
    EXPECT_EQ(sql,
              "SELECT \"E\".\"NAME\" AS \"NAME\" FROM \"STATS$SYSSTAT\" AS \"E\" LEFT JOIN \"STATS$SYSSTAT\" AS \"B\""
              " ON ((\"B\".\"SNAP_ID\" = ?1) AND (\"B\".\"NAME\" = \"E\".\"NAME\"))"
              " WHERE ((\"E\".\"SNAP_ID\" = ?2) AND (\"B\".\"VALUE\" IS NULL))")
        << treeOf(sql);
}

TEST(OuterJoinMarks, NoMarksNothingChanges)
{
    // There are no (+) marks here, so the pass should give back the plain emission of the same
    // parsed tree.
    const std::string oracle = "select a.x from t a, u b where a.x = b.x";
    // The right side never runs a pass, so it serves as the unchanged baseline.
    EXPECT_EQ(sqlAfter(rewrite::outerJoinMarks, oracle), emitSqlite(*parseQuery(oracle)).sql);
}

TEST(OuterJoinMarks, ChainedOptionalTablesJoinAfterWhatTheyName)
{
    // c depends on b, which depends on a: whatever the FROM order, b joins before c.
    const std::string tree = dumpTree(*rewrite::outerJoinMarks(
        parseQuery("select 1 from t c, t b, t a where c.k(+) = b.k and b.k(+) = a.k")));
    // The dump prints one "table T <alias>" line per table in join order, so a smaller offset
    // means an earlier join.
    const auto posB = tree.find("table T B");
    const auto posC = tree.find("table T C");
    // Without B in the dump the comparison would mean nothing, so the test stops here.
    ASSERT_NE(posB, std::string::npos) << tree;
    EXPECT_LT(posB, posC) << tree;
}

TEST(RownumToLimit, ConjunctBecomesLimitAndOrIsNumberedInTheView)
{
    // Here ROWNUM is a plain conjunct of the outer WHERE, so it can become a LIMIT over the
    // ordered view.
    EXPECT_NE(sqlAfter(rewrite::rownumToLimit, "select x from (select x from t order by x) where rownum <= :N")
                  .find("LIMIT ora_rownum_le(?1)"),
              std::string::npos);
    // In an OR, ROWNUM cannot become a LIMIT without dropping the rows that x is null selects. The
    // view instead numbers its rows and the outer condition reads that number.
    const std::string sql =
        sqlAfter(rewrite::rownumToLimit, "select * from (select x from t order by x desc) where x is null or rownum <= 3");
    // The window keeps the view's order. DESC is written with NULLS FIRST because Oracle places
    // nulls first in a descending sort.
    EXPECT_NE(sql.find("row_number() OVER (ORDER BY \"X\" DESC NULLS FIRST) AS \"ROWNUM$\""), std::string::npos) << sql;
    // The rownum <= 3 condition is kept as a comparison with the helper column, inside the OR.
    EXPECT_NE(sql.find("(\"ROWNUM$\" <= 3)"), std::string::npos) << sql;
    // The outer * does not show the helper column.
    EXPECT_EQ(emitSqlite(*rewrite::rownumToLimit(parseQuery(
                             "select * from (select x from t order by x desc) where x is null or rownum <= 3")))
                  .columnNames,
              (std::vector<std::string>{"X"}));
}

TEST(DropViewOrder, OrderKeptOnlyWhereSomethingReadsIt)
{
    // Each case gives the Oracle text and how many "ORDER BY" the emitted SQL should hold after
    // all rewrites.
    struct Case {
        const char* name;
        const char* oracle;
        // A window's "OVER (ORDER BY" counts too, so each ROWNUM case expects 2: one for the row
        // number and one for the block it limits.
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
        // All passes run here, because whether the view's order survives depends on the whole
        // statement.
        const std::string sql = emitSqlite(*rewrite::rewriteAll(parseQuery(c.oracle))).sql;
        std::size_t count = 0;
        // Each search starts one past the last match, so every occurrence is counted once. For
        // example, "...OVER (ORDER BY x)... ORDER BY ..." gives 2.
        for (std::size_t at = sql.find("ORDER BY"); at != std::string::npos; at = sql.find("ORDER BY", at + 1))
            ++count;
        EXPECT_EQ(count, c.orderBys) << sql;
    }
}

TEST(MinusToExcept, MinusIsExceptWhereverItStands)
{
    // At the top level the set operator is only renamed; both branches are emitted as they are.
    EXPECT_EQ(sqlAfter(rewrite::minusToExcept, "select x from t minus select x from u"),
              "SELECT \"X\" AS \"X\" FROM \"T\" EXCEPT SELECT \"X\" AS \"X\" FROM \"U\"");
    // As a WITH body, a view and a subquery of a condition.
    for (const char* sql : {"with w as (select x from t minus select x from u) select x from w",
                            "select x from (select x from t minus select x from u) v",
                            "select x from t where x in (select x from t minus select x from u)"}) {
        // The same single pass has to reach MINUS nested in a WITH body, a FROM view and an IN
        // subquery.
        const std::string out = sqlAfter(rewrite::minusToExcept, sql);
        EXPECT_NE(out.find(" EXCEPT "), std::string::npos) << out;
        // No MINUS may be left anywhere in the output, not just at the point checked above.
        EXPECT_EQ(out.find("MINUS"), std::string::npos) << out;
    }
}

// Shapes that hand-written SQL may take where a pass's reasoning does not
// hold: each pass checks what its proof leans on and leaves such a statement
// as written. Rows as Oracle gives them, the same with every pass on, with
// each one off, and with all off.
TEST(RewritePreconditions, HandWrittenShapesGiveOraclesRows)
{
    // The repository is declared before db and so is destroyed after it. db borrows its connection
    // and never closes it.
    fixture::FixtureRepository repo;
    // With the borrowing constructor, db's Oracle functions are registered on the repository's own
    // connection.
    Db db(repo.handle());
    // Statement 6 at snapshots 1 to 3: gets 10, 20, 30; executions 1, 2, 3.
    // Statement 8 at snapshots 1 and 2, under two texts that read as the
    // number 5. (Every text subset reads as a number, as the comparisons
    // with numbers below need in Oracle.)
    for (long long s = 1; s <= 3; ++s)
        repo.insert("STATS$SQL_SUMMARY", {{"SNAP_ID", s}, {"DBID", 7LL}, {"INSTANCE_NUMBER", 1LL}, {"TEXT_SUBSET", "1"},
                                          {"OLD_HASH_VALUE", 6LL}, {"HASH_VALUE", 6LL}, {"BUFFER_GETS", 10 * s},
                                          {"EXECUTIONS", s}});
    // Statement 8 gets four rows: texts '5' and '05' at snapshots 1 and 2. These are the rows that
    // tie on key and snapshot in the window case below.
    for (long long s = 1; s <= 2; ++s)
        for (const char* text : {"5", "05"})
            repo.insert("STATS$SQL_SUMMARY", {{"SNAP_ID", s}, {"DBID", 7LL}, {"INSTANCE_NUMBER", 1LL},
                                              {"TEXT_SUBSET", text}, {"OLD_HASH_VALUE", 8LL}, {"HASH_VALUE", 8LL}});
    // Snapshot 10451; statistics whose names read as numbers, two of them
    // the number 5 ('5' and '05'), two the number 1.
    repo.insert("STATS$SNAPSHOT", {{"SNAP_ID", 10451LL}, {"DBID", 7LL}, {"INSTANCE_NUMBER", 1LL},
                                   {"SNAP_TIME", "2026-01-01 00:00:00"}, {"STARTUP_TIME", "2026-01-01 00:00:00"}});
    // Every statistic is written at snapshot 1, DBID 7, instance 1, so the cases tell the rows
    // apart only by NAME and VALUE.
    const auto stat = [&](long long statistic, const char* name, long long value) {
        repo.insert("STATS$SYSSTAT", {{"SNAP_ID", 1LL}, {"DBID", 7LL}, {"INSTANCE_NUMBER", 1LL},
                                      {"STATISTIC#", statistic}, {"NAME", name}, {"VALUE", value}});
    };
    // Read as a number, '10451.0' equals snapshot 10451, which is why the two bind cases return
    // VALUE 100.
    stat(1, "10451.0", 100);
    // '5' and '05' both read as 5, and their values 1 and 2 keep the two groups apart in the "held
    // to a number" case.
    stat(2, "5", 1);
    stat(3, "05", 2);
    stat(4, "7", 4);
    // '1' and '01' read as 1, the instance number, which gives the expected rows "01|16" and
    // "1|8".
    stat(5, "1", 8);
    stat(6, "01", 16);
    // Two parameter names that both read as 5, with values a and b. A key lookup that kept only
    // one row would lose one of them.
    for (const auto& [name, value] : {std::pair{"5", "a"}, std::pair{"05", "b"}})
        repo.insert("STATS$PARAMETER", {{"SNAP_ID", 1LL}, {"DBID", 7LL}, {"INSTANCE_NUMBER", 1LL}, {"NAME", name},
                                        {"VALUE", value}});

    // A default of 0 makes the first snapshot's LAGs 0 and not null. For statement 6 this gives pg
    // 0, 10, 20 and pe 0, 1, 2.
    const std::string lags = "lag(s.buffer_gets, 1, 0) over (order by s.snap_id) AS pg,"
                             " lag(s.executions, 1, 0) over (order by s.snap_id) AS pe";
    // The expected result is in the field oracle: joined rows, or an error message followed by a
    // newline.
    struct Case {
        const char* shape;
        std::string sql;
        std::map<std::string, BindValue> binds;
        // The expected result is compared whole, after sorting its lines when the SQL has no
        // "order by".
        const char* oracle;
    };
    // Each case must give the same rows with every pass on, with each pass off in turn, and with
    // all passes off.
    const Case cases[] = {
        // No ORDER BY: the rows are compared as a set.
        {"two select items of one name beside LAGs of one window",
         "select s.snap_id, 1 AS k, 2 AS k, " + lags + " from stats$sql_summary s where s.old_hash_value = 6",
         {}, "1|1|2|0|0\n2|1|2|10|1\n3|1|2|20|2\n"},
        {"columns of two views with one name beside LAGs of one window",
         "select s.snap_id, v.x, w.x, " + lags +
             " from stats$sql_summary s, (select 'v' AS x from dual) v, (select 'w' AS x from dual) w"
             " where s.old_hash_value = 6",
         {}, "1|v|w|0|0\n2|v|w|10|1\n3|v|w|20|2\n"},
        {"LAGs of a WITH block named like a repository table: it has no rowid",
         "with stats$sql_summary as (select 1 AS snap_id, 10 AS buffer_gets, 1 AS executions from dual union all"
         " select 2, 20, 2 from dual) select s.snap_id, " + lags + " from stats$sql_summary s",
         {}, "1|0|0\n2|10|1\n"},
        {"a LAG of an outer query's column beside a LAG of the table's",
         "select t.k, (select max(pg) from (select lag(k) over (order by s.snap_id) AS pg,"
         " lag(s.executions) over (order by s.snap_id) AS pe from stats$sql_summary s where s.old_hash_value = 6))"
         " AS m from (select 5 AS k from dual) t",
         {}, "5|5\n"},
        {"a text column equal to a number column held to a bind: compared as numbers ('10451.0' is 10451)",
         "select s.snap_id, v.value from (select name, value from stats$sysstat where snap_id = 1) v, stats$snapshot s"
         " where v.name = s.snap_id and s.snap_id = :B1",
         {{"B1", std::string("10451")}}, "10451|100\n"},
        {"the same through a grouped view",
         "select s.snap_id, v.total from (select name, sum(value) AS total from stats$sysstat group by name) v,"
         " stats$snapshot s where v.name = s.snap_id and s.snap_id = :B1 and s.dbid = 7 and s.instance_number = 1",
         {{"B1", std::string("10451")}}, "10451|100\n"},
        {"a text column held to a number: every text that reads as that number is a group of its own",
         "select t.name, sum(t.value) AS v from stats$sysstat t where t.snap_id = 1 and t.dbid = 7"
         " and t.instance_number = 1 and t.name = 5 group by t.name order by 1",
         {}, "05|2\n5|1\n"},
        {"the same held through a number column of a row held by its key",
         "select t.name, sum(t.value) AS v from stats$sysstat t, stats$snapshot st where st.snap_id = 10451"
         " and st.dbid = 7 and st.instance_number = 1 and t.snap_id = 1 and t.dbid = 7 and t.instance_number = 1"
         " and t.name = st.instance_number group by t.name order by 1",
         {}, "01|16\n1|8\n"},
        {"a window partitioned by a text held to a number, under a key sought by snapshot: two partitions",
         "select * from (select snap_id, text_subset, old_hash_value, count(*) over (partition by old_hash_value,"
         " text_subset order by snap_id) AS n from stats$sql_summary where snap_id between :B3 and :B4 and dbid = :B1"
         " and instance_number = :B2 and text_subset = 5) where old_hash_value = :B5 order by 2, 1",
         {{"B1", 7.0}, {"B2", 1.0}, {"B3", 1.0}, {"B4", 2.0}, {"B5", 8.0}}, "1|05|8|1\n2|05|8|2\n1|5|8|1\n2|5|8|2\n"},
        // A text bind read only as a number is bound as one (numberBinds),
        // otherwise converted where it is read: the same number either way.
        {"a text with two signs is no number", "select :K + 0 AS n from dual", {{"K", std::string("+-5")}},
         "ORA-01722: invalid number\n"},
        {"a vertical tab is no blank", "select :K + 0 AS n from dual", {{"K", std::string("\v5")}},
         "ORA-01722: invalid number\n"},
        {"blanks and one sign around a number", "select :K + 0 AS n from dual", {{"K", std::string(" \t+5 ")}}, "5\n"},
        {"17 digits keep their last", "select :K - 12345678901234560 AS n from dual",
         {{"K", std::string("12345678901234567")}}, "7\n"},
        {"19 digits, the most 64 bits hold", "select :K - 9223372036854775000 AS n from dual",
         {{"K", std::string("9223372036854775807")}}, "807\n"},
        {"20 digits: a double, 15 digits shown", "select :K + 0 AS n from dual",
         {{"K", std::string("12345678901234567890")}}, "12345678901234600000\n"},
        {"a text key column held to a number: two rows of the table, not one",
         "select p.value, count(*) AS n from stats$parameter p, stats$snapshot st where p.snap_id = 1 and p.dbid = 7"
         " and p.instance_number = 1 and p.name = 5 and st.snap_id = 10451 and st.dbid = 7 and st.instance_number = 1"
         " group by p.value order by 1",
         {}, "a|1\nb|1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        // translateWith sits outside the try, so a failure to translate is not turned into an
        // expected row; only a failure to run is.
        const auto rows = [&](const oradb::xlate::TranslateOptions& options) {
            const auto t = oradb::xlate::translateWith(c.sql, options);
            try {
                const std::string out = joined(db.run(t, c.binds));
                // The test for "order by" is case-sensitive, which holds here because every case's
                // text is lowercase. Without an ORDER BY the engine chooses the row order, so
                // lines are sorted before comparing.
                return c.sql.find("order by") == std::string::npos ? sortedLines(out) : out;
            } catch (const std::exception& e) {
                // An error becomes its message plus a newline, so it can be compared with an
                // expected text such as "ORA-01722: invalid number\n".
                return std::string(e.what()) + "\n";
            }
        };
        // Default options: every pass as the program runs them.
        EXPECT_EQ(rows({}), c.oracle) << "every pass on";
        // Each entry names one pass and gives options with only that pass off, so a failure points
        // at the pass that changes the rows.
        for (const auto& [name, off] : oradb::xlate::eachSwitchOff())
            EXPECT_EQ(rows(off), c.oracle) << name << " off";
        // The result with all passes off has to match too, so the rows are Oracle's even with no
        // rewrite at all.
        EXPECT_EQ(rows(oradb::xlate::everySwitchOff()), c.oracle) << "every pass off";
    }
}

// Forms whose proof does not hold are left as written.
TEST(RewritePreconditions, RefusedFormsKeepTheirText)
{
    using oradb::xlate::translateWith;
    struct Case {
        const char* why;
        const char* sql;
        // The pass that has to refuse this form.
        oradb::xlate::rewrite::PassName pass;
    };
    const Case cases[] = {
        {"periods of a WITH block named like the undo table: its columns are not the table's DATEs",
         "with stats$undostat as (select snap_time AS begin_time, snap_time + 1 AS end_time from stats$snapshot)"
         " select count(*) from stats$undostat u, stats$snapshot x where u.end_time > x.snap_time"
         " and u.begin_time <= x.snap_time",
         "boundPeriodStart"},
        {"LAGs beside two items of one name",
         "select s.snap_id, 1 AS k, 2 AS k, lag(s.buffer_gets) over (order by s.snap_id) AS pg,"
         " lag(s.executions) over (order by s.snap_id) AS pe from stats$sql_summary s",
         "lagOfRowid"},
        {"a key across a text = number equality",
         "select v.value from (select name, value from stats$sysstat) v, stats$snapshot s"
         " where v.name = s.snap_id and s.snap_id = :B1",
         "pushKeyConditions"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A refused form emits exactly what it emits with its pass switched off.
        EXPECT_EQ(translateWith(c.sql, {}).sql,
                  translateWith(c.sql, oradb::xlate::TranslateOptions().without(c.pass)).sql);
    }
    // The same forms a step away from the refused ones are taken.
    EXPECT_NE(translateWith("select count(*) from stats$undostat u, stats$snapshot x where u.end_time > x.snap_time"
                            " and u.begin_time <= x.snap_time", {})
                  .sql,
              translateWith("select count(*) from stats$undostat u, stats$snapshot x where u.end_time > x.snap_time"
                            " and u.begin_time <= x.snap_time", oradb::xlate::TranslateOptions().without("boundPeriodStart"))
                  .sql);
}

// A * is expanded by name: over a view with two columns of one name it
// would show the first twice, so it is refused, naming the construct; and
// such a column named alone is Oracle's error, not the first of the two.
TEST(StarExpansion, ViewWithTwoColumnsOfOneNameIsRefused)
{
    // An in-memory database of its own with no tables; db closes it when the test ends.
    Db db;
    // The refusal's message names the construct and the column.
    EXPECT_NE(db.error("select * from (select 1 AS k, 2 AS k from dual)").find("* over a view with two columns named K"),
              std::string::npos);
    // A qualified v.* is expanded by name as well, so it is refused in the same way.
    EXPECT_NE(db.error("select v.* from (select 1 AS k, 2 AS k from dual) v").find("two columns named K"),
              std::string::npos);
    // The engine matches names ignoring case: K and "k" are one name to it.
    EXPECT_NE(db.error("select * from (select 1 AS k, 2 AS \"k\" from dual)").find("two columns named k"),
              std::string::npos);
    // With distinct names the * expands to both columns in their order.
    EXPECT_EQ(db.query("select * from (select 1 AS k, 2 AS j from dual)"), (std::vector<Row>{{"1", "2"}}));
    // Named, such a column is Oracle's error.
    for (const char* sql : {"select v.k from (select 1 AS k, 2 AS k from dual) v",
                            "select j from (select 1 AS k, 2 AS k, 3 AS j from dual) where k = 2"})
        EXPECT_EQ(db.error(sql), "ORA-00918: column ambiguously defined") << sql;
}

// Each level of the tree is indented two more spaces. The (+) mark shows after its column, and a
// bind shows by its name.
TEST(TreeDump, OneNodePerLineIndented)
{
    // The comparison is with the parsed tree, before any rewrite, so the outer-join mark still
    // shows.
    EXPECT_EQ(dumpTree(*parseQuery("select a.x(+) from t a where :B1 = 1")),
              "select\n  item \n    Column A.X (+)\nfrom\n  table T A\nwhere\n  Binary =\n    Bind B1\n    Number 1\n");
}

// The type the passes read for a value is the one Oracle gives it: a
// function's by what the function returns, whatever its name.
TEST(ValueTypes, AFunctionIsOfTheTypeOracleReturns)
{
    using oradb::xlate::VType;
    struct Case {
        // Both tables are in FROM so that either alias resolves, whichever one an expression
        // names.
        const char* expr; // over stats$sysstat s (VALUE a NUMBER, NAME a VARCHAR2) and stats$snapshot t
        VType type;
    };
    const Case cases[] = {
        {"ceil(s.value)", VType::Number},
        {"floor(s.value)", VType::Number},
        {"sign(s.value)", VType::Number},
        {"mod(s.value, 7)", VType::Number},
        {"instr(s.name, 'x')", VType::Number},
        {"lengthb(s.name)", VType::Number},
        {"length(s.name)", VType::Number},
        {"abs(s.value)", VType::Number},
        {"count(*)", VType::Number},
        {"sum(s.value)", VType::Number},
        {"round(s.value, 1)", VType::Number},
        {"trunc(t.snap_time)", VType::Date},
        {"to_date(s.name, 'YYYY')", VType::Date},
        {"max(t.snap_time)", VType::Date},
        {"max(s.name)", VType::Text},
        {"to_char(s.value)", VType::Text},
        {"to_char(t.snap_time, 'HH24')", VType::Text},
        {"substr(s.name, 1, 2)", VType::Text},
        {"nvl(s.value, 0)", VType::Number},
        {"nvl(null, s.name)", VType::Text},
        {"decode(s.name, 'a', 1, 2)", VType::Number},
        {"coalesce(null, t.snap_time)", VType::Date},
        {"max(:b)", VType::Unknown},
        {"no_such_function(s.value)", VType::Unknown},
        {"case when s.value > 0 then 1 end", VType::Unknown},
    };
    // A function the passes cannot type, a bare bind inside max, or a CASE all give Unknown
    // instead of a guess.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expr);
        const QueryPtr q = parseQuery(std::string("select ") + c.expr + " AS x from stats$sysstat s, stats$snapshot t");
        // The type of the first select item of the top block, read with an empty third argument.
        const Operand t = rewrite::valueType(*q->block, *q->block->items[0].expr, {});
        EXPECT_EQ(t.type, c.type);
        // None of these expressions is a bind, even max(:b), whose argument is one.
        EXPECT_FALSE(t.isBind);
    }
    // Only a bare bind as the whole item is flagged isBind.
    const QueryPtr q = parseQuery("select :b AS x from dual");
    EXPECT_TRUE(rewrite::valueType(*q->block, *q->block->items[0].expr, {}).isBind);
}

} // namespace
