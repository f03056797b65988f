/*
 * Reproduces Oracle's decimal ROUND and TRUNC, TO_CHAR of numbers and dates, TO_DATE and the
 * statspack v1024 helper, on doubles and on DATE values held as int64 seconds since 1970. Rounding
 * works on the decimal digits that digits15 yields and rebuilds the double from text through
 * fromDigits, so the result follows the shown digits rather than the binary value. Dates go
 * through toCivil and daysFromCivil, a proleptic Gregorian day count. formatDate and parseDate
 * walk their mask left to right, trying each element before the shorter ones it starts with. v1024
 * builds on roundDecimal and formatNumberMask, and no function keeps state between calls.
 */
#include "OraFormat.h"

#include "../OraError.h"
#include "../OraNumber.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace oradb::xlate {
namespace {

// |value| with its first `count` significant digits kept (`digits`, the
// first at 10^exponent), read back as a double.
double fromDigits(const char* digits, int count, int exponent, bool negative)
{
    // 0.<digits>e<exponent + 1>, read as the text it is.
    char text[64] = "0.";
    std::copy(digits, digits + count, text + 2);
    char* end = text + 2 + count;
    *end++ = 'e';
    // The digits are read as a fraction below one, hence exponent + 1: digits "123" at exponent 2
    // become "0.123e3", which is 123, and at exponent -3 they become "0.123e-2", which is 0.00123.
    end = std::to_chars(end, text + sizeof text, exponent + 1).ptr;
    double r = 0;
    // from_chars converts the decimal text to the nearest double, so the rebuilt value carries no
    // error from multiplying or dividing by powers of ten.
    std::from_chars(text, end, r);
    return negative ? -r : r;
}

// Keeps the digits left of the 10^-places position (keep of them), and when rounding adds one at
// the last kept digit if the first dropped one is 5 or more, carrying through nines. For 1.005 and
// two places, with digits 1005... at exponent 0, keep is 3 and the kept 100 is followed by 5, so
// it becomes 101, read back as 1.01. For 1250 and places -2, exponent 3 gives keep 2, and 12
// followed by 5 becomes 13, read back as 1300.
double cutDecimal(double value, int places, bool roundHalfUp)
{
    if (!std::isfinite(value) || value == 0.0)
        return value;
    // A double has at most 17 significant digits within 10^-324..10^308:
    // more places than that change nothing.
    places = std::clamp(places, -400, 400);
    // A whole number of up to 15 digits has nothing to cut at or after the point.
    if (places >= 0 && std::fabs(value) < 1e15 && value == std::trunc(value))
        return value;
    const bool negative = value < 0;
    const Digits15 d = digits15(std::fabs(value)); // the 15 digits Oracle would show
    const int keep = d.exponent + 1 + places;      // digits that stay
    if (keep >= 15)
        return value;
    // A negative keep puts the cut at least two positions left of the first digit, where even a
    // carry cannot reach: 40 with places -3 has exponent 1, keep -1, and gives 0.
    if (keep < 0)
        return 0.0;
    // kept[0] takes a carry out of the first digit.
    char kept[16] = {'0'};
    std::copy(d.digits, d.digits + keep, kept + 1);
    const char* first = kept + 1;
    int count = keep;
    int exponent = d.exponent;
    if (roundHalfUp && d.digits[keep] >= '5') {
        int i = keep;
        // Nines become zeros while the carry moves left: 9.96 to one place keeps 99, the dropped 6
        // carries, and both nines turn to 0.
        while (i >= 1 && kept[i] == '9')
            kept[i--] = '0';
        // A carry out of the first digit adds a leading 1 one power higher: 9.96 becomes 100 at
        // exponent 1, read back as 10, and 600 rounded to places -3 (keep 0, dropped digit 6)
        // becomes 1 at exponent 3, that is 1000.
        if (i == 0) {
            kept[0] = '1';
            first = kept;
            ++count;
            ++exponent;
        } else {
            ++kept[i];
        }
    }
    // Count is 0 when keep is 0 and no carry was added: 400 rounded or truncated to places -3
    // gives 0.
    if (count == 0)
        return 0.0;
    const double r = fromDigits(first, count, exponent, negative);
    return r == 0.0 ? 0.0 : r;
}

constexpr std::array<const char*, 12> kMonths = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                                                 "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
constexpr std::array<const char*, 7> kDays = {"SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY"};

struct Civil {
    int year, month, day, hour, minute, second, weekday, yearDay;
};

// Rounds toward minus infinity where C++ division rounds toward zero: -1 / 86400 gives -1 here,
// not 0, so a second before 1970 falls on the day before.
std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// Counts years from March so that February 29 ends a year, and uses 400-year eras of 146097 days
// so that negative years stay exact; the last offset moves the count from the era origin to 1970.
// Tracing 1970-01-01: y becomes 1969, era 4, yoe 369, doy 306, doe 135080, and 4 * 146097 + 135080
// - 719468 is 0.
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

Civil toCivil(std::int64_t seconds)
{
    const std::int64_t days = floorDiv(seconds, 86400);
    // Because days rounds down, rest stays within 0..86399 for negative seconds too: -1 gives days
    // -1 and rest 86399, that is 23:59:59.
    const std::int64_t rest = seconds - days * 86400;
    std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    Civil c{};
    c.year = static_cast<int>(y + (m <= 2));
    c.month = static_cast<int>(m);
    c.day = static_cast<int>(d);
    c.hour = static_cast<int>(rest / 3600);
    c.minute = static_cast<int>(rest / 60 % 60);
    c.second = static_cast<int>(rest % 60);
    // days % 7 is negative before 1970, and adding 7 first keeps the sum non-negative: days -1
    // gives (-1 + 7 + 4) % 7 = 3, a Wednesday.
    c.weekday = static_cast<int>(((days % 7) + 7 + 4) % 7); // 1970-01-01 was a Thursday
    c.yearDay = static_cast<int>(days - daysFromCivil(c.year, 1, 1)) + 1;
    return c;
}

// Returns the upper-case name cut to length and cased by the first two mask characters: a
// lower-case second letter lowers the rest, and then a lower-case first letter lowers the first
// too, so "MON" gives JAN, "Mon" Jan and "mon" jan. With an upper-case second letter, or fewer
// than two characters, the name stays upper-case.
std::string cased(const char* upperName, std::string_view as, std::size_t length)
{
    std::string s(upperName);
    if (length < s.size())
        s.resize(length);
    // Case follows the mask: "DY" upper, "Dy" capitalised, "dy" lower.
    if (as.size() >= 2 && std::islower(static_cast<unsigned char>(as[1]))) {
        for (std::size_t i = 1; i < s.size(); ++i)
            s[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(s[i])));
        if (std::islower(static_cast<unsigned char>(as[0])))
            s[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(s[0])));
    }
    return s;
}

std::string pad2(int v)
{
    // Every date of every row passes here several times: no formatted print
    // for the usual case.
    if (v >= 0 && v < 100)
        return {static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)};
    char b[16];
    std::snprintf(b, sizeof b, "%02d", v);
    return b;
}

bool startsWithNoCase(std::string_view s, std::size_t at, std::string_view word)
{
    // Requires at <= s.size(): the unsigned difference would otherwise wrap. Only the subject is
    // folded, so word must already be upper-case.
    if (s.size() - at < word.size())
        return false;
    // ASCII case folded inline: a date mask is read like this for every
    // date of every row, and the locale's toupper() was most of its cost.
    for (std::size_t i = 0; i < word.size(); ++i) {
        char c = s[at + i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c != word[i])
            return false;
    }
    return true;
}

} // namespace

double roundDecimal(double value, int places)
{
    return cutDecimal(value, places, true);
}

double truncDecimal(double value, int places)
{
    return cutDecimal(value, places, false);
}

// Strips the FM, leading S and trailing MI or S modifiers and counts integer and fraction digits,
// then rounds the value to the fraction count, lays the integer digits into the mask from the
// right, appends the fraction and places the sign. The mask is upper-cased first, so fm, mi and d
// are accepted too.
std::optional<std::string> formatNumberMask(double value, std::string_view mask)
{
    std::string m;
    for (char c : mask)
        m += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    bool fm = false, leadingS = false, trailingS = false, mi = false;
    if (m.starts_with("FM")) {
        fm = true;
        m.erase(0, 2);
    }
    if (m.starts_with("S")) {
        leadingS = true;
        m.erase(0, 1);
    }
    if (m.ends_with("MI")) {
        mi = true;
        m.resize(m.size() - 2);
    } else if (m.ends_with("S")) {
        trailingS = true;
        m.resize(m.size() - 1);
    }
    // firstZero is the index, among the integer digits, of the first 0; every digit from there
    // rightward is printed even when the value has none, so "9099" shows 5 as 005.
    int intDigits = 0, fracDigits = 0, firstZero = -1;
    bool seenPoint = false;
    for (char c : m) {
        if (c == '9' || c == '0') {
            if (seenPoint) {
                ++fracDigits;
            } else {
                if (c == '0' && firstZero < 0)
                    firstZero = intDigits;
                ++intDigits;
            }
        } else if (c == '.' || c == 'D') {
            if (seenPoint)
                return std::nullopt;
            seenPoint = true;
        } else if (c == ',' || c == 'G') {
            if (seenPoint)
                return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    if (!std::isfinite(value))
        return std::nullopt;
    const bool negative = value < 0;
    // The decimal rounding comes first, so snprintf only prints a value that already has the right
    // digits: 1.005 with "9.99" shows 1.01.
    const double rounded = std::fabs(roundDecimal(value, fracDigits));

    // Integer and fraction digits of the rounded value.
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.*f", fracDigits, rounded);
    std::string text = buf;
    std::string intPart = text.substr(0, text.find('.'));
    std::string fracPart = fracDigits > 0 ? text.substr(text.find('.') + 1) : "";
    // A zero integer part is dropped, so 0.5 with "9.9" shows .5 unless a 0 in the mask forces the
    // digit back; a negative that rounds to zero, such as -0.004 with "9.99", then prints no minus
    // sign.
    if (intPart == "0")
        intPart.clear();
    const bool isZero = intPart.empty() && fracPart.find_first_not_of('0') == std::string::npos;
    const bool neg = negative && !isZero;
    // Digits forced by a 0 in the mask, and a lone 0 for a zero with no decimals.
    std::size_t minInt = firstZero >= 0 ? static_cast<std::size_t>(intDigits - firstZero) : 0;
    if (intPart.empty() && fracDigits == 0)
        minInt = std::max<std::size_t>(minInt, 1);
    while (intPart.size() < minInt)
        intPart.insert(intPart.begin(), '0');

    const std::size_t width = m.size() + 1;
    // More integer digits than the mask holds fill the whole width with #: 12345 with "999" gives
    // ####.
    if (static_cast<int>(intPart.size()) > intDigits)
        return std::string(width, '#');

    // Lay the digits into the mask from the right of the integer part.
    std::string intMask = m.substr(0, m.find_first_of(".D") == std::string::npos ? m.size() : m.find_first_of(".D"));
    std::string out;
    int remaining = static_cast<int>(intPart.size());
    // Walking the integer mask from its right end, a group separator prints a comma only while
    // digits remain to its left, else a blank: 1234 with "9G999" gives 1,234 and 12 with "9,999"
    // gives three blanks then 12. G prints a comma and D a point, like ',' and '.'.
    for (auto it = intMask.rbegin(); it != intMask.rend(); ++it) {
        if (*it == ',' || *it == 'G') {
            out.insert(out.begin(), remaining > 0 ? ',' : ' ');
        } else if (remaining > 0) {
            out.insert(out.begin(), intPart[static_cast<std::size_t>(--remaining)]);
        } else {
            out.insert(out.begin(), ' ');
        }
    }
    if (seenPoint)
        out += "." + fracPart;
    // The sign sits just left of the first digit.
    if (leadingS || (!mi && !trailingS)) {
        // The extra front column holds the sign, which goes into the blank just left of the first
        // printed character: -5 with "999" becomes "  -5" and -123 becomes "-123". With a leading
        // S a non-negative value gets a plus there.
        out = ' ' + out;
        if (neg || leadingS)
            out[out.find_first_not_of(' ') - 1] = neg ? '-' : '+';
    } else if (mi) {
        out += neg ? "-" : " ";
    } else {
        out += neg ? "-" : "+";
    }
    if (fm) {
        const std::size_t a = out.find_first_not_of(' ');
        const std::size_t b = out.find_last_not_of(' ');
        out = a == std::string::npos ? "" : out.substr(a, b - a + 1);
    }
    return out;
}

std::string dateOutOfRange(std::string_view column)
{
    return std::string("ORA-01841: (full) year must be between -4713 and +9999, and not be 0")
        + (column.empty() ? ": a stored value is outside the DATE range" : ": the value of " + std::string(column) + " is outside the DATE range");
}

std::string notADate(std::string_view column)
{
    return std::string("ORA-01858: a non-numeric character was found where a numeric was expected")
        + (column.empty() ? ": a stored value is not a date" : ": the value of " + std::string(column) + " is not a date");
}

// Each element is tested before the shorter ones it starts with (YYYY before YY, MONTH before MON,
// DDD before DAY before DY before DD before D, HH24 before HH12 and HH), since take() matches
// prefixes. Each branch moves i past what it read; an unknown element returns nothing, which the
// caller reports as ORA-01821. The range check throws rather than returning nothing, which would
// read as a bad mask.
std::optional<std::string> formatDate(std::int64_t seconds, std::string_view mask)
{
    if (!inDateRange(seconds))
        throw OraError(1841, dateOutOfRange({}));
    const Civil c = toCivil(seconds);
    std::string out;
    out.reserve(mask.size() + 8);
    std::size_t i = 0;
    while (i < mask.size()) {
        const char ch = mask[i];
        auto take = [&](std::string_view word) {
            if (!startsWithNoCase(mask, i, word))
                return false;
            return true;
        };
        if (ch == '"') {
            const std::size_t close = mask.find('"', i + 1);
            if (close == std::string_view::npos)
                return std::nullopt;
            out.append(mask.substr(i + 1, close - i - 1));
            i = close + 1;
        } else if (std::string_view(" -/:,.;").find(ch) != std::string_view::npos) {
            // A separator (before the words: none starts with one).
            out += ch;
            ++i;
        } else if (take("YYYY")) {
            // Years outside 0..9999 are the BC ones, printed by %04d, which counts the minus sign
            // in the width: -44 prints -044.
            if (c.year >= 0 && c.year < 10000) {
                out += pad2(c.year / 100);
                out += pad2(c.year % 100);
            } else {
                char b[16];
                std::snprintf(b, sizeof b, "%04d", c.year);
                out += b;
            }
            i += 4;
        } else if (take("YY") || take("RR")) {
            out += pad2(c.year % 100);
            i += 2;
        } else if (take("MONTH")) {
            std::string name = cased(kMonths[static_cast<std::size_t>(c.month - 1)], mask.substr(i, 2), 9);
            name.resize(9, ' ');
            out += name;
            i += 5;
        } else if (take("MON")) {
            out += cased(kMonths[static_cast<std::size_t>(c.month - 1)], mask.substr(i, 2), 3);
            i += 3;
        } else if (take("MM")) {
            out += pad2(c.month);
            i += 2;
        } else if (take("MI")) {
            out += pad2(c.minute);
            i += 2;
        } else if (take("DDD")) {
            char b[16];
            std::snprintf(b, sizeof b, "%03d", c.yearDay);
            out += b;
            i += 3;
        } else if (take("DAY")) {
            std::string name = cased(kDays[static_cast<std::size_t>(c.weekday)], mask.substr(i, 2), 9);
            name.resize(9, ' ');
            out += name;
            i += 3;
        } else if (take("DY")) {
            out += cased(kDays[static_cast<std::size_t>(c.weekday)], mask.substr(i, 2), 3);
            i += 2;
        } else if (take("DD")) {
            out += pad2(c.day);
            i += 2;
        } else if (take("D")) {
            out += std::to_string(c.weekday + 1);
            i += 1;
        } else if (take("HH24")) {
            out += pad2(c.hour);
            i += 4;
        } else if (take("HH12") || take("HH")) {
            const int h = c.hour % 12 == 0 ? 12 : c.hour % 12;
            out += pad2(h);
            i += take("HH12") ? 4 : 2;
        } else if (take("SS")) {
            out += pad2(c.second);
            i += 2;
        } else if (take("AM") || take("PM")) {
            // The marker follows the time, not the mask: a mask of PM prints AM before noon,
            // always upper-case.
            out += c.hour < 12 ? "AM" : "PM";
            i += 2;
        } else {
            return std::nullopt;
        }
    }
    return out;
}

// Fields are read in mask order into defaults of 1970-01-01 00:00:00, so a mask without a year or
// time keeps those; leading blanks in the text are skipped before each element unless the mask has
// a blank there, and the ranges are checked only once the whole text is read.
std::optional<std::int64_t> parseDate(std::string_view text, std::string_view mask)
{
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    bool pm = false, twelve = false;
    std::size_t t = 0, i = 0;
    auto number = [&](std::size_t maxDigits, int& target) {
        std::size_t n = 0;
        int v = 0;
        while (t < text.size() && n < maxDigits && std::isdigit(static_cast<unsigned char>(text[t]))) {
            v = v * 10 + (text[t] - '0');
            ++t;
            ++n;
        }
        if (n == 0)
            return false;
        target = v;
        return true;
    };
    while (i < mask.size()) {
        while (t < text.size() && text[t] == ' ' && mask[i] != ' ')
            ++t;
        if (startsWithNoCase(mask, i, "YYYY")) {
            if (!number(4, year))
                return std::nullopt;
            i += 4;
        } else if (startsWithNoCase(mask, i, "RR") || startsWithNoCase(mask, i, "YY")) {
            if (!number(2, year))
                return std::nullopt;
            // Two-digit years pivot at 50 for RR and YY alike: 07 becomes 2007 and 85 becomes
            // 1985.
            year += year < 50 ? 2000 : 1900;
            i += 2;
        } else if (startsWithNoCase(mask, i, "MON")) {
            bool found = false;
            for (std::size_t k = 0; k < kMonths.size() && !found; ++k)
                if (startsWithNoCase(text, t, std::string_view(kMonths[k]).substr(0, 3))) {
                    month = static_cast<int>(k) + 1;
                    t += 3;
                    found = true;
                }
            if (!found)
                return std::nullopt;
            i += 3;
        } else if (startsWithNoCase(mask, i, "MM")) {
            if (!number(2, month))
                return std::nullopt;
            i += 2;
        } else if (startsWithNoCase(mask, i, "MI")) {
            if (!number(2, minute))
                return std::nullopt;
            i += 2;
        } else if (startsWithNoCase(mask, i, "DD")) {
            if (!number(2, day))
                return std::nullopt;
            i += 2;
        } else if (startsWithNoCase(mask, i, "HH24")) {
            if (!number(2, hour))
                return std::nullopt;
            i += 4;
        } else if (startsWithNoCase(mask, i, "HH12") || startsWithNoCase(mask, i, "HH")) {
            if (!number(2, hour))
                return std::nullopt;
            twelve = true;
            i += startsWithNoCase(mask, i, "HH12") ? 4 : 2;
        } else if (startsWithNoCase(mask, i, "SS")) {
            if (!number(2, second))
                return std::nullopt;
            i += 2;
        } else if (startsWithNoCase(mask, i, "AM") || startsWithNoCase(mask, i, "PM")) {
            pm = startsWithNoCase(text, t, "PM");
            t += 2;
            i += 2;
        } else {
            if (t < text.size() && text[t] == mask[i])
                ++t;
            else if (mask[i] != ' ')
                return std::nullopt;
            ++i;
        }
    }
    while (t < text.size() && text[t] == ' ')
        ++t;
    if (t != text.size())
        return std::nullopt;
    // HH and HH12 take 1..12, then 12 becomes 0 before the PM offset: 12 AM is hour 0, 12 PM hour
    // 12 and 3 PM hour 15.
    if (twelve) {
        if (hour < 1 || hour > 12)
            throw OraError::ora(1849, "hour must be between 1 and 12");
        hour = hour % 12 + (pm ? 12 : 0);
    }
    // Oracle checks each field against its range, the day against its month.
    if (year == 0)
        throw OraError::ora(1841, "(full) year must be between -4713 and +9999, and not be 0");
    // The month is checked before the day so that kMonthDays is indexed only with a valid month;
    // with Gregorian leap years, 2023-02-29 and 1900-02-29 raise ORA-01839 while 2000-02-29
    // passes.
    if (month < 1 || month > 12)
        throw OraError::ora(1843, "not a valid month");
    if (day < 1 || day > 31)
        throw OraError::ora(1847, "day of month must be between 1 and last day of month");
    static constexpr int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    if (day > kMonthDays[month - 1] + (month == 2 && leap ? 1 : 0))
        throw OraError::ora(1839, "date not valid for month specified");
    if (hour > 23)
        throw OraError::ora(1850, "hour must be between 0 and 23");
    if (minute > 59)
        throw OraError::ora(1851, "minutes must be between 0 and 59");
    if (second > 59)
        throw OraError::ora(1852, "seconds must be between 0 and 59");
    return daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 + hour * 3600
        + minute * 60 + second;
}

// Converts value from unit to base units, then picks the display unit: from P down to one above
// minUnit, the first unit u at which the figure in the unit below rounds to more than 9999;
// otherwise minUnit. The unit is one character of " KMGTP" matched exactly, so "k" or "KB" count
// as none, and any base but exactly 1024 steps by 1000. A NULL or zero value gives one blank, a
// NULL precision the unit letter alone.
std::string v1024(std::optional<double> value, std::optional<std::string> unit, std::optional<std::string> minUnit,
                  std::optional<double> precision, std::optional<double> base)
{
    if (!value || *value == 0.0)
        return " ";
    static constexpr std::string_view kUnits = " KMGTP";
    auto unitIndex = [](const std::optional<std::string>& u) -> int {
        if (!u || u->size() != 1)
            return 0;
        const std::size_t k = kUnits.find((*u)[0]);
        return k == std::string_view::npos || k == 0 ? 0 : static_cast<int>(k);
    };
    const double step = base && *base == 1024 ? 1024.0 : 1000.0;
    auto multiple = [&](int k) { return std::pow(step, k); };
    const double plain = *value * multiple(unitIndex(unit));
    const int minIdx = unitIndex(minUnit);

    std::optional<int> places;
    if (precision)
        places = std::isnan(*precision) ? 0 : static_cast<int>(std::clamp(std::trunc(*precision), -400.0, 400.0));
    int chosen = minIdx;
    if (places) {
        // With 123456 base units, no minUnit and precision 0, the figures in M down to K-less
        // units are checked: 123456 / 1000 rounds to 123, not above 9999, while at u = 1 the plain
        // 123456 is, so K is chosen.
        for (int u = 5; u > minIdx; --u) {
            if (roundDecimal(plain / multiple(u - 1), *places) > 9999) {
                chosen = u;
                break;
            }
        }
    }
    const char letter = kUnits[static_cast<std::size_t>(chosen)];
    if (!places)
        return std::string(1, letter);
    // At most two decimals are shown: 0 places use "9999", 1 place "9999.9", any other count,
    // negative included, "9999.99". The example above shows 123 through "9999" as "  123", then K.
    const char* mask = *places == 0 ? "9999" : *places == 1 ? "9999.9" : "9999.99";
    const double shown = roundDecimal(plain / multiple(chosen), *places);
    return formatNumberMask(shown, mask).value_or("") + letter;
}

} // namespace oradb::xlate
