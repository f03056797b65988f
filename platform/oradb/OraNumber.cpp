#include "OraNumber.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace oradb {

std::string formatNumber(std::int64_t value)
{
    return std::to_string(value);
}

std::string formatNumber(double value)
{
    if (!std::isfinite(value))
        return value > 0 ? "~" : (value < 0 ? "-~" : "~"); // Oracle's text for +/- infinity
    if (value == 0.0)
        return "0";

    // 15 significant digits, then written out positionally.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    // buf: d.dddddddddddddde[+-]XX
    std::string digits;
    digits += buf[0];
    digits.append(buf + 2, 14);
    int exponent = std::atoi(buf + 17);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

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
        out.append(digits, 0, static_cast<std::size_t>(intDigits));
        out += '.';
        out.append(digits, static_cast<std::size_t>(intDigits));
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

} // namespace oradb
