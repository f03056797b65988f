// What the emitter writes where the text is the point: a short value list of
// a column becomes the comparisons it stands for, anything else stays a list,
// evaluated once.
#include "XlateHarness.h"

using namespace xlatetest;

namespace {

TEST(EmitterText, OnlyAColumnTestedAgainstAShortListBecomesComparisons)
{
    struct Case {
        const char* name;
        const char* where; // the condition, on stats$sysstat s
        const char* expected;
    };
    const Case cases[] = {
        {"a column, IN", "s.name in ('a', 'b')", "((\"S\".\"NAME\" = +'a') OR (\"S\".\"NAME\" = +'b'))"},
        {"a column, NOT IN", "s.name not in ('a', 'b')", "((\"S\".\"NAME\" <> +'a') AND (\"S\".\"NAME\" <> +'b'))"},
        {"an unqualified column", "name in ('a', 'b')", "((\"NAME\" = +'a') OR (\"NAME\" = +'b'))"},
        {"a number column, texts read as numbers", "s.value in ('1', '2')",
         "((\"S\".\"VALUE\" = +ora_num('1')) OR (\"S\".\"VALUE\" = +ora_num('2')))"},
        {"a function of a column", "upper(s.name) in ('A', 'B')", "(ora_upper(\"S\".\"NAME\") IN ('A', 'B'))"},
        {"a text column read as a number", "s.name in (1, 2)", "(ora_num(\"S\".\"NAME\") IN (1, 2))"},
        {"a concatenation", "s.name || 'x' in ('ax', 'bx')", "(ora_concat(\"S\".\"NAME\", 'x') IN ('ax', 'bx'))"},
        {"one value", "s.name in ('a')", "(\"S\".\"NAME\" IN ('a'))"},
        {"six values", "s.name in ('a', 'b', 'c', 'd', 'e', 'f')",
         "(\"S\".\"NAME\" IN ('a', 'b', 'c', 'd', 'e', 'f'))"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string sql = oradb::xlate::translate(std::string("select 1 AS x from stats$sysstat s where ") + c.where).sql;
        // The condition, as the WHERE clause's.
        const std::size_t where = sql.find("FROM \"STATS$SYSSTAT\" AS \"S\" WHERE ");
        ASSERT_NE(where, std::string::npos) << sql;
        EXPECT_NE(sql.find(c.expected, where), std::string::npos) << sql;
    }
}

// A select alias in an ORDER BY is a name where the set operation's output
// is read by its names, and its item's expression in a block's own.
TEST(EmitterText, AnAliasTestedAgainstAShortListIsANameOnlyWhereItIsWrittenAsOne)
{
    const std::string order = " order by case when n in ('a', 'b') then 0 else 1 end";
    std::string sql =
        oradb::xlate::translate("select name AS n from stats$sysstat union all select name from stats$sysstat" + order).sql;
    EXPECT_NE(sql.find("ORDER BY CASE WHEN ((\"N\" = +'a') OR (\"N\" = +'b')) THEN 0"), std::string::npos) << sql;
    sql = oradb::xlate::translate("select s.name AS n from stats$sysstat s" + order).sql;
    EXPECT_NE(sql.find("ORDER BY CASE WHEN ((\"S\".\"NAME\") IN ('a', 'b')) THEN 0"), std::string::npos) << sql;
}

} // namespace

namespace {

// A quoted name and a text are written as they are, whatever bytes they
// hold: the column keeps its name, the value its bytes.
TEST(EmitterText, NamesAndTextsAreWrittenAsTheyAre)
{
    for (const std::string& bytes : {std::string("\x01"), std::string("\x02\x06"), std::string("?1")}) {
        SCOPED_TRACE(static_cast<int>(bytes[0]));
        const std::string name = "a" + bytes + "b", text = "x" + bytes + "y";
        const std::string sql = "select '" + text + "' AS \"" + name + "\" from dual";
        const oradb::xlate::Translation& t = oradb::xlate::translate(sql);
        EXPECT_EQ(t.columnNames, std::vector<std::string>{name});
        Db db;
        EXPECT_EQ(joined(db.query(sql)), text + "\n") << t.sql;
        EXPECT_EQ(db.columns(), std::vector<std::string>{name}) << t.sql;
    }
}

} // namespace
