// Single values computed by Oracle expressions, each with Oracle's result and why.
#include "XlateHarness.h"

#include "platform/oradb/xlate/OracleFunctions.h"

#include <algorithm>
#include <cctype>

using namespace xlatetest;

namespace {

// One row of kValues: name labels the row in SCOPED_TRACE, sql is run through db.value, and the
// value's text must equal expected exactly; why is only printed when a row fails, so it may be
// empty.
struct ValueCase {
    const char* name;
    const char* sql; // one value, from dual
    const char* expected;
    const char* why;
};

// The rows serve two tests: ValuesAsOracleGivesThem runs each statement, and
// EveryRegisteredOracleFunctionHasACase searches the same SQL texts for a call of each registry
// function. A row added here therefore also counts as coverage for every function its statement
// calls. Expected texts are Oracle's number text: no leading zero (".5") and 15 significant digits
// ("33.3333333333333").
const ValueCase kValues[] = {
    // Division and numbers
    {"exact division", "select 100*1/3 from dual", "33.3333333333333", "/ is exact, 15 significant digits shown"},
    {"half", "select 7/2 from dual", "3.5", "no integer division"},
    {"fraction text", "select 1/2 from dual", ".5", "no leading zero"},
    {"negative fraction", "select -1/4 from dual", "-.25", "no leading zero"},
    {"minus zero", "select -0 * 5 from dual", "0", "never -0"},
    {"round half away", "select round(2.5) from dual", "3", "half away from zero"},
    {"round negative half", "select round(-2.5) from dual", "-3", "half away from zero"},
    {"round decimal digits", "select round(1.005, 2) from dual", "1.01", "Oracle rounds the decimal 1.005"},
    {"round to tens", "select round(1234.5, -1) from dual", "1230", "negative places"},
    {"trunc", "select trunc(-7.89, 1) from dual", "-7.8", "toward zero"},
    {"round carries into a new digit", "select round(9.995, 2) from dual", "10", "9.99|5 carries through"},
    {"round carries past the point", "select round(-99999.5) from dual", "-100000", ""},
    {"round to a power above the value", "select round(49999, -5) || '/' || round(50000, -5) from dual", "0/100000", ""},
    {"round of a number in text", "select round('33.3333333333333', 1) from dual", "33.3", ""},
    {"round of a tiny fraction", "select round(0.000123456, 5) from dual", ".00012", ""},
    {"trunc whole", "select trunc(1234 / 1000) from dual", "1", "used to build 'K' texts"},
    {"sign", "select sign(-3) + sign(0) * 10 + sign(2) * 100 from dual", "99", "-1, 0, 1"},
    {"ceil", "select ceil(1.2) from dual", "2", ""},
    {"floor", "select floor(-1.2) from dual", "-2", "toward minus infinity"},
    {"abs", "select abs(-2.5) from dual", "2.5", ""},
    {"power", "select power(2, 10) from dual", "1024", ""},
    {"mod", "select mod(7, 3) * 10 + mod(7, 0) from dual", "17", "MOD(m, 0) is m"},
    {"mod negative", "select mod(-7, 3) from dual", "-1", "sign of m"},
    {"sqrt", "select sqrt(16) from dual", "4", ""},
    {"greatest", "select greatest(3, 9, 4) from dual", "9", ""},
    {"least", "select least(3, 9, 4) from dual", "3", ""},
    {"greatest with null", "select greatest(3, null) from dual", kNull.c_str(), "any NULL gives NULL"},
    {"text arithmetic", "select '12' + 1 from dual", "13", "text converted to number"},
    {"to_number", "select to_number('  1.50 ') from dual", "1.5", ""},
    {"to_date", "select to_char(to_date('2026-03-01 13:45', 'YYYY-MM-DD HH24:MI'), 'DD/MM/YYYY HH24:MI') from dual",
     "01/03/2026 13:45", ""},
    // 5 March 2007, 15:04:05: an hour past noon shows as 15, not 03.
    {"to_char of a date without a mask", "select to_char(to_date('2007-03-05 15:04:05', 'YYYY-MM-DD HH24:MI:SS')) from dual",
     "05-MAR-07", "the session's NLS_DATE_FORMAT, DD-MON-RR"},
    {"a date made text implicitly", "select 'on ' || to_date('2007-03-05 15:04:05', 'YYYY-MM-DD HH24:MI:SS') from dual",
     "on 05-MAR-07", "DD-MON-RR as well"},
    {"to_char of an afternoon date in HH24",
     "select to_char(to_date('2007-03-05 15:04:05', 'YYYY-MM-DD HH24:MI:SS'), 'HH24:MI:SS') from dual", "15:04:05",
     "HH24 is the hour of the day"},
    // NULL rules
    {"empty string is null", "select nvl('', 'x') from dual", "x", "'' is NULL"},
    {"concat null", "select 'a' || null || 'b' from dual", "ab", "|| ignores NULL"},
    {"concat all null", "select nvl(null || '', 'none') from dual", "none", "empty result is NULL"},
    {"concat number", "select 'v=' || 0.5 || '/' || 100*1/3 from dual", "v=.5/33.3333333333333", "Oracle's number text"},
    {"nvl number", "select nvl(null, 5) + 1 from dual", "6", ""},
    {"nvl text typed by first", "select nvl(to_char(null), 0) from dual", "0", ""},
    // DECODE
    {"decode match", "select decode(2, 1, 'one', 2, 'two', 'many') from dual", "two", ""},
    {"decode null matches null", "select decode(null, null, 'null', 'other') from dual", "null", "NULL matches NULL"},
    {"decode no default", "select nvl(decode(3, 1, 'one'), 'nothing') from dual", "nothing", "no default is NULL"},
    {"decode text result", "select decode(1, 0, ' ', 100*1/3) from dual", "33.3333333333333", "number returned as text"},
    {"decode text result sorted as text", "select decode(1, 0, ' ', 0.5) || '' from dual", ".5", ""},
    {"decode lazy", "select decode(0, 0, ' ', 1/0) from dual", "", "the division is not evaluated"},
    {"decode compares in type of first search",
     "select decode('01', 1, 'number', 'text') from dual", "number", "'01' converted to 1"},
    {"decode number compared as text", "select decode(1, '1', 'yes', 'no') from dual", "yes", "1 converted to '1'"},
    {"decode null first result", "select decode(1, 1, null, 2) || 'x' from dual", "x", ""},
    // text functions
    {"lpad", "select lpad('ab', 5, '*') from dual", "***ab", ""},
    {"lpad cut", "select lpad('abcdef', 3) from dual", "abc", "longer text is cut"},
    {"lpad zero length", "select nvl(lpad('ab', 0), 'null') from dual", "null", "length <= 0 is NULL"},
    {"lpad number", "select lpad(to_char(12.5,'990.99'),8,' ') || '|' from dual", "   12.50|", ""},
    {"rpad", "select rpad('ab', 4, '-') || '|' from dual", "ab--|", ""},
    {"substr", "select substr('abcdef', 2, 3) from dual", "bcd", ""},
    {"substr zero start", "select substr('abcdef', 0, 2) from dual", "ab", "0 is 1"},
    {"substr negative", "select substr('abcdef', -2) from dual", "ef", "from the end"},
    {"substr beyond", "select nvl(substr('abc', 5), 'null') from dual", "null", ""},
    {"substrb", "select substrb('buffers: 100', 9, 99999) from dual", " 100", ""},
    {"instr", "select instr('a,b,c', ',', 1, 2) from dual", "4", "second occurrence"},
    {"instr missing", "select instr('abc', 'x') from dual", "0", ""},
    {"instrb", "select instrb('x, lru_latches: 8', ', lru') from dual", "2", ""},
    {"instr backwards", "select instr('a,b,c', ',', -1) from dual", "4", "searches from the end"},
    {"replace", "select replace('a-b-c', '-', '+') from dual", "a+b+c", ""},
    {"replace to null", "select replace('a-b-c', '-') from dual", "abc", "NULL replacement removes"},
    {"replace from null", "select replace('abc', null, 'x') from dual", "abc", ""},
    {"translate", "select translate('abc', 'ab', 'x') from dual", "xc", "unmatched source chars removed"},
    {"translate null", "select nvl(translate('abc', 'a', null), 'null') from dual", "null", "any NULL gives NULL"},
    {"translate runs and characters", "select translate('a_b日本_c xyz', '_日a_', '#X') from dual", "#bX本#c xyz",
     "first occurrence decides, a without a partner is removed, runs between mapped characters kept"},
    {"translate to longer characters", "select translate('a-b', 'a-', '日é') from dual", "日éb",
     "the result is sized before it is written"},
    {"translate of one-byte characters keeps longer ones whole", "select translate('a日b_é', 'a_', 'x') from dual",
     "x日bé", "only the one-byte characters named change"},
    {"translate removing everything", "select nvl(translate('bb', 'ab', 'a'), 'null') from dual", "null",
     "nothing left is NULL"},
    {"length", "select length('abc') from dual", "3", ""},
    {"length empty", "select nvl(length(''), -1) from dual", "-1", "LENGTH('') is NULL"},
    {"upper lower", "select upper('aB') || lower('aB') from dual", "ABab", ""},
    {"lengthb", "select lengthb('日本a') from dual", "7", "bytes of UTF-8"},
    {"ltrim", "select ltrim('xxaxb', 'x') from dual", "axb", "leading characters of the set"},
    {"rtrim", "select rtrim('ab  ') || '|' from dual", "ab|", "blanks by default"},
    {"trim", "select '|' || trim('  a b  ') || '|' from dual", "|a b|", "both ends"},
    {"chr", "select chr(65) || chr(97) from dual", "Aa", ""},
    {"rawtohex", "select rawtohex(hextoraw('0a1b')) from dual", "0A1B", ""},
    // TO_CHAR of numbers
    {"to_char plain", "select to_char(0.5) from dual", ".5", ""},
    {"to_char 990.99", "select to_char(1.5, '990.99') from dual", "   1.50", "sign position and leading zero"},
    {"to_char 990.99 small", "select to_char(0.456, '990.99') from dual", "   0.46", ""},
    {"to_char 990.99 negative", "select to_char(-1.5, '990.99') from dual", "  -1.50", ""},
    {"to_char 999.9MI", "select substr(to_char(12.34, '999.9MI'), 1, 5) from dual", " 12.3", "trailing sign cut"},
    {"to_char 999.9MI negative", "select to_char(-12.34, '999.9MI') from dual", " 12.3-", ""},
    {"to_char no leading zero", "select to_char(0.5, '999.9') from dual", "    .5", ""},
    {"to_char overflow", "select to_char(12345, '990.99') from dual", "#######", ""},
    // comparisons
    {"text vs number", "select count(*) from dual where '10' > 9", "1", "compared as numbers"},
    {"like case sensitive", "select count(*) from dual where 'Abc' like 'a%'", "0", "LIKE is case-sensitive"},
    {"like underscore", "select count(*) from dual where 'abc' like 'a_c'", "1", ""},
    {"like percent", "select count(*) from dual where 'db_cache_size' like '%cache%'", "1", ""},
    {"between", "select count(*) from dual where 5 between 1 and 5", "1", ""},
    {"null not equal", "select count(*) from dual where null = null", "0", ""},
    {"in list", "select count(*) from dual where 'x' in ('y', 'x')", "1", ""},
    {"in list with a number", "select count(*) from dual where '2' in ('02', 3)", "1",
     "a number in the list compares every value as a number: '02' is 2"},
    {"case", "select case when 1 > 2 then 'a' when 2 > 1 then 'b' end from dual", "b", ""},
    // Aggregates and analytic functions, over a few rows of constants
    {"sum of texts", "select sum(v) from (select '1.5' AS v from dual union all select '2' from dual)", "3.5",
     "texts read as numbers"},
    {"avg", "select avg(v) from (select 1 AS v from dual union all select 2 from dual)", "1.5", ""},
    {"stddev", "select stddev(v) from (select 1 AS v from dual union all select 3 from dual union all select 5 from dual)",
     "2", "the sample's"},
    {"variance", "select variance(v) from (select 1 AS v from dual union all select 3 from dual)", "2", "the sample's"},
    {"max and min of texts", "select max(v) || min(v) from (select 'b' AS v from dual union all select 'a' from dual)",
     "ba", "compared as texts"},
    {"coalesce", "select coalesce(null, null, 3) from dual", "3", "the first that is not NULL"},
    {"nvl2", "select nvl2(null, 'a', 'b') || nvl2(1, 'a', 'b') from dual", "ba", ""},
    {"rankings of a tie",
     "select sum(r) || '/' || sum(d) || '/' || sum(n) from (select rank() over (order by v) AS r,"
     " dense_rank() over (order by v) AS d, row_number() over (order by v) AS n from (select 1 AS v from dual"
     " union all select 1 from dual union all select 2 from dual))",
     "5/4/6", "1,1,3; 1,1,2; 1,2,3"},
    {"lag with a default, lead without",
     "select sum(p) || '/' || sum(nx) from (select lag(v, 1, 0) over (order by v) AS p, lead(v) over (order by v) AS nx"
     " from (select 1 AS v from dual union all select 2 from dual union all select 3 from dual))",
     "3/5", "0,1,2; 2,3,NULL"},
    {"first and last value",
     "select min(f) || '/' || max(l) from (select first_value(v) over (order by v) AS f,"
     " last_value(v) over (order by v) AS l from (select 1 AS v from dual union all select 2 from dual"
     " union all select 3 from dual))",
     "1/3", "the window ends at the current row"},
    {"ratio_to_report", "select max(r) from (select ratio_to_report(v) over () AS r from (select 1 AS v from dual"
     " union all select 3 from dual))", ".75", ""},
    {"v1024 plain", "select statspack.v1024(12.34, 'B', 'B', 1, 1000) || '|' from dual", "   12.3 |", ""},
    {"v1024 scaled", "select statspack.v1024(20480, 'M', 'M', 0, 1024) from dual", "   20G", ""},
};

// Every Oracle function of the engine's registry has a value case above: a
// name the registry spells otherwise than Oracle fails its case (the
// statement names a function the translator does not know).
TEST(ExpressionSemantics, EveryRegisteredOracleFunctionHasACase)
{
    // Each registry row is checked on its own, so a single failing run names every uncovered
    // function.
    for (const oradb::xlate::EngineFunction& f : oradb::xlate::engineFunctions()) {
        // A rewrite's own function (a name with a blank) is no Oracle text's.
        if (f.oracle.empty() || f.oracle.find(' ') != std::string_view::npos)
            continue;
        // The name must be followed directly by "(", and the search runs over an upper-cased copy
        // of each statement. For example, "LPAD(" is found in "select lpad('ab', 5, '*')" once
        // that text is upper-cased.
        const std::string call = std::string(f.oracle) + "(";
        // any_of stops at the first row whose statement calls the function, so one row is enough
        // to cover it.
        const bool covered = std::any_of(std::begin(kValues), std::end(kValues), [&](const ValueCase& c) {
            // The copy is upper-cased, not the row itself, because the same row is also run as SQL
            // by ValuesAsOracleGivesThem.
            std::string upper = c.sql;
            // Each byte is cast to unsigned char before toupper, because bytes of multi-byte UTF-8
            // characters such as those in '日本' are negative as plain char. Bytes that are not
            // ASCII letters stay as they are.
            for (char& ch : upper)
                ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            // Every occurrence is tried, each search starting one past the last hit. A hit counts
            // only at the start of the text or after a character that is not a letter, digit or
            // '_'. For example, "TRIM(" occurs inside "LTRIM(" at an offset preceded by 'L', which
            // is rejected. The scan goes on, so a later standalone "TRIM(" in the same statement
            // still counts. A hit preceded by '.' counts: "STATSPACK.V1024(" covers "V1024(".
            for (std::size_t at = upper.find(call); at != std::string::npos; at = upper.find(call, at + 1))
                if (at == 0 || !(std::isalnum(static_cast<unsigned char>(upper[at - 1])) || upper[at - 1] == '_'))
                    return true;
            // Every occurrence in this statement was part of a longer name, or there was none.
            return false;
        });
        // Both the Oracle name and the registry's own name are printed, so a missing row can be
        // traced to its registry entry.
        EXPECT_TRUE(covered) << f.oracle << " (" << f.name << ") has no value case";
    }
}

// Every row of kValues is run in turn, and each row's value, or its error, is compared with the
// text the table gives.
TEST(ExpressionSemantics, ValuesAsOracleGivesThem)
{
    // One Db serves every row, so the rows run one after another in the same session.
    Db db;
    for (const ValueCase& c : kValues) {
        SCOPED_TRACE(c.name);
        std::string got;
        // A row that fails at run time does not stop the loop: its exception becomes text and is
        // compared like any other value.
        try {
            got = db.value(c.sql);
        } catch (const std::exception& e) {
            // The "error: " prefix followed by the exception's message lets a row expect an error
            // as its value, in the same form the argument-form table uses for HEXTORAW.
            got = std::string("error: ") + e.what();
        }
        // On a mismatch, the output holds the row's reason, the Oracle statement, the text of
        // db.lastSql(), and treeOf of the Oracle statement.
        EXPECT_EQ(got, c.expected) << c.why << "\n" << c.sql << "\n" << db.lastSql() << "\n" << treeOf(c.sql);
    }
}

// One statement that must fail when it runs.
struct ErrorCase {
    const char* name;
    const char* sql;
    // The exact text db.error must return, Oracle's code followed by its message.
    const char* message;
};

// Statements Oracle rejects while it runs: here each row's error text is compared, not a value.
TEST(ExpressionSemantics, OracleErrorsAtRunTime)
{
    // "text compared with number" fails for the same reason "text vs number" succeeds. The text is
    // read as a number: '10' reads as 10, while 'x1' cannot be read and raises ORA-01722. "scalar
    // subquery with two rows" fails because the subquery used as a single value yields two rows.
    const ErrorCase cases[] = {
        {"zero divisor", "select 1/0 from dual", "ORA-01476: divisor is equal to zero"},
        {"text not a number", "select 'abc' + 1 from dual", "ORA-01722: invalid number"},
        {"text compared with number", "select count(*) from dual where 'x1' = 1", "ORA-01722: invalid number"},
        {"scalar subquery with two rows",
         "select (select 1 from dual union all select 2 from dual) from dual",
         "ORA-01427: single-row subquery returns more than one row"},
    };
    // Like the value test, one Db runs all the cases in order.
    Db db;
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        // db.lastSql() is printed so a wrong or missing error can be checked against the text that
        // was run.
        EXPECT_EQ(db.error(c.sql), c.message) << db.lastSql();
    }
}

} // namespace
