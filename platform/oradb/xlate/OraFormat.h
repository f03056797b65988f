#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace oradb::xlate {

// Oracle ROUND / TRUNC of a NUMBER to `places` decimals (negative: tens,
// hundreds...), done on the decimal digits so that 1.005 rounds to 1.01;
// halves go away from zero.
double roundDecimal(double value, int places);
double truncDecimal(double value, int places);

// TO_CHAR(number, mask) for masks of 9, 0, ',', '.', 'D', 'G', a leading
// 'FM' or 'S' and a trailing 'MI' or 'S'. Nothing when the mask is not one
// of those (the caller raises ORA-01481).
std::optional<std::string> formatNumberMask(double value, std::string_view mask);

// DATE values are whole seconds since 1970-01-01 00:00:00.
// TO_CHAR(date, mask): YYYY, YY, RR, MM, MON, Mon, MONTH, Month, DD, DDD, D,
// DY, Dy, DAY, Day, HH24, HH12, HH, MI, SS, AM/PM, "text" and punctuation.
std::optional<std::string> formatDate(std::int64_t seconds, std::string_view mask);
// TO_DATE(text, mask) with the same elements (names in English).
std::optional<std::int64_t> parseDate(std::string_view text, std::string_view mask);

// statspack.v1024(value, unit, min_unit, precision, base); a NULL argument
// is an empty optional.
std::string v1024(std::optional<double> value, std::optional<std::string> unit, std::optional<std::string> minUnit,
                  std::optional<double> precision, std::optional<double> base);

} // namespace oradb::xlate
