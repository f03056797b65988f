#pragma once

// A column of the row a statement stands on, as the caller reads it: text.

#include <optional>
#include <string>

struct sqlite3_stmt;

namespace oradb::local {

// The value of `column` into `out` (nullopt for NULL); a text reuses the
// room `out` already has. isDate: the column is declared DATE.
void renderInto(sqlite3_stmt* stmt, int column, bool isDate, std::optional<std::string>& out);

} // namespace oradb::local
