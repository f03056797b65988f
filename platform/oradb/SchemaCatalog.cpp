#include "SchemaCatalog.h"

#include "OraText.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace oradb {
namespace {

constexpr CatalogColumn kColumns[] = {
#include "StatspackCatalog.inc"
};

OraType typeOf(std::string_view oraType)
{
    if (oraType.starts_with("VARCHAR2") || oraType.starts_with("CHAR"))
        return OraType::Varchar2;
    if (oraType == "DATE")
        return OraType::Date;
    if (oraType.starts_with("RAW"))
        return OraType::Raw;
    return OraType::Number;
}

// Indexes for the statements that read a table by other columns than its
// key, so that one interval's rows stay an index range however long the
// repository's history is.
constexpr ExtraIndex kExtraIndexes[] = {
    // Memory resize operations are selected by start or end time.
    {"STATS$MEMORY_RESIZE_OPS", "MEMORY_RESIZE_OPS_START", R"("DBID", "INSTANCE_NUMBER", "START_TIME")"},
    {"STATS$MEMORY_RESIZE_OPS", "MEMORY_RESIZE_OPS_END", R"("DBID", "INSTANCE_NUMBER", "END_TIME")"},
    // Undo statistics periods are selected by overlap with an interval: from
    // the interval's begin onwards, rather than from the start of history.
    {"STATS$UNDOSTAT", "UNDOSTAT_END", R"("DBID", "INSTANCE_NUMBER", "END_TIME")"},
    // ... and, with the begin bound the translator derives from the longest
    // period, between two begin times; the longest period is one probe.
    {"STATS$UNDOSTAT", "UNDOSTAT_BEGIN", R"("DBID", "INSTANCE_NUMBER", "BEGIN_TIME")"},
    {"STATS$UNDOSTAT", "UNDOSTAT_LENGTH", R"(("END_TIME" - "BEGIN_TIME"))"},
    // A statement's plans are looked up by its key within the interval's
    // snapshots; a statement that stays in the shared pool has a row in
    // every snapshot of the history.
    {"STATS$SQL_PLAN_USAGE", "SQL_PLAN_USAGE_STATEMENT",
     R"("OLD_HASH_VALUE", "DBID", "INSTANCE_NUMBER", "SNAP_ID")"},
    {"STATS$SQL_PLAN_USAGE", "SQL_PLAN_USAGE_STATEMENT92", R"("HASH_VALUE", "DBID", "INSTANCE_NUMBER", "SNAP_ID")"},
    // A statement's history reads that one statement's rows of each interval
    // (its key condition reaches the table under the per-statement window):
    // the interval's range of the instance, with OLD_HASH_VALUE tested in
    // the index before any row is read. The key is not put before SNAP_ID:
    // such an index would hand the rankings, which read every statement,
    // their rows in window order and tempt the planner into reading the
    // instance's whole history to save a sort. TEXT_SUBSET next gives rows
    // of one statement and snapshot the key's own order; HASH_VALUE last is
    // the key of the 9.2 statements, tested in the index as well. A file
    // written before this index gives the same rows through the primary
    // key's snapshot range, reading each row of the range to test the key.
    {"STATS$SQL_SUMMARY", "SQL_SUMMARY_STATEMENT",
     R"("DBID", "INSTANCE_NUMBER", "SNAP_ID", "OLD_HASH_VALUE", "TEXT_SUBSET", "HASH_VALUE")"},
};

} // namespace

std::span<const CatalogColumn> catalogColumns()
{
    return kColumns;
}

bool catalogHasTable(std::string_view table)
{
    return std::any_of(std::begin(kColumns), std::end(kColumns), [&](const CatalogColumn& c) { return c.table == table; });
}

std::vector<std::string_view> plainPrimaryKey(std::string_view table)
{
    std::vector<const CatalogColumn*> key;
    bool tableIn92 = false;
    for (const CatalogColumn& c : kColumns) {
        if (c.table != table)
            continue;
        tableIn92 = tableIn92 || c.in92;
        if (c.keyPosition > 0)
            key.push_back(&c);
    }
    std::sort(key.begin(), key.end(), [](auto* a, auto* b) { return a->keyPosition < b->keyPosition; });
    std::vector<std::string_view> out;
    for (const CatalogColumn* c : key) {
        if (!c->in92 && tableIn92)
            return {}; // this column's 9.2 value lives in another: the key is an expression
        out.push_back(c->column);
    }
    return out;
}

std::optional<OraType> columnType(std::string_view table, std::string_view column)
{
    if (equalsNoCase(table, "V$LOCK_TYPE"))
        return (equalsNoCase(column, "TYPE") || equalsNoCase(column, "NAME")) ? std::optional(OraType::Varchar2)
                                                                              : std::nullopt;
    if (equalsNoCase(table, "DUAL"))
        return equalsNoCase(column, "DUMMY") ? std::optional(OraType::Varchar2) : std::nullopt;
    for (const CatalogColumn& c : kColumns)
        if (equalsNoCase(c.table, table) && equalsNoCase(c.column, column))
            return typeOf(c.oraType);
    return std::nullopt;
}

std::span<const ExtraIndex> extraIndexes()
{
    return kExtraIndexes;
}

} // namespace oradb
