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

// Parses text as Oracle's implicit TO_NUMBER does: surrounding blanks allowed,
// optional sign, digits with one optional ".", optional exponent. Nothing when
// the text is not a number (the caller raises ORA-01722).
std::optional<double> parseNumber(std::string_view text);

} // namespace oradb
