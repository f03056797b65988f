#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace oradb {

// Text of a number as Oracle renders a NUMBER without a format mask: integers
// in full, fractions without a leading zero and without trailing zeros (".5",
// "-.25"), at most 15 significant digits, no exponent, "0" for zero and minus zero.
std::string formatNumber(double value);
std::string formatNumber(std::int64_t value);

// The 15 significant digits Oracle keeps of a finite, non-zero |value|,
// correctly rounded, and the power of ten of the first: |value| is about
// d1.d2...d15 * 10^exponent.
struct Digits15 {
    char digits[15];
    int exponent;
};
Digits15 digits15(double absValue);

// Parses text as Oracle's implicit TO_NUMBER does: surrounding blanks allowed,
// optional sign, digits with one optional ".", optional exponent. Nothing when
// the text is not a number (the caller raises ORA-01722).
std::optional<double> parseNumber(std::string_view text);

} // namespace oradb
