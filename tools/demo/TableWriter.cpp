/*
 * Works out, from the repository schema catalogue and three lists of exceptions, which STATSPACK
 * tables and columns each release has, and prepares per-table INSERT statements that bind only
 * those. For 9 and 11 the catalogue's own flags decide; 10 starts from the 11.2 shape, drops the
 * 11-only tables and columns, and adds back the one 10-only table. A TableWriter prepares its
 * statement once in the constructor, then each insert() takes a value for every named column in
 * the same order and skips the ones the release lacks.
 */
#include "tools/demo/TableWriter.h"

#include "platform/oradb/SchemaCatalog.h"

#include <sqlite3.h>

#include <algorithm>
#include <span>
#include <stdexcept>

namespace demo {
namespace {

// What 10.2 lacks of the 11.2 shape, and what only 10.x had.
constexpr std::string_view kOnly11Tables[] = {
    "STATS$IOSTAT_FUNCTION",    "STATS$IOSTAT_FUNCTION_NAME", "STATS$MEMORY_TARGET_ADVICE",
    "STATS$MEMORY_DYNAMIC_COMPS", "STATS$MEMORY_RESIZE_OPS",  "STATS$INTERCONNECT_PINGS",
};
struct TableColumn {
    std::string_view table, column;
};
constexpr TableColumn kOnly11Columns[] = {
    {"STATS$DATABASE_INSTANCE", "PLATFORM_NAME"},  {"STATS$SYSTEM_EVENT", "TOTAL_WAITS_FG"},
    {"STATS$SYSTEM_EVENT", "TOTAL_TIMEOUTS_FG"},   {"STATS$SYSTEM_EVENT", "TIME_WAITED_MICRO_FG"},
    {"STATS$SQL_SUMMARY", "AVG_HARD_PARSE_TIME"},  {"STATS$PGA_TARGET_ADVICE", "ESTD_TIME"},
    {"STATS$OSSTATNAME", "CUMULATIVE"},
};
constexpr std::string_view kOnly10Table = "STATS$TEMP_HISTOGRAM";

bool contains(std::span<const std::string_view> list, std::string_view v)
{
    return std::find(list.begin(), list.end(), v) != list.end();
}

// Linear scan of the whole catalogue; the first matching entry wins, and nullptr means the pair is
// unknown.
const oradb::CatalogColumn* find(std::string_view table, std::string_view column)
{
    for (const auto& c : oradb::catalogColumns())
        if (c.table == table && c.column == column)
            return &c;
    return nullptr;
}

bool present(const oradb::CatalogColumn& c, Release release)
{
    switch (release) {
    case Release::V9:
        return c.in92;
    case Release::V11:
        return c.in112;
    case Release::V10:
        // Checked before the 11.2 flag, so the 10-only table counts as present whatever that flag
        // says.
        if (c.table == kOnly10Table)
            return true;
        if (!c.in112 || contains(kOnly11Tables, c.table))
            return false;
        return std::none_of(std::begin(kOnly11Columns), std::end(kOnly11Columns),
                            [&](const TableColumn& t) { return t.table == c.table && t.column == c.column; });
    }
    // Reached only for a value outside the enum.
    return false;
}

} // namespace

bool columnInRelease(std::string_view table, std::string_view column, Release release)
{
    const oradb::CatalogColumn* c = find(table, column);
    // An unknown name throws instead of returning false, so a misspelt column fails loudly rather
    // than being silently left out.
    if (!c)
        throw std::logic_error("no such repository column: " + std::string(table) + "." + std::string(column));
    return present(*c, release);
}

bool tableInRelease(std::string_view table, Release release)
{
    // A table is present when any one of its columns is; known separates a name the catalogue
    // lacks (throws) from a table this release lacks (false).
    bool known = false;
    for (const auto& c : oradb::catalogColumns()) {
        if (c.table != table)
            continue;
        known = true;
        if (present(c, release))
            return true;
    }
    if (!known)
        throw std::logic_error("no such repository table: " + std::string(table));
    return false;
}

void execSql(sqlite3* db, const std::string& sql)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::string message = err ? err : sqlite3_errmsg(db);
        sqlite3_free(err);
        // The SQL is cut to 120 characters so a long statement does not flood the message.
        throw std::runtime_error(message + " in: " + sql.substr(0, 120));
    }
}

TableWriter::TableWriter(sqlite3* db, Release release, std::string_view table,
                         std::initializer_list<std::string_view> columns)
    : m_db(db), m_table(table)
{
    const bool tablePresent = tableInRelease(table, release);
    std::string names, marks;
    int n = 0;
    for (std::string_view column : columns) {
        // When the table is absent, the short-circuit skips columnInRelease, so column names are
        // not checked. Example: columns A, B, C with B absent give m_bindIndex {1, 0, 2}, names
        // "A", "C" and marks "?, ?".
        const bool use = tablePresent && columnInRelease(table, column, release);
        m_bindIndex.push_back(use ? ++n : 0);
        if (!use)
            continue;
        names += (n > 1 ? ", \"" : "\"") + std::string(column) + "\"";
        marks += n > 1 ? ", ?" : "?";
    }
    // With no column present, m_stmt stays null, active() is false and every insert() returns at
    // once.
    if (n == 0)
        return;
    const std::string sql = "INSERT INTO \"" + m_table + "\" (" + names + ") VALUES (" + marks + ")";
    if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &m_stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string(sqlite3_errmsg(m_db)) + " in: " + sql);
}

TableWriter::~TableWriter()
{
    // sqlite3_finalize accepts a null statement, so writers that were never prepared need no
    // check.
    sqlite3_finalize(m_stmt);
}

void TableWriter::insert(std::initializer_list<Val> values)
{
    // An inactive writer returns before the count check, so a wrong number of values goes
    // unnoticed for an absent table.
    if (!m_stmt)
        return;
    // Values are counted against every named column, not only the bound ones.
    if (values.size() != m_bindIndex.size())
        throw std::logic_error("wrong number of values for " + m_table);
    std::size_t k = 0;
    for (const Val& v : values) {
        const int p = m_bindIndex[k++];
        if (p == 0)
            continue;
        switch (v.kind) {
        case Val::Kind::Null:
            sqlite3_bind_null(m_stmt, p);
            break;
        case Val::Kind::Int:
            sqlite3_bind_int64(m_stmt, p, v.i);
            break;
        case Val::Kind::Real:
            sqlite3_bind_double(m_stmt, p, v.d);
            break;
        case Val::Kind::Text:
            // Oracle stores '' as NULL, and the repository's checks refuse ''.
            if (v.s.empty())
                sqlite3_bind_null(m_stmt, p);
            else
                sqlite3_bind_text(m_stmt, p, v.s.data(), static_cast<int>(v.s.size()), SQLITE_TRANSIENT);
            break;
        }
    }
    const int rc = sqlite3_step(m_stmt);
    // The reset runs before the result is checked, so the statement can be reused after a failed
    // step too.
    sqlite3_reset(m_stmt);
    if (rc != SQLITE_DONE)
        throw std::runtime_error(std::string(sqlite3_errmsg(m_db)) + " inserting into " + m_table);
}

} // namespace demo
