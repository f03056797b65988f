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

// A text read as a number, as the engine takes it: an integer when the text
// is one that 64 bits hold (exactly, whatever its length: "12345678901234567"
// keeps its last digit, "5.0" is 5) or when its value is integral and a double
// holds it exactly; a double otherwise. Nothing when parseNumber finds no
// number. Every place a text becomes a number (a NUMBER parameter, a bind the
// statement reads only as a number, the engine's implicit TO_NUMBER) reads it
// here, so that a text is the same number, or no number, on each of them.
struct NumberValue {
    bool isInteger;
    std::int64_t integer;
    double real;
    // Past Oracle's NUMBER, which stops below 1e126 ("1e126", "-1e200",
    // "1e400" that reads as infinity): every reader raises ORA-01426 on it.
    bool overflows() const { return !isInteger && !(real > -1e126 && real < 1e126); }
};
std::optional<NumberValue> readNumber(std::string_view text);

} // namespace oradb
