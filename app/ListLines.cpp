#include "ListLines.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "session/clsDbInstance.h"
#include "session/clsSnapId.h"

namespace listlines {
namespace {

struct Range {
    char32_t first, last;
};

// The characters of East Asian Width W (wide) and F (fullwidth) in Unicode
// 14.0's EastAsianWidth.txt, two columns each in a fixed-pitch font: Hangul
// Jamo, CJK radicals, punctuation, Hiragana, Katakana, Bopomofo, the CJK
// ideographs and their extensions (whole blocks, as the file's defaults for
// their unassigned code points), Yi, Hangul syllables, the vertical,
// compatibility and fullwidth forms, Tangut and the Kana supplements, and the
// emoji shown wide. Adjacent ranges are joined across unassigned code points.
// Sorted, for a binary search.
constexpr Range kWide[] = {
    {0x1100, 0x115F}, {0x231A, 0x231B}, {0x2329, 0x232A}, {0x23E9, 0x23EC}, {0x23F0, 0x23F0}, {0x23F3, 0x23F3},
    {0x25FD, 0x25FE}, {0x2614, 0x2615}, {0x2648, 0x2653}, {0x267F, 0x267F}, {0x2693, 0x2693}, {0x26A1, 0x26A1},
    {0x26AA, 0x26AB}, {0x26BD, 0x26BE}, {0x26C4, 0x26C5}, {0x26CE, 0x26CE}, {0x26D4, 0x26D4}, {0x26EA, 0x26EA},
    {0x26F2, 0x26F3}, {0x26F5, 0x26F5}, {0x26FA, 0x26FA}, {0x26FD, 0x26FD}, {0x2705, 0x2705}, {0x270A, 0x270B},
    {0x2728, 0x2728}, {0x274C, 0x274C}, {0x274E, 0x274E}, {0x2753, 0x2755}, {0x2757, 0x2757}, {0x2795, 0x2797},
    {0x27B0, 0x27B0}, {0x27BF, 0x27BF}, {0x2B1B, 0x2B1C}, {0x2B50, 0x2B50}, {0x2B55, 0x2B55}, {0x2E80, 0x303E},
    {0x3041, 0x3247}, {0x3250, 0x4DBF}, {0x4E00, 0xA4C6}, {0xA960, 0xA97C}, {0xAC00, 0xD7A3}, {0xF900, 0xFAFF},
    {0xFE10, 0xFE19}, {0xFE30, 0xFE6B}, {0xFF01, 0xFF60}, {0xFFE0, 0xFFE6}, {0x16FE0, 0x1B2FB}, {0x1F004, 0x1F004},
    {0x1F0CF, 0x1F0CF}, {0x1F18E, 0x1F18E}, {0x1F191, 0x1F19A}, {0x1F200, 0x1F320}, {0x1F32D, 0x1F335},
    {0x1F337, 0x1F37C}, {0x1F37E, 0x1F393}, {0x1F3A0, 0x1F3CA}, {0x1F3CF, 0x1F3D3}, {0x1F3E0, 0x1F3F0},
    {0x1F3F4, 0x1F3F4}, {0x1F3F8, 0x1F43E}, {0x1F440, 0x1F440}, {0x1F442, 0x1F4FC}, {0x1F4FF, 0x1F53D},
    {0x1F54B, 0x1F54E}, {0x1F550, 0x1F567}, {0x1F57A, 0x1F57A}, {0x1F595, 0x1F596}, {0x1F5A4, 0x1F5A4},
    {0x1F5FB, 0x1F64F}, {0x1F680, 0x1F6C5}, {0x1F6CC, 0x1F6CC}, {0x1F6D0, 0x1F6D2}, {0x1F6D5, 0x1F6DF},
    {0x1F6EB, 0x1F6EC}, {0x1F6F4, 0x1F6FC}, {0x1F7E0, 0x1F7F0}, {0x1F90C, 0x1F93A}, {0x1F93C, 0x1F945},
    {0x1F947, 0x1F9FF}, {0x1FA70, 0x1FAF6}, {0x20000, 0x3FFFD},
};

constexpr bool sortedApart()
{
    for (std::size_t i = 0; i < std::size(kWide); ++i)
        if (kWide[i].first > kWide[i].last || (i > 0 && kWide[i - 1].last + 1 >= kWide[i].first))
            return false;
    return true;
}
static_assert(sortedApart(), "the wide ranges are sorted, apart and not empty");

int columnsOf(char32_t c)
{
    if (c < kWide[0].first)
        return 1;
    const Range* r = std::upper_bound(std::begin(kWide), std::end(kWide), c,
                                      [](char32_t v, const Range& range) { return v < range.first; });
    return r != std::begin(kWide) && c <= (r - 1)->last ? 2 : 1;
}

// One UTF-8 character at `at`: its length in bytes and its columns. A byte
// that starts no well-formed character is one character of one column.
std::pair<std::size_t, int> characterAt(const std::string& utf8, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(utf8[i]); };
    const unsigned char lead = byte(at);
    const std::size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (n <= 1 || at + n > utf8.size())
        return {1, 1};
    char32_t c = lead & (0x7F >> n);
    for (std::size_t i = 1; i < n; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return {1, 1};
        c = (c << 6) | (byte(at + i) & 0x3F);
    }
    return {n, columnsOf(c)};
}

// The columns a text takes in a fixed-pitch font: two for a wide or
// fullwidth character, one for any other.
int columns(const std::string& utf8)
{
    int n = 0;
    for (std::size_t at = 0; at < utf8.size();) {
        const auto [bytes, cols] = characterAt(utf8, at);
        at += bytes;
        n += cols;
    }
    return n;
}

// The longest run of whole characters from the start that fits in `limit`
// columns, and the columns it takes.
std::pair<std::string, int> fitting(const std::string& utf8, int limit)
{
    std::size_t at = 0;
    int used = 0;
    while (at < utf8.size()) {
        const auto [bytes, cols] = characterAt(utf8, at);
        if (used + cols > limit)
            break;
        at += bytes;
        used += cols;
    }
    return {utf8.substr(0, at), used};
}

} // namespace

const char* const kDbInstanceHeader =
    "               DBID           DB_NAME          VERSION    INSTANCE_NUMBER     INSTANCE_NAME         HOST_NAME       RAC";
const char* const kSnapIdHeader = "  START TIME             END TIME            START ID    END ID    STATUS";

std::string rightAligned(const std::string& value, int width)
{
    const int pad = width - columns(value);
    return pad > 0 ? std::string(static_cast<std::size_t>(pad), ' ') + value : value;
}

std::string leftAligned(const std::string& value, int width)
{
    const int pad = width - columns(value);
    return pad > 0 ? value + std::string(static_cast<std::size_t>(pad), ' ') : value;
}

std::string separatedColumn(const std::string& value, int width)
{
    if (columns(value) < width)
        return rightAligned(value, width);
    // Cut between characters: a wide one that would take the last column
    // leaves it blank, so the column keeps its width.
    const auto [kept, used] = fitting(value, width - 1);
    return std::string(static_cast<std::size_t>(width - used), ' ') + kept;
}

std::string dbInstanceLine(const clsDbInstance& list, int i)
{
    return separatedColumn(list.dbid(i), 18) + separatedColumn(list.DB_NAME(i), 18)
        + separatedColumn(list.VERSION(i), 18) + separatedColumn(list.INSTANCE_NUMBER(i), 18)
        + separatedColumn(list.INSTANCE_NAME(i), 18) + separatedColumn(list.HOST_NAME(i), 18)
        + separatedColumn(list.PARALLEL(i), 10);
}

std::string snapIdLine(const clsSnapId& list, int i)
{
    return rightAligned(list.START_SNAP_TIME(i), 20) + "   " + rightAligned(list.END_SNAP_TIME(i), 20)
        + rightAligned(list.START_SNAP_ID(i), 10) + rightAligned(list.END_SNAP_ID(i), 10) + "   "
        + leftAligned(list.REPORT_STATUS(i), 15);
}

} // namespace listlines
