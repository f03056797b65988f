#include "platform/oradb/OraNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>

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
    {"largest whole number kept whole", 999999999999999.0, "999999999999999"},
    {"sixteen digits rounded to fifteen", 1234567890123456.0, "1234567890123460"},
    {"negative whole number", -4883.0, "-4883"},
};

TEST(OraNumber, FormatsAsOracle)
{
    for (const auto& c : kFormat) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(oradb::formatNumber(c.value), c.expected);
    }
    EXPECT_EQ(oradb::formatNumber(static_cast<std::int64_t>(-12)), "-12");
}

// The fifteen digits are those of printf's "%.14e", which rounds the exact
// binary value correctly: whole numbers near 10^15, halfway cases, tiny,
// huge and random values.
TEST(OraNumber, FifteenDigitsAreCorrectlyRounded)
{
    std::vector<double> values = {1.0, 0.5, 1e15 - 1, 1e15, 1e15 + 1, 1234567890123455.0, 1234567890123465.0,
                                  0.1, 2.0 / 3.0, 5e-324, 2.2250738585072014e-308, 1.7976931348623157e308,
                                  123.456, 9.999999999999995, 99999999999999.95};
    std::mt19937_64 random(20261214);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-30, 30);
    for (int i = 0; i < 20000; ++i)
        values.push_back(mantissa(random) * std::pow(10.0, exponent(random)));
    for (int i = 0; i < 2000; ++i) // whole numbers, some of sixteen or seventeen digits
        values.push_back(static_cast<double>(random() % 100000000000000000ULL));
    for (double v : values) {
        if (v == 0)
            continue;
        char printed[40];
        std::snprintf(printed, sizeof printed, "%.14e", v);
        const oradb::Digits15 d = oradb::digits15(v);
        std::string digits(1, printed[0]);
        digits.append(printed + 2, 14);
        ASSERT_EQ(std::string(d.digits, 15), digits) << printed;
        ASSERT_EQ(d.exponent, std::atoi(printed + 17)) << printed;
    }
}

// Whatever way the text's digits are found, they are the value's 15 rounded
// digits: short decimals (the figures statements round), their neighbours a
// unit of the last place away, values of sixteen or seventeen digits,
// subnormal and extreme ones. Two 15-digit decimals never read back as the
// same double, so equal values mean equal digits.
TEST(OraNumber, TextHoldsTheFifteenRoundedDigitsOfEveryKindOfValue)
{
    std::vector<double> values = {5e-324, 1e-310, 2.2250738585072014e-308, 1.7976931348623157e308, 9.9999999999999995,
                                  0.30000000000000004, 1e-130, 1.5e125, 999999999999999.9, 1234567.8901234567};
    std::mt19937_64 random(20261215);
    for (int i = 0; i < 20000; ++i) {
        const double cents = static_cast<double>(random() % 100000000) / 100.0;
        values.push_back(cents);
        values.push_back(std::nextafter(cents, 1e300));
        values.push_back(std::nextafter(cents, 0.0));
        values.push_back(static_cast<double>(random() % 1000000) * std::pow(10.0, static_cast<int>(random() % 40) - 25));
        values.push_back(std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 200) - 150));
    }
    for (double v : values) {
        for (double signedValue : {v, -v}) {
            char rounded[40];
            std::snprintf(rounded, sizeof rounded, "%.15g", signedValue);
            const std::string text = oradb::formatNumber(signedValue);
            ASSERT_EQ(std::strtod(text.c_str(), nullptr), std::strtod(rounded, nullptr)) << rounded << " as " << text;
            ASSERT_EQ(text.find_first_of("eE"), std::string::npos) << text;
        }
    }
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
