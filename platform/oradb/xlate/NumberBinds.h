#pragma once

#include <string>
#include <vector>

namespace oradb::xlate {

// A bind that every use of the statement converts to a number, written
// ora_num(?k) each time, is written ?k and listed here instead: the driver
// binds its value as a number once (a text as a NUMBER parameter's is read,
// ORA-01722 when it is none), where SQLite would call the conversion once
// per use and per run. `sql` is rewritten; the result holds, per bind slot,
// whether it takes a number.
std::vector<bool> takeNumberBinds(std::string& sql, std::size_t bindCount);

} // namespace oradb::xlate
