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

// Oracle's NUMBER holds magnitudes below 1e126: a value past that (or no
// finite value) is ORA-01426 numeric overflow wherever it would be shown.
inline bool inNumberRange(double v) { return v > -1e126 && v < 1e126; }

// DATE values are whole seconds since 1970-01-01 00:00:00, from 4712 BC
// January 1 to 9999 December 31 23:59:59 as Oracle's DATE.
constexpr std::int64_t kFirstDate = -210863606400, kLastDate = 253402300799;
constexpr bool inDateRange(std::int64_t seconds) { return seconds >= kFirstDate && seconds <= kLastDate; }
// The errors for a stored value that is no DATE: one outside the range
// (ORA-01841) and one that is not a number of seconds at all (ORA-01858),
// naming the column it came from when that is known.
std::string dateOutOfRange(std::string_view column);
std::string notADate(std::string_view column);

// TO_CHAR(date, mask) of a date within the range: YYYY, YY, RR, MM, MON, Mon, MONTH, Month, DD, DDD, D,
// DY, Dy, DAY, Day, HH24, HH12, HH, MI, SS, AM/PM, "text" and punctuation.
std::optional<std::string> formatDate(std::int64_t seconds, std::string_view mask);
// TO_DATE(text, mask) with the same elements (names in English). Nothing
// when the text does not follow the mask (the caller raises ORA-01861);
// throws OraError with Oracle's error for a field out of its range (a month
// of 13, February 30, hour 24...).
std::optional<std::int64_t> parseDate(std::string_view text, std::string_view mask);

// statspack.v1024(value, unit, min_unit, precision, base); a NULL argument
// is an empty optional.
std::string v1024(std::optional<double> value, std::optional<std::string> unit, std::optional<std::string> minUnit,
                  std::optional<double> precision, std::optional<double> base);

} // namespace oradb::xlate
