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
