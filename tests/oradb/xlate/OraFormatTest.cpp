// Oracle's text of numbers and dates under a mask, and statspack.v1024.
#include "platform/oradb/OraError.h"
#include "platform/oradb/xlate/OraFormat.h"

#include <gtest/gtest.h>

using namespace oradb::xlate;

namespace {

TEST(V1024, WorkedExamples)
{
    struct Case {
        std::optional<double> value;
        const char* unit;
        const char* minUnit;
        double precision;
        double base;
        const char* expected;
        const char* why;
    } cases[] = {
        {0, "M", "M", 0, 1024, " ", "zero gives a single blank"},
        {std::nullopt, "B", "B", 1, 1000, " ", "NULL gives a single blank"},
        {5, "B", "B", 0, 1000, "    5 ", "plain units, blank suffix"},
        {12.34, "B", "B", 1, 1000, "   12.3 ", "one decimal"},
        {9999.4, "B", "B", 0, 1000, " 9999 ", "not above 9999"},
        {9999.5, "B", "B", 0, 1000, "   10K", "rounds to 10000, so K"},
        {123456, "B", "B", 0, 1000, "  123K", ""},
        {12345678, "B", "B", 1, 1000, "   12.3M", "12345.7 K is above 9999"},
        {2048, "M", "M", 0, 1024, " 2048M", "already in MB"},
        {20480, "M", "M", 0, 1024, "   20G", "binary multiples"},
        {3.25, "M", "M", 1, 1024, "    3.3M", "half away from zero"},
        {0.5, "M", "M", 1, 1024, "     .5M", "no leading zero"},
        {-5, "B", "B", 0, 1000, "   -5 ", "sign left of the digits"},
        {-20000, "B", "B", 0, 1000, "##### ", "negative never scales; overflow"},
        {0.4, "B", "B", 0, 1000, "    0 ", "rounds to 0, still printed"},
        {5, "m", "m", 0, 1000, "    5 ", "lower case is not a unit"},
        {5, "B", "B", 2, 1000, "    5.00 ", "two decimals"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(v1024(c.value, std::string(c.unit), std::string(c.minUnit), c.precision, c.base), c.expected);
    }
    EXPECT_EQ(v1024(5, std::string("B"), std::string("B"), std::nullopt, 1000), " ") << "NULL precision: the unit only";
}

TEST(NumberMask, OracleLayouts)
{
    struct Case {
        double value;
        const char* mask;
        const char* expected;
    } cases[] = {
        {1.5, "990.99", "   1.50"},     {0, "990.99", "   0.00"},    
        {99.999, "990.99", " 100.00"},  {999.995, "990.99", "#######"}, {0, "9999", "    0"},
        {0, "9999.9", "     .0"},       {1234567, "9,999,999", " 1,234,567"}, {12, "9,999", "    12"},
        {5, "FM990.0", "5.0"},          {-3, "S99", " -3"},          {3, "S99", " +3"},
        {-12.34, "999.9MI", " 12.3-"}, {12.34, "999.9MI", " 12.3 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " of " + std::to_string(c.value));
        EXPECT_EQ(formatNumberMask(c.value, c.mask).value_or("<bad mask>"), c.expected);
    }
    EXPECT_FALSE(formatNumberMask(1, "9.99EEEE"));
}

TEST(DateMask, FormatsAndParses)
{
    // 2023-11-14 22:13:20 was a Tuesday; 1969-12-31 23:59:59 a Wednesday.
    EXPECT_EQ(formatDate(1700000000, "YYYY-MM-DD HH24:MI:SS"), "2023-11-14 22:13:20");
    EXPECT_EQ(formatDate(1700000000, "Dy DD HH24:MI:SS"), "Tue 14 22:13:20");
    EXPECT_EQ(formatDate(1700000000, "DY DD-MON-YY HH:MI PM"), "TUE 14-NOV-23 10:13 PM");
    EXPECT_EQ(formatDate(-1, "YYYY/MM/DD HH24:MI:SS Dy"), "1969/12/31 23:59:59 Wed");
    // Years and fields keep their leading zeros: 0001-01-01 00:00:00 and 0999-12-31 23:59:59.
    EXPECT_EQ(formatDate(-62135596800, "YYYY-MM-DD HH24:MI:SS YY"), "0001-01-01 00:00:00 01");
    EXPECT_EQ(formatDate(-30610224001, "YYYY/MM/DD HH24:MI:SS"), "0999/12/31 23:59:59");
    EXPECT_FALSE(formatDate(0, "Q"));
    EXPECT_EQ(parseDate("2023-11-14 22:13:20", "YYYY-MM-DD HH24:MI:SS"), 1700000000);
    EXPECT_THROW(parseDate("2023-13-01 00:00:00", "YYYY-MM-DD HH24:MI:SS"), oradb::OraError); // ORA-01843
    EXPECT_FALSE(parseDate("2023/11/14", "YYYY-MM-DD"));
}

TEST(DecimalRounding, HalvesAwayAndDecimalDigits)
{
    EXPECT_EQ(roundDecimal(0.285, 2), 0.29);
    EXPECT_EQ(roundDecimal(-0.5, 0), -1);
    EXPECT_EQ(roundDecimal(9.995, 2), 10);
    EXPECT_EQ(roundDecimal(0.4, 0), 0);
    EXPECT_EQ(truncDecimal(-1.99, 0), -1);
    EXPECT_EQ(roundDecimal(1234.5678, -2), 1200);
}

} // namespace
