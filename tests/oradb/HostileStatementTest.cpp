#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>

#include "platform/oradb/OraDatabase.h"
#include "platform/oradb/OraError.h"
#include "platform/oradb/RepositorySchema.h"
#include "platform/oradb/xlate/Translator.h"
#include "tests/support/FixtureRepository.h"
#include "tests/support/ProcSelf.h"
#include "tests/support/TestTime.h"

#include <malloc.h>
#include <sqlite3.h>

// Statements built to exhaust the engine (deep nesting, backtracking
// patterns, huge texts, numbers past every range) run through the access API:
// each ends with Oracle's error or Oracle's answer. Where a statement's size
// could make its time grow past linear, the time is measured at two sizes in
// the same run and their ratio bounded; one that would never end is caught
// by ctest's time limit.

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
};

std::vector<Case> cases()
{
    const auto nested = [](const std::string& open, const std::string& inner, const std::string& close, int n) {
        return repeat(open, n) + inner + repeat(close, n);
    };
    return {
        // Nesting just past the limit, and at the sizes that used to overflow the stack.
        {"parentheses", "select " + nested("(", "1", ")", 501) + " from dual", kTooDeep},
        {"parentheses x20000", "select " + nested("(", "1", ")", 20000) + " from dual", kTooDeep},
        {"unary minus", "select " + repeat("- ", 501) + "1 from dual", kTooDeep},
        {"unary minus x20000", "select " + repeat("- ", 20000) + "1 from dual", kTooDeep},
        {"not", "select 1 from dual where " + repeat("not ", 20000) + "1 = 1", kTooDeep},
        {"case", "select " + nested("case when 1 = 1 then ", "1", " end", 501) + " from dual", kTooDeep},
        {"case x10000", "select " + nested("case when 1 = 1 then ", "1", " end", 10000) + " from dual", kTooDeep},
        {"concatenation chain", "select 'a'" + repeat(" || 'a'", 501) + " from dual", kTooDeep},
        {"concatenation chain x20000", "select 'a'" + repeat(" || 'a'", 20000) + " from dual", kTooDeep},
        {"sum chain", "select 1" + repeat(" + 1", 20000) + " from dual", kTooDeep},
        {"and chain", "select 1 from dual where 1 = 1" + repeat(" and 1 = 1", 20000), kTooDeep},
        {"inline views", "select * from " + nested("(select * from ", "dual", ")", 501), kTooDeep},
        {"inline views x10000", "select * from " + nested("(select * from ", "dual", ")", 10000), kTooDeep},
        {"scalar subqueries", "select " + nested("(select ", "1", " from dual)", 501) + " from dual", kTooDeep},
        {"union chain", "select 1 from dual" + repeat(" union all select 1 from dual", 20000), kTooDeep},
        {"join chain", "select 1 from dual d0" + repeat(" cross join dual", 5000), kTooDeep},
        {"function arguments", "select " + nested("abs(", "1", ")", 501) + " from dual", kTooDeep},
        // Just under the limit the translator takes them; the engine may still
        // refuse (its own parser stops near 100 levels): that they end is the point.
        {"scalar subqueries x240", "select " + nested("(select ", "1", " from dual)", 240) + " from dual", ""},
        {"inline views x490", "select * from " + nested("(select * from ", "dual", ")", 490), ""},
        {"parentheses x490", "select " + nested("(", "1", ")", 490) + " from dual", ""},
        {"in subqueries x240", "select 1 from dual where 1 in " + nested("(select 1 + ", "0 from dual where 1 in (select 1 from dual)", " from dual)", 120), ""},
        // Real statements nest far less and still run.
        {"parentheses x100", "select " + nested("(", "1", ")", 100) + " from dual", "1"},
        {"scalar subqueries x4", "select " + nested("(select 1 + ", "0", " from dual)", 4) + " from dual", "4"},
        {"exists of an expression", "select 3 from dual where exists (select 1 + 1 from dual)", "3"},
        {"in of an expression", "select 4 from dual where 2 in (select 1 + 1 from dual)", "4"},
        {"sum of 80", "select 1" + repeat(" + 1", 79) + " from dual", "80"},
        // LIKE: matched without backtracking.
        {"like backtracking", "select 1 from dual where rpad('a', 60, 'a') like '%a%a%a%a%a%a%a%ab'", "<no rows>"},
        {"like many %", "select 1 from dual where rpad('a', 60000, 'a') like rpad('%a', 120000, '%a')", "1"},
        {"like many % no match",
         "select 1 from dual where rpad('a', 3000, 'a') like rpad('%a', 2000, '%a') || 'b'", "<no rows>"},
        {"like escape", "select 1 from dual where 'a%b' like 'a\\%%' escape '\\'", "1"},
        // Text stops at 4000 bytes: a pad is cut there, a growing text fails as in Oracle.
        {"lpad 1e19", "select length(lpad('x', 1e19)) from dual", "4000"},
        {"lpad 1e8", "select length(lpad('x', 1e8, 'yz')) from dual", "4000"},
        {"rpad with a two-byte pad", "select lengthb(rpad('a', 5000, '\u00e9')) from dual", "3999"},
        {"replace growing", "select replace(rpad('a', 4000, 'a'), 'a', 'aa') from dual", "ORA-01489"},
        {"concatenation growing", "select rpad('a', 3000, 'a') || rpad('b', 3000, 'b') from dual", "ORA-01489"},
        {"concatenation at the bound", "select length(rpad('a', 3000, 'a') || rpad('b', 1000, 'b')) from dual", "4000"},
        // Numbers past every integer range: Oracle's error, or the value Oracle gives.
        {"round places 1e300", "select round(1.5, 1e300) from dual", "ORA-01426: numeric overflow"},
        {"round places 1000", "select round(1.25, 1000) from dual", "1.25"},
        {"round places -1000", "select round(1.5, -1000) from dual", "0"},
        {"chr 1e300", "select chr(1e300) from dual", "ORA-01426: numeric overflow"},
        {"v1024 precision 1e20", "select statspack.v1024(1, 'B', 'B', 1e20, 1024) from dual", "ORA-01426"},
        {"rownum 1e19", "select 7 from dual where rownum <= 1e19", "7"},
        {"rownum -1e19", "select 7 from dual where rownum <= -1e19", "<no rows>"},
        {"substr length int64 max", "select substr('abc', 2, 9223372036854775807) from dual", "bc"},
        {"substr position -1e300", "select substr('abc', -1e300) from dual", "<null>"},
        {"instr occurrence 1e300", "select instr('abcabc', 'c', 1, 1e300) from dual", "0"},
        {"date plus 1e300", "select to_date('2026-01-01', 'YYYY-MM-DD') + 1e300 from dual", "ORA-01841"},
        {"date minus 1e7 days", "select to_date('2026-01-01', 'YYYY-MM-DD') - 1e7 from dual", "ORA-01841"},
        {"date plus a day", "select to_char(to_date('2026-01-01', 'YYYY-MM-DD') + 1, 'YYYY-MM-DD') from dual",
         "2026-01-02"},
    };
}

TEST(HostileStatement, EndsWithOraclesAnswer)
{
    fixture::FixtureRepository repo;
    auto db = repo.open();
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        const std::string got = firstValue(*db, c.sql);
        EXPECT_TRUE(got.starts_with(c.expected)) << got.substr(0, 300);
    }
}

// LIKE over a subject of the longest text a statement makes (4000 bytes)
// with a pattern of thousands of wildcards, as the cases above hold them, at
// an eighth of that length and at that length, in the same run: a walk that
// takes each % once grows as the length does (eight times at most), one that
// tries every place for every % as its square (sixty-four times), and
// backtracking never ends (ctest's time limit).
TEST(HostileStatement, LikeWithThousandsOfWildcardsTakesTimeLinearInItsLength)
{
    fixture::FixtureRepository repo;
    auto db = repo.open();
    struct Like {
        const char* name;
        int subject, pattern; // at full length
        const char* tail;     // after the wildcards
        const char* expected;
    };
    const Like likes[] = {
        {"a match", 4000, 4000, "", "1"},
        {"no match", 3000, 2000, " || 'b'", "<no rows>"},
    };
    for (const Like& l : likes) {
        SCOPED_TRACE(l.name);
        const auto at = [&](int eighths) {
            const std::string sql = "select 1 from dual where rpad('a', " + std::to_string(l.subject / 8 * eighths)
                                  + ", 'a') like rpad('%a', " + std::to_string(l.pattern / 8 * eighths) + ", '%a')"
                                  + l.tail;
            return [&db, sql, &l] { EXPECT_EQ(firstValue(*db, sql), l.expected); };
        };
        // Twice the linear growth: the walk's own measures stay near half of
        // it (a fixed cost per statement), a planted square reached 28 and 48.
        // Processor time, not the wall's: on a busy machine the whole is
        // preempted where the eighth, shorter than a time slice, is not.
        const auto [eighth, whole] = testtime::leastCpuInTurns(9, at(1), at(8));
        EXPECT_LT(whole, 2 * 8 * eighth) << eighth * 1000 << " ms at an eighth, " << whole * 1000 << " ms whole";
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

// What a crafted repository or a hand-written statement found after the
// first round, each with what Oracle answers and why that is the answer here.
struct Reproducer {
    std::string name;
    std::string sql;
    std::string expected; // the value, or the start of the error message
    std::string reason;
};

TEST(HostileStatement, ReproducersGiveOraclesErrorOrOraclesResult)
{
    fixture::FixtureRepository repo;
    const auto exec = [&](const std::string& sql) {
        ASSERT_EQ(sqlite3_exec(repo.handle(), sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    };
    // A stored date no Oracle DATE can hold never gets in: the engine
    // refuses it on write (StoredValue). One sound snapshot.
    repo.snapshot(1, 4, 4, "2023-11-14 22:13:20", "2023-11-14 00:00:00", 5);
    // Two values whose sum passes 64 bits.
    exec("INSERT INTO \"STATS$SYSSTAT\" (\"SNAP_ID\", \"DBID\", \"INSTANCE_NUMBER\", \"STATISTIC#\", \"NAME\", \"VALUE\")"
         " VALUES (1, 1, 1, 1, 'a', 9223372036854775807), (1, 1, 1, 2, 'b', 9223372036854775807)");
    const std::string intervalList =
        "select TO_CHAR(st.SNAP_TIME,'YYYY-MM-DD HH24:MI:SS') AS SNAP_TIME from stats$snapshot st where st.DBID = 1 and   st.INSTANCE_NUMBER = ";
    const std::string pad80 = "chr(128)";
    const std::vector<Reproducer> cases = {
        {"rpad with a pad of one continuation byte", "select lengthb(rpad('a', 10, " + pad80 + ")) x from dual", "10",
         "a byte that starts no character counts as one (it was a pad of zero characters and a division by zero)"},
        {"lpad with a pad of continuation bytes", "select lengthb(lpad('a', 7, " + pad80 + " || " + pad80 + ")) x from dual", "7",
         "as for RPAD: each stray byte is one character"},
        {"interval list over a sound date", intervalList + "4", "2023-11-14 22:13:20", "the range check leaves real dates alone"},
        {"1e126 times 10", "select 1e126 * 10 from dual", "ORA-01426: numeric overflow",
         "Oracle's NUMBER stops below 1e126 (it printed a 128-digit number)"},
        {"text of a number past the range", "select to_char(1e126 * 10) || 'x' from dual", "ORA-01426: numeric overflow",
         "as above, when the number becomes text"},
        {"February 30", "select to_date('2024-02-30', 'YYYY-MM-DD') from dual", "ORA-01839: date not valid for month specified",
         "Oracle checks the day against its month (it gave 2024/03/01)"},
        {"February 29 of a common year", "select to_date('2023-02-29', 'YYYY-MM-DD') from dual", "ORA-01839", "the same"},
        {"February 29 of a leap year", "select to_char(to_date('2024-02-29', 'YYYY-MM-DD'), 'YYYY-MM-DD') from dual",
         "2024-02-29", "a real date passes"},
        {"month 13", "select to_date('2024-13-01', 'YYYY-MM-DD') from dual", "ORA-01843: not a valid month", "Oracle's own error"},
        {"day 32", "select to_date('2024-01-32', 'YYYY-MM-DD') from dual",
         "ORA-01847: day of month must be between 1 and last day of month", "Oracle's own error"},
        {"hour 24", "select to_date('2024-01-01 24:00', 'YYYY-MM-DD HH24:MI') from dual", "ORA-01850: hour must be between 0 and 23",
         "Oracle's own error"},
        {"SUM past 64 bits", "select sum(value) from stats$sysstat", "184467440737096",
         "Oracle's NUMBER holds 38 digits: the sum goes on (it was ORA-00600 integer overflow)"},
        {"SUM past 64 bits over a window", "select sum(value) over () from stats$sysstat", "184467440737096", "the same, as an analytic"},
        {"SUM within 64 bits stays exact", "select sum(value) from stats$sysstat where name = 'a'", "9223372036854775807",
         "integers add exactly while they fit"},
    };
    auto db = repo.open();
    for (const Reproducer& c : cases) {
        SCOPED_TRACE(c.name + ": " + c.reason);
        const std::string got = firstValue(*db, c.sql);
        EXPECT_TRUE(got.starts_with(c.expected)) << got.substr(0, 300);
    }
}

// The peak of the process's resident memory since the last reset(), in
// bytes: the kernel's high-water mark, which writing 5 to clear_refs sets
// back to what the process holds now. The memory the C library holds freed
// is given back first, so that a statement's own blocks count as new.
struct PeakMemory {
    static bool reset()
    {
        malloc_trim(0); // what the C library keeps freed, given back
        std::ofstream clear("/proc/self/clear_refs");
        clear << "5";
        clear.flush();
        return static_cast<bool>(clear);
    }
    static long long bytes() { return procself::value("status", "VmHWM:") * 1024; }
    static long long held() { return procself::value("status", "VmRSS:") * 1024; }
};

// LIKE and TRANSLATE over a stored text of 20 MB: one walk over the
// subject, no copy per character (that cost 12 s and 884 MB here). Proved
// by what the machine does not change: the memory each statement takes on
// top of what the process held, against the text's own size (the engine
// holds the row, TRANSLATE its result). A walk that grew with the square of
// the text would not end (ctest's time limit); its time is not bounded here,
// as it grows with the text's size in steps of the processor's caches and
// the engine's page reads, not in proportion.
TEST(HostileStatement, LikeAndTranslateOverAHugeStoredTextAreLinear)
{
    constexpr long long kSize = 20 << 20;
    fixture::FixtureRepository repo;
    repo.insert("STATS$PARAMETER", {{"SNAP_ID", 1LL}, {"NAME", std::string(kSize, 'a') + "_trace"}, {"VALUE", "x"}});
    auto db = repo.open();
    const std::vector<Reproducer> cases = {
        {"LIKE", "select count(*) from stats$parameter where name like '%\\_trace' escape '\\'", "1", "the name ends so"},
        {"LIKE with no match", "select count(*) from stats$parameter where name like '%b%'", "0", "no b in it"},
        {"TRANSLATE", "select instr(translate(name, 'a_', 'b-'), '-trbce') from stats$parameter", std::to_string(kSize + 1),
         "every a became b (those of trace too), the underscore a dash"},
    };
    for (const Reproducer& c : cases) {
        SCOPED_TRACE(c.name + ": " + c.reason);
        ASSERT_TRUE(PeakMemory::reset());
        const long long before = PeakMemory::held();
        EXPECT_EQ(firstValue(*db, c.sql), c.expected);
        const long long taken = PeakMemory::bytes() - before;
        EXPECT_LT(taken, 5 * kSize) << taken / (1 << 20) << " MB over a text of 20 MB";
    }
}

} // namespace
