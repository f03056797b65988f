#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace oradb {

// The STATSPACK tables and columns the repository holds: the union of the
// versions we read. Generated from tools/schema/statspack-schema.tsv.
struct CatalogColumn {
    std::string_view table;   // "STATS$SNAPSHOT"
    std::string_view column;  // "SNAP_TIME"
    std::string_view oraType; // "NUMBER", "VARCHAR2(64)", "DATE", "RAW(8)"
    bool nullable;
    int keyPosition;          // 1-based position in the primary key, 0 when not a key column
    bool in92;
    bool in112;
};

enum class OraType { Number, Varchar2, Date, Raw };

std::span<const CatalogColumn> catalogColumns();

// Whether the catalogue holds the table (its upper-case name).
bool catalogHasTable(std::string_view table);

// The columns of the table's primary key (in key order) where the repository
// declares the key on them as they are: a WITHOUT ROWID table, one row per
// key. Empty for a table without a key, for one whose key falls back to
// another column for 9.2 data (a rowid table with a unique index on an
// expression) and for an unknown table.
std::vector<std::string_view> plainPrimaryKey(std::string_view table);

// Type of a column, names in any case; nothing when the table or column is unknown.
// Covers the stand-in views of the repository (v$lock_type, dual) as well.
std::optional<OraType> columnType(std::string_view table, std::string_view column);

// Indexes the repository holds beyond the tables' keys, for the statements
// that read a table by other columns (RepositorySchema creates them).
struct ExtraIndex {
    std::string_view table, name, columns; // columns: the index's SQL list, names quoted
};
std::span<const ExtraIndex> extraIndexes();

} // namespace oradb
