#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace oradb {

// The upper case of an ASCII letter; any other byte stays as it is, whatever
// the locale (names are compared thousands of times per series: inline, no
// locale look-up).
constexpr unsigned char upperByte(unsigned char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - ('a' - 'A')) : c;
}

// Oracle keeps unquoted names in upper case; names here are ASCII.
inline std::string upperAscii(std::string_view s)
{
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(upperByte(c)); });
    return out;
}

// Names are mostly written alike on both sides: the bytes are compared as
// they are first.
inline bool equalsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    if (a == b)
        return true;
    return std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return upperByte(static_cast<unsigned char>(x)) == upperByte(static_cast<unsigned char>(y));
    });
}

// Orders names as their upper-case forms would order, without making them.
inline bool lessNoCase(std::string_view a, std::string_view b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return upperByte(static_cast<unsigned char>(x)) < upperByte(static_cast<unsigned char>(y));
    });
}

} // namespace oradb
