// The argument forms of the function registry (OracleFunctions.h, FnArgs),
// held by the values Oracle gives: a DATE handed to a text function is first
// made text in the session's date format, and an argument Oracle reads as a
// NUMBER is read as one before anything else looks at it. Each case runs
// through the engine and gives Oracle's value and why; each row of the
// registry whose arguments take a form has a case whose value the form
// decides.
#include "XlateHarness.h"

#include "platform/oradb/xlate/OracleFunctions.h"

#include <algorithm>
#include <set>

using namespace xlatetest;

namespace {

// The session's date format (NLS_DATE_FORMAT) is DD-MON-RR: the DATE
// 2007-03-05 15:04:05 made text is "05-MAR-07", nine characters.
#define D "to_date('2007-03-05 15:04:05', 'YYYY-MM-DD HH24:MI:SS')"
// The texts '1' and '1.0' are one number: 1, 1.0, 3 and 5 are three numbers.
#define V                                                                                                              \
    " from (select '1' AS v from dual union all select '1.0' from dual union all select '3' from dual"              \
    " union all select '5' from dual)"

struct FormCase {
    const char* function; // the registry's Oracle name
    const char* sql;      // one value
    const char* expected;
    const char* why;
};

const FormCase kForms[] = {
    // FnArgs::Text: the DATE is the text "05-MAR-07" (it is the number of its
    // seconds, 1173107045, to the engine: ten digits, no letter, no '-').
    {"LPAD", "select lpad(" D ", 11, '*') from dual", "**05-MAR-07", "two stars before the nine characters"},
    {"RPAD", "select rpad(" D ", 11, '*') from dual", "05-MAR-07**", "two stars after the nine characters"},
    {"SUBSTR", "select substr(" D ", 4, 3) from dual", "MAR", "the month's abbreviation, characters 4 to 6"},
    {"SUBSTRB", "select substrb(" D ", 8) from dual", "07", "the year's two digits, bytes 8 and 9"},
    {"INSTR", "select instr(" D ", 'MAR') from dual", "4", "the month begins at the fourth character"},
    {"INSTRB", "select instrb(" D ", '-', 1, 2) from dual", "7", "the second '-' is the seventh byte"},
    {"REPLACE", "select replace(" D ", '-') from dual", "05MAR07", "the two '-' removed"},
    {"TRANSLATE", "select translate(" D ", '-0', '/') from dual", "5/MAR/7",
     "'-' becomes '/', '0' has no partner and is removed"},
    {"LENGTH", "select length(" D ") from dual", "9", "DD-MON-RR is nine characters"},
    {"LENGTHB", "select lengthb(" D ") from dual", "9", "nine one-byte characters"},
    {"LOWER", "select lower(" D ") from dual", "05-mar-07", "the month in lower case"},
    {"UPPER", "select upper(" D ") from dual", "05-MAR-07", "the text as it is, upper case already"},
    {"LTRIM", "select ltrim(" D ", '0') from dual", "5-MAR-07", "the day's leading zero trimmed"},
    {"RTRIM", "select rtrim(" D ", '07') from dual", "05-MAR-", "the year's 0 and 7 trimmed from the end"},
    {"TRIM", "select '|' || trim(" D ") || '|' from dual", "|05-MAR-07|", "no blank to trim: the text"},
    {"HEXTORAW", "select hextoraw(" D ") from dual", "error: ORA-01465: invalid hex number",
     "'05-MAR-07' is no hexadecimal number"},
    // FnArgs::Number of an aggregate: the argument is read as a number before
    // DISTINCT sees it, so '1' and '1.0' are the one value 1.
    {"SUM", "select sum(distinct v)" V, "9", "1 + 3 + 5"},
    {"AVG", "select avg(distinct v)" V, "3", "(1 + 3 + 5) / 3"},
    {"STDDEV", "select stddev(distinct v)" V, "2", "the sample's: the square root of (4 + 0 + 4) / 2"},
    {"VARIANCE", "select variance(distinct v)" V, "4", "the sample's: (4 + 0 + 4) / 2"},
};

#undef D
#undef V

// Rows whose form no value of Oracle's decides, each with the reason.
// RAWTOHEX of a DATE is, in Oracle, the hexadecimal of the DATE's internal
// bytes (its argument recast to RAW, not made text): neither the session's
// text of the DATE, which the form gives, nor its seconds give that value.
// TO_NUMBER reads its argument as a number with the form or without it: the
// form shows in how its bind is bound (ToNumbersBindIsBoundAsANumber).
const std::set<std::string_view> kNoValueCase = {"RAWTOHEX", "TO_NUMBER"};

TEST(ArgumentForms, ADateThroughLengthIsTheLengthOfItsTextInTheSessionsFormat)
{
    Db db;
    db.exec(kSnapshotTable);
    // 1173107045 s: 2007-03-05 15:04:05, shown as 05-MAR-07; 1797235200 s:
    // 2026-12-14 08:00:00, shown as 14-DEC-26.
    db.exec("INSERT INTO STATS$SNAPSHOT (SNAP_ID, DBID, INSTANCE_NUMBER, SNAP_TIME, STARTUP_TIME, SNAP_LEVEL)"
            " VALUES (1, 7, 1, 1173107045, 1797235200, 5)");
    // Oracle: LENGTH(date) is the length of the date's text in the session's
    // NLS_DATE_FORMAT, DD-MON-RR: two digits, '-', three letters, '-', two
    // digits, 9 whatever the date (not the 10 digits of its seconds).
    EXPECT_EQ(db.value("select length(s.snap_time) || '/' || length(s.startup_time) from stats$snapshot s"), "9/9")
        << db.lastSql();
    EXPECT_EQ(db.value("select s.snap_time || '|' || s.startup_time from stats$snapshot s"), "05-MAR-07|14-DEC-26")
        << "the text whose length LENGTH gives\n"
        << db.lastSql();
}

TEST(ArgumentForms, EveryFormedArgumentGivesOraclesValue)
{
    Db db;
    for (const FormCase& c : kForms) {
        SCOPED_TRACE(c.function);
        std::string got;
        try {
            got = db.value(c.sql);
        } catch (const std::exception& e) {
            got = std::string("error: ") + e.what();
        }
        EXPECT_EQ(got, c.expected) << c.why << "\n" << c.sql << "\n" << db.lastSql();
    }
}

// TO_NUMBER reads its argument as a number whatever it is: its bind is read
// only as a number, so the driver binds it as one, once.
TEST(ArgumentForms, ToNumbersBindIsBoundAsANumber)
{
    const oradb::xlate::Translation& t = oradb::xlate::translate("select to_number(:b) from dual");
    ASSERT_EQ(t.binds, std::vector<std::string>{"B"});
    EXPECT_EQ(t.numberBinds, std::vector<bool>{true}) << t.sql;
    Db db;
    EXPECT_EQ(db.value("select to_number(:b) from dual", {{"B", std::string(" 1.50 ")}}), "1.5");
}

// Every row of the registry whose arguments take a form has a case above (or
// is listed with the reason none can be given): a row added with a form is
// added here with the value its form decides.
TEST(ArgumentForms, EveryRowWithAFormHasACase)
{
    std::set<std::string_view> formed;
    for (const oradb::xlate::EngineFunction& f : oradb::xlate::engineFunctions()) {
        if (f.args == oradb::xlate::FnArgs::AsTheyAre || f.oracle.empty())
            continue;
        formed.insert(f.oracle);
        const bool cased = std::any_of(std::begin(kForms), std::end(kForms),
                                       [&](const FormCase& c) { return c.function == f.oracle; });
        EXPECT_TRUE(cased || kNoValueCase.count(f.oracle)) << f.oracle << " takes a form and has no case";
        EXPECT_FALSE(cased && kNoValueCase.count(f.oracle)) << f.oracle;
    }
    for (const FormCase& c : kForms)
        EXPECT_TRUE(formed.count(c.function)) << c.function << ": a case for a row that takes no form";
    for (std::string_view name : kNoValueCase)
        EXPECT_TRUE(formed.count(name)) << name << ": listed, but takes no form";
}

} // namespace
