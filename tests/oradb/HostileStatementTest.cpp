#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/oradb/OraDatabase.h"
#include "platform/oradb/OraError.h"
#include "platform/oradb/xlate/Translator.h"
#include "tests/support/FixtureRepository.h"

// Statements built to exhaust the engine (deep nesting, backtracking
// patterns, huge texts, numbers past every range) run through the access API:
// each must end within its time bound, with Oracle's error or Oracle's answer.

namespace {

std::string repeat(const std::string& s, int n)
{
    std::string out;
    out.reserve(s.size() * static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k)
        out += s;
    return out;
}

// The first column of the first row, "<no rows>", or the error message.
std::string firstValue(oradb::OraDatabase& db, const std::string& sql)
{
    try {
        auto rows = db.DbCreateDynaset(sql, oradb::ORADYN_DEFAULT_OPTIONS);
        if (rows->IsEOF())
            return "<no rows>";
        const auto f = rows->fieldAt(0);
        return f.isNull() ? "<null>" : f.value();
    } catch (const oradb::OraError& e) {
        return e.what();
    }
}

const std::string kTooDeep = "ORA-00900: cannot translate a statement nested deeper than 500 levels";

struct Case {
    std::string name;
    std::string sql;
    std::string expected; // the value, or the start of the error message
    int seconds;          // the time bound
};

std::vector<Case> cases()
{
    const auto nested = [](const std::string& open, const std::string& inner, const std::string& close, int n) {
        return repeat(open, n) + inner + repeat(close, n);
    };
    return {
        // Nesting just past the limit, and at the sizes that used to overflow the stack.
        {"parentheses", "select " + nested("(", "1", ")", 501) + " from dual", kTooDeep, 5},
        {"parentheses x20000", "select " + nested("(", "1", ")", 20000) + " from dual", kTooDeep, 5},
        {"unary minus", "select " + repeat("- ", 501) + "1 from dual", kTooDeep, 5},
        {"unary minus x20000", "select " + repeat("- ", 20000) + "1 from dual", kTooDeep, 5},
        {"not", "select 1 from dual where " + repeat("not ", 20000) + "1 = 1", kTooDeep, 5},
        {"case", "select " + nested("case when 1 = 1 then ", "1", " end", 501) + " from dual", kTooDeep, 5},
        {"case x10000", "select " + nested("case when 1 = 1 then ", "1", " end", 10000) + " from dual", kTooDeep, 5},
        {"concatenation chain", "select 'a'" + repeat(" || 'a'", 501) + " from dual", kTooDeep, 5},
        {"concatenation chain x20000", "select 'a'" + repeat(" || 'a'", 20000) + " from dual", kTooDeep, 5},
        {"sum chain", "select 1" + repeat(" + 1", 20000) + " from dual", kTooDeep, 5},
        {"and chain", "select 1 from dual where 1 = 1" + repeat(" and 1 = 1", 20000), kTooDeep, 5},
        {"inline views", "select * from " + nested("(select * from ", "dual", ")", 501), kTooDeep, 5},
        {"inline views x10000", "select * from " + nested("(select * from ", "dual", ")", 10000), kTooDeep, 5},
        {"scalar subqueries", "select " + nested("(select ", "1", " from dual)", 501) + " from dual", kTooDeep, 5},
        {"union chain", "select 1 from dual" + repeat(" union all select 1 from dual", 20000), kTooDeep, 10},
        {"join chain", "select 1 from dual d0" + repeat(" cross join dual", 5000), kTooDeep, 10},
        {"function arguments", "select " + nested("abs(", "1", ")", 501) + " from dual", kTooDeep, 5},
        // Just under the limit the translator takes them; the engine may still
        // refuse (its own parser stops near 100 levels): the time is the point.
        {"scalar subqueries x240", "select " + nested("(select ", "1", " from dual)", 240) + " from dual", "", 5},
        {"inline views x490", "select * from " + nested("(select * from ", "dual", ")", 490), "", 5},
        {"parentheses x490", "select " + nested("(", "1", ")", 490) + " from dual", "", 5},
        {"in subqueries x240", "select 1 from dual where 1 in " + nested("(select 1 + ", "0 from dual where 1 in (select 1 from dual)", " from dual)", 120), "", 5},
        // Real statements nest far less and still run.
        {"parentheses x100", "select " + nested("(", "1", ")", 100) + " from dual", "1", 5},
        {"scalar subqueries x4", "select " + nested("(select 1 + ", "0", " from dual)", 4) + " from dual", "4", 5},
        {"exists of an expression", "select 3 from dual where exists (select 1 + 1 from dual)", "3", 2},
        {"in of an expression", "select 4 from dual where 2 in (select 1 + 1 from dual)", "4", 2},
        {"sum of 80", "select 1" + repeat(" + 1", 79) + " from dual", "80", 5},
        // LIKE: matched without backtracking.
        {"like backtracking", "select 1 from dual where rpad('a', 60, 'a') like '%a%a%a%a%a%a%a%ab'", "<no rows>", 2},
        {"like many %", "select 1 from dual where rpad('a', 60000, 'a') like rpad('%a', 120000, '%a')", "1", 5},
        {"like many % no match",
         "select 1 from dual where rpad('a', 3000, 'a') like rpad('%a', 2000, '%a') || 'b'", "<no rows>", 5},
        {"like escape", "select 1 from dual where 'a%b' like 'a\\%%' escape '\\'", "1", 2},
        // Text stops at 4000 bytes: a pad is cut there, a growing text fails as in Oracle.
        {"lpad 1e19", "select length(lpad('x', 1e19)) from dual", "4000", 2},
        {"lpad 1e8", "select length(lpad('x', 1e8, 'yz')) from dual", "4000", 2},
        {"rpad with a two-byte pad", "select lengthb(rpad('a', 5000, '\u00e9')) from dual", "3999", 2},
        {"replace growing", "select replace(rpad('a', 4000, 'a'), 'a', 'aa') from dual", "ORA-01489", 2},
        {"concatenation growing", "select rpad('a', 3000, 'a') || rpad('b', 3000, 'b') from dual", "ORA-01489", 2},
        {"concatenation at the bound", "select length(rpad('a', 3000, 'a') || rpad('b', 1000, 'b')) from dual", "4000", 2},
        // Numbers past every integer range: Oracle's error, or the value Oracle gives.
        {"round places 1e300", "select round(1.5, 1e300) from dual", "ORA-01426: numeric overflow", 2},
        {"round places 1000", "select round(1.25, 1000) from dual", "1.25", 2},
        {"round places -1000", "select round(1.5, -1000) from dual", "0", 2},
        {"chr 1e300", "select chr(1e300) from dual", "ORA-01426: numeric overflow", 2},
        {"v1024 precision 1e20", "select statspack.v1024(1, 'B', 'B', 1e20, 1024) from dual", "ORA-01426", 2},
        {"rownum 1e19", "select 7 from dual where rownum <= 1e19", "7", 2},
        {"rownum -1e19", "select 7 from dual where rownum <= -1e19", "<no rows>", 2},
        {"substr length int64 max", "select substr('abc', 2, 9223372036854775807) from dual", "bc", 2},
        {"substr position -1e300", "select substr('abc', -1e300) from dual", "<null>", 2},
        {"instr occurrence 1e300", "select instr('abcabc', 'c', 1, 1e300) from dual", "0", 2},
        {"date plus 1e300", "select to_date('2026-01-01', 'YYYY-MM-DD') + 1e300 from dual", "ORA-01841", 2},
        {"date minus 1e7 days", "select to_date('2026-01-01', 'YYYY-MM-DD') - 1e7 from dual", "ORA-01841", 2},
        {"date plus a day", "select to_char(to_date('2026-01-01', 'YYYY-MM-DD') + 1, 'YYYY-MM-DD') from dual",
         "2026-01-02", 2},
    };
}

TEST(HostileStatement, EndsWithinItsBoundWithOraclesAnswer)
{
    fixture::FixtureRepository repo;
    auto db = repo.open();
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        const auto start = std::chrono::steady_clock::now();
        const std::string got = firstValue(*db, c.sql);
        const auto elapsed = std::chrono::steady_clock::now() - start;
        EXPECT_TRUE(got.starts_with(c.expected)) << got.substr(0, 300);
        EXPECT_LT(elapsed, std::chrono::seconds(c.seconds))
            << std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count() << " ms";
    }
}

// A subquery's text used to carry, as the name of its column, the whole text
// of the subquery inside it: the statement grew with the square of its depth.
TEST(HostileStatement, NestedSubqueriesTranslateToATextLinearInTheirDepth)
{
    const auto nestedSelect = [](int n) {
        std::string sql = "select 1 + 0 from dual";
        for (int k = 0; k < n; ++k)
            sql = "select (" + sql + ") + 1 from dual";
        return sql;
    };
    const std::size_t at40 = oradb::xlate::translate(nestedSelect(40)).sql.size();
    const std::size_t at80 = oradb::xlate::translate(nestedSelect(80)).sql.size();
    EXPECT_LT(at80, at40 * 21 / 10) << at40 << " bytes at 40 levels, " << at80 << " at 80";

    // The statement's own column keeps Oracle's name: its expression's text.
    const auto& top = oradb::xlate::translate("select (select 1 + 1 from dual) from dual");
    ASSERT_EQ(top.columnNames.size(), 1u);
    EXPECT_EQ(top.columnNames[0], "(SELECT1+1FROMDUAL)");
    const auto& view = oradb::xlate::translate("select * from (select 1 + 1 from dual)");
    ASSERT_EQ(view.columnNames.size(), 1u);
    EXPECT_EQ(view.columnNames[0], "1+1");
}

} // namespace
