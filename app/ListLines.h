#pragma once

#include <string>

class clsDbInstance;
class clsSnapId;

// The fixed-pitch lines of the instance combo box and the interval list.
namespace listlines {

// Blanks before the value up to `width` characters; a longer value is kept
// whole rather than cut, so no figure is ever hidden.
std::string rightAligned(const std::string& value, int width);
std::string leftAligned(const std::string& value, int width);

// Right-aligned in `width` characters, at least one blank before it: a value
// of `width` characters or more is cut to its first width - 1, so that the
// columns of a line never run together.
std::string separatedColumn(const std::string& value, int width);

// DBID, DB_NAME, VERSION, INSTANCE_NUMBER, INSTANCE_NAME, HOST_NAME in 18
// characters each, PARALLEL in 10, each a separatedColumn: 118 characters
// whatever the values' lengths.
std::string dbInstanceLine(const clsDbInstance& list, int i);

// Start time right-aligned in 20, three blanks, end time in 20, start and end
// id in 10 each, three blanks, the status left-aligned in 15: 81 characters.
std::string snapIdLine(const clsSnapId& list, int i);

// The column headers shown above the two lists.
extern const char* const kDbInstanceHeader;
extern const char* const kSnapIdHeader;

} // namespace listlines
