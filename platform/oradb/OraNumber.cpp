#include "OraNumber.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace oradb {

std::string formatNumber(std::int64_t value)
{
    return std::to_string(value);
}

Digits15 digits15(double absValue)
{
    // d.dddddddddddddde[+-]X..., as printf's "%.14e" writes it.
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, absValue, std::chars_format::scientific, 14);
    Digits15 d{};
    d.digits[0] = buf[0];
    std::copy(buf + 2, buf + 16, d.digits + 1);
    int exponent = 0;
    std::from_chars(buf[17] == '+' ? buf + 18 : buf + 17, r.ptr, exponent);
    d.exponent = exponent;
    return d;
}

namespace {

// The shortest digits that read back as |value|, when there are at most 15
// of them: then they are also its 15 correctly rounded digits, as a normal
// double lies far closer to them than half a unit of the 15th (under a
// hundredth of one). Most figures a statement rounds are such; finding them
// costs half of what rounding to 15 digits does.
bool shortDigits15(double absValue, Digits15& d)
{
    if (absValue < std::numeric_limits<double>::min())
        return false;
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, absValue, std::chars_format::scientific);
    char* e = std::find(buf, r.ptr, 'e'); // "d" or "d.ddd", then "e[+-]X..."
    const std::ptrdiff_t mantissa = e - buf;
    if (e == r.ptr || (mantissa == 1 ? 1 : mantissa - 1) > 15)
        return false;
    d.digits[0] = buf[0];
    char* out = mantissa > 1 ? std::copy(buf + 2, e, d.digits + 1) : d.digits + 1;
    std::fill(out, d.digits + 15, '0');
    int exponent = 0;
    std::from_chars(e[1] == '+' ? e + 2 : e + 1, r.ptr, exponent);
    d.exponent = exponent;
    return true;
}

} // namespace

std::string formatNumber(double value)
{
    if (!std::isfinite(value))
        return value > 0 ? "~" : (value < 0 ? "-~" : "~"); // Oracle's text for +/- infinity
    if (value == 0.0)
        return "0";
    // A whole number of up to 15 digits is its own text.
    if (std::fabs(value) < 1e15 && value == std::trunc(value))
        return std::to_string(static_cast<std::int64_t>(value));

    // 15 significant digits, then written out positionally.
    Digits15 d{};
    if (!shortDigits15(std::fabs(value), d))
        d = digits15(std::fabs(value));
    std::string_view digits(d.digits, 15);
    while (digits.size() > 1 && digits.back() == '0')
        digits.remove_suffix(1);
    const int exponent = d.exponent;

    std::string out;
    if (value < 0)
        out += '-';
    const int intDigits = exponent + 1; // digits before the decimal point
    if (intDigits <= 0) {
        out += '.';
        out.append(static_cast<std::size_t>(-intDigits), '0');
        out += digits;
    } else if (static_cast<std::size_t>(intDigits) >= digits.size()) {
        out += digits;
        out.append(static_cast<std::size_t>(intDigits) - digits.size(), '0');
    } else {
        out.append(digits.substr(0, static_cast<std::size_t>(intDigits)));
        out += '.';
        out.append(digits.substr(static_cast<std::size_t>(intDigits)));
    }
    return out;
}

std::optional<double> parseNumber(std::string_view text)
{
    std::size_t i = 0, n = text.size();
    auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (i < n && isBlank(text[i]))
        ++i;
    while (n > i && isBlank(text[n - 1]))
        --n;
    if (i == n)
        return std::nullopt;
    std::size_t start = i;
    if (text[i] == '+' || text[i] == '-')
        ++i;
    bool anyDigit = false, dot = false;
    for (; i < n; ++i) {
        const char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            anyDigit = true;
        } else if (c == '.' && !dot) {
            dot = true;
        } else {
            break;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-'))
            ++i;
        bool expDigit = false;
        while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) {
            ++i;
            expDigit = true;
        }
        if (!expDigit)
            return std::nullopt;
    }
    if (i != n)
        return std::nullopt;
    std::string s(text.substr(start, n - start));
    return std::strtod(s.c_str(), nullptr);
}

std::optional<NumberValue> readNumber(std::string_view text)
{
    // Most texts read here are plain integers (a series binds its snapshot
    // ids and keys as text, four for every interval): up to 18 digits, and
    // a minus, cannot overflow and read at once.
    const std::size_t sign = !text.empty() && text.front() == '-' ? 1 : 0;
    if (text.size() > sign && text.size() - sign <= 18
        && std::all_of(text.begin() + static_cast<std::ptrdiff_t>(sign), text.end(),
                       [](char c) { return c >= '0' && c <= '9'; })) {
        std::int64_t integer = 0;
        for (std::size_t i = sign; i < text.size(); ++i)
            integer = integer * 10 + (text[i] - '0');
        return NumberValue{true, sign ? -integer : integer, 0.0};
    }
    const std::optional<double> value = parseNumber(text);
    if (!value)
        return std::nullopt;
    // The grammar is parseNumber's: blanks, one sign, digits, maybe a point.
    auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    std::string_view t = text;
    while (!t.empty() && isBlank(t.front()))
        t.remove_prefix(1);
    while (!t.empty() && isBlank(t.back()))
        t.remove_suffix(1);
    if (!t.empty() && t.front() == '+')
        t.remove_prefix(1);
    std::int64_t integer = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), integer);
    const std::string_view rest(end, static_cast<std::size_t>(t.data() + t.size() - end));
    if (ec == std::errc() && (rest.empty() || rest.find_first_not_of('0', 1) == std::string_view::npos)
        && (rest.empty() || rest.front() == '.'))
        return NumberValue{true, integer, 0.0};
    if (std::trunc(*value) == *value && std::fabs(*value) < 9007199254740992.0)
        return NumberValue{true, static_cast<std::int64_t>(*value), 0.0};
    return NumberValue{false, 0, *value};
}

} // namespace oradb
