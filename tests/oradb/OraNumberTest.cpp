#include "platform/oradb/OraNumber.h"

#include <gtest/gtest.h>

namespace {

struct FormatCase {
    const char* name;
    double value;
    const char* expected;
};

// Oracle's text of a NUMBER with no mask.
const FormatCase kFormat[] = {
    {"zero", 0.0, "0"},
    {"minus zero is plain zero", -0.0, "0"},
    {"half has no leading zero", 0.5, ".5"},
    {"negative fraction", -0.25, "-.25"},
    {"no trailing zeros", 3.10, "3.1"},
    {"whole double in full", 4883.0, "4883"},
    {"thirteen digit integer", 1234567890123.0, "1234567890123"},
    {"fifteen significant digits", 1.0 / 3.0, ".333333333333333"},
    {"repeating with integer part", 100.0 / 3.0, "33.3333333333333"},
    {"small value without exponent", 0.00001, ".00001"},
    {"large value without exponent", 1e20, "100000000000000000000"},
    {"rounding at the fifteenth digit", 2.0 / 3.0, ".666666666666667"},
};

TEST(OraNumber, FormatsAsOracle)
{
    for (const auto& c : kFormat) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(oradb::formatNumber(c.value), c.expected);
    }
    EXPECT_EQ(oradb::formatNumber(static_cast<std::int64_t>(-12)), "-12");
}

TEST(OraNumber, ParsesOracleNumberText)
{
    EXPECT_EQ(oradb::parseNumber(" 12 "), 12.0);
    EXPECT_EQ(oradb::parseNumber(".5"), 0.5);
    EXPECT_EQ(oradb::parseNumber("-1.5e3"), -1500.0);
    EXPECT_FALSE(oradb::parseNumber("12K"));
    EXPECT_FALSE(oradb::parseNumber(""));
    EXPECT_FALSE(oradb::parseNumber("."));
    EXPECT_FALSE(oradb::parseNumber("1e"));
}

} // namespace
