#pragma once

#include <string>

class clsDbInstance;
class clsSnapId;

// The fixed-pitch lines of the instance combo box and the interval list.
// Widths are columns of a fixed-pitch font: a wide or fullwidth character
// (East Asian Width W or F: kanji, kana, Hangul, fullwidth forms) takes two,
// any other one.
namespace listlines {

// Blanks before the value up to `width` columns; a longer value is kept
// whole rather than cut, so no figure is ever hidden.
std::string rightAligned(const std::string& value, int width);
std::string leftAligned(const std::string& value, int width);

// Right-aligned in `width` columns, at least one blank before it: a value of
// `width` columns or more is cut, between two characters, to the most that
// fits in width - 1, so that the columns of a line never run together.
std::string separatedColumn(const std::string& value, int width);

// DBID, DB_NAME, VERSION, INSTANCE_NUMBER, INSTANCE_NAME, HOST_NAME in 18
// columns each, PARALLEL in 10, each a separatedColumn: 118 columns whatever
// the values' lengths.
std::string dbInstanceLine(const clsDbInstance& list, int i);

// Start time right-aligned in 20, three blanks, end time in 20, start and end
// id in 10 each, three blanks, the status left-aligned in 15: 81 columns for
// values that fit.
std::string snapIdLine(const clsSnapId& list, int i);

// The column headers shown above the two lists.
extern const char* const kDbInstanceHeader;
extern const char* const kSnapIdHeader;

} // namespace listlines
