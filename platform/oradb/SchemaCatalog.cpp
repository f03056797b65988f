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

} // namespace oradb
