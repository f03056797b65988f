#include "LocalValues.h"

#include <cstdint>

#include <sqlite3.h>

#include "OraError.h"
#include "OraNumber.h"
#include "xlate/OraFormat.h"

namespace oradb::local {

// 'YYYY/MM/DD HH24:MI:SS' of a DATE stored as seconds since 1970; a stored
// value outside the DATE range is Oracle's error naming the column.
std::string formatDate(sqlite3_stmt* stmt, int column, std::int64_t seconds)
{
    if (!xlate::inDateRange(seconds)) {
        const char* name = sqlite3_column_name(stmt, column);
        throw OraError(1841, xlate::dateOutOfRange(name ? name : ""));
    }
    return *xlate::formatDate(seconds, "YYYY/MM/DD HH24:MI:SS");
}

void renderText(sqlite3_stmt* stmt, int column, std::string& out);

std::optional<std::string> renderValue(sqlite3_stmt* stmt, int column, bool isDate)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_NULL:
        return std::nullopt;
    case SQLITE_INTEGER: {
        const std::int64_t v = sqlite3_column_int64(stmt, column);
        return isDate ? formatDate(stmt, column, v) : formatNumber(v);
    }
    case SQLITE_FLOAT: {
        const double v = sqlite3_column_double(stmt, column);
        if (!xlate::inNumberRange(v))
            throw OraError::ora(1426, "numeric overflow");
        return formatNumber(v);
    }
    case SQLITE_BLOB: {
        static constexpr char kHex[] = "0123456789ABCDEF";
        const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(stmt, column));
        const int n = sqlite3_column_bytes(stmt, column);
        std::string out;
        out.reserve(static_cast<std::size_t>(n) * 2);
        for (int i = 0; i < n; ++i) {
            out += kHex[bytes[i] >> 4];
            out += kHex[bytes[i] & 0xf];
        }
        return out;
    }
    default: {
        std::optional<std::string> out;
        renderText(stmt, column, out.emplace());
        return out;
    }
    }
}

// A text column into `out`, whose room is used again: a row read after row
// into the same texts allocates nothing for them.
void renderText(sqlite3_stmt* stmt, int column, std::string& out)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    out.assign(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
    // Trailing blanks are not kept (dynaset option 28): ' ' arrives as "".
    const auto last = out.find_last_not_of(' ');
    out.erase(last == std::string::npos ? 0 : last + 1);
}

void renderInto(sqlite3_stmt* stmt, int column, bool isDate, std::optional<std::string>& out)
{
    if (sqlite3_column_type(stmt, column) == SQLITE_TEXT)
        renderText(stmt, column, out ? *out : out.emplace());
    else
        out = renderValue(stmt, column, isDate);
}

} // namespace oradb::local
