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

// Bytes that are equal need no folding: names are mostly written alike on
// both sides.
inline bool equalsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && upperByte(static_cast<unsigned char>(a[i])) != upperByte(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace oradb
