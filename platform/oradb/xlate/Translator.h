#pragma once

#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace oradb::xlate {

// One Oracle statement turned into SQLite. Bind placeholders in `sql` are
// written as ?NNN; binds[k] is the Oracle bind name (upper case, no colon) of
// ?(k+1). A name used several times is listed once.
struct Translation {
    std::string sql;
    std::vector<std::string> binds;
    // How each result column must be rendered to text (see OracleFunctions).
    std::vector<std::string> columnNames;
};

// Translates one Oracle query. Throws OraError naming the construct, line and
// column when the text holds something it does not know. Cached per exact text.
const Translation& translate(std::string_view oracleSql);

// Registers the Oracle functions the translated SQL calls on a connection.
void registerOracleFunctions(sqlite3* db);

} // namespace oradb::xlate
