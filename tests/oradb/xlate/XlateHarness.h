#pragma once

// Runs Oracle SQL through the translator on an in-memory SQLite database and
// renders the rows as the driver does: NULL as "<null>", numbers in Oracle's
// text, texts without their trailing blanks.

#include "platform/oradb/OraNumber.h"
#include "platform/oradb/xlate/Ast.h"
#include "platform/oradb/xlate/Parser.h"
#include "platform/oradb/xlate/Translator.h"
#include "platform/oradb/xlate/rewrite/Rewrites.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace xlatetest {

inline const std::string kNull = "<null>";

// The snapshot table the fixtures fill with their own rows: the key and
// columns the translator's statements over it read.
inline const std::string kSnapshotTable =
    "CREATE TABLE STATS$SNAPSHOT (SNAP_ID NUMBER, DBID NUMBER, INSTANCE_NUMBER NUMBER, SNAP_TIME DATE,"
    " STARTUP_TIME DATE, SNAP_LEVEL NUMBER, SHARABLE_MEM_TH NUMBER, VERSION_COUNT_TH NUMBER,"
    " PRIMARY KEY (DBID, INSTANCE_NUMBER, SNAP_ID))";

using BindValue = std::variant<std::monostate, double, std::string>;
using Row = std::vector<std::string>;

// Rows as text: fields joined by "|", one row a line.
inline std::string joined(const std::vector<Row>& rows)
{
    std::string out;
    for (const Row& r : rows) {
        for (std::size_t i = 0; i < r.size(); ++i)
            out += (i ? "|" : "") + r[i];
        out += "\n";
    }
    return out;
}

// The same rows sorted as lines: where the engine alone chooses the order.
inline std::string sortedLines(const std::string& rows)
{
    std::vector<std::string> lines;
    std::string line;
    for (char ch : rows) {
        line += ch;
        if (ch == '\n') {
            lines.push_back(line);
            line.clear();
        }
    }
    std::sort(lines.begin(), lines.end());
    std::string out;
    for (const auto& l : lines)
        out += l;
    return out;
}

// A statement translated with one rewrite switched on or off, the others
// as the program runs them.
inline oradb::xlate::Translation translatedWith(const std::string& sql, oradb::xlate::rewrite::PassName rewrite,
                                                bool on)
{
    return oradb::xlate::translateWith(sql, oradb::xlate::TranslateOptions().set(rewrite, on));
}

class Db {
public:
    Db()
    {
        sqlite3_open(":memory:", &m_db);
        m_owned = true;
        oradb::xlate::registerOracleFunctions(m_db);
    }
    // Borrows a connection, e.g. a fixture repository's.
    explicit Db(sqlite3* borrowed) : m_db(borrowed) { oradb::xlate::registerOracleFunctions(m_db); }
    ~Db()
    {
        if (m_owned)
            sqlite3_close(m_db);
    }
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    void exec(const std::string& sql)
    {
        char* err = nullptr;
        if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
            std::string msg = err ? err : "?";
            sqlite3_free(err);
            throw std::runtime_error(msg + " in " + sql);
        }
    }

    // Rows of an Oracle query; throws std::runtime_error with SQLite's message.
    std::vector<Row> query(const std::string& oracleSql, const std::map<std::string, BindValue>& binds = {})
    {
        return run(oradb::xlate::translate(oracleSql), binds);
    }

    // Rows of a statement translated already (e.g. with other options).
    std::vector<Row> run(const oradb::xlate::Translation& t, const std::map<std::string, BindValue>& binds = {})
    {
        m_lastSql = t.sql;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(m_db, t.sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string(sqlite3_errmsg(m_db)) + "\n" + t.sql);
        for (std::size_t k = 0; k < t.binds.size(); ++k) {
            auto it = binds.find(t.binds[k]);
            const int idx = static_cast<int>(k + 1);
            if (it == binds.end() || std::holds_alternative<std::monostate>(it->second))
                sqlite3_bind_null(stmt, idx);
            else if (std::holds_alternative<double>(it->second))
                sqlite3_bind_double(stmt, idx, std::get<double>(it->second));
            else if (std::get<std::string>(it->second).empty())
                sqlite3_bind_null(stmt, idx);
            else if (k < t.numberBinds.size() && t.numberBinds[k]) {
                // As the driver binds a text where the statement reads a number.
                const auto n = oradb::readNumber(std::get<std::string>(it->second));
                if (!n) {
                    sqlite3_finalize(stmt);
                    throw std::runtime_error("ORA-01722: invalid number");
                }
                if (n->isInteger)
                    sqlite3_bind_int64(stmt, idx, n->integer);
                else
                    sqlite3_bind_double(stmt, idx, n->real);
            } else
                sqlite3_bind_text(stmt, idx, std::get<std::string>(it->second).c_str(), -1, SQLITE_TRANSIENT);
        }
        m_columns.clear();
        for (int c = 0; c < sqlite3_column_count(stmt); ++c)
            m_columns.push_back(sqlite3_column_name(stmt, c));
        std::vector<Row> rows;
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            Row row;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                switch (sqlite3_column_type(stmt, c)) {
                case SQLITE_NULL: row.push_back(kNull); break;
                case SQLITE_INTEGER: row.push_back(oradb::formatNumber(static_cast<std::int64_t>(sqlite3_column_int64(stmt, c)))); break;
                case SQLITE_FLOAT: row.push_back(oradb::formatNumber(sqlite3_column_double(stmt, c))); break;
                default: {
                    std::string s(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)));
                    while (!s.empty() && s.back() == ' ')
                        s.pop_back();
                    row.push_back(s);
                }
                }
            }
            rows.push_back(std::move(row));
        }
        std::string err = rc == SQLITE_DONE ? "" : sqlite3_errmsg(m_db);
        m_lastSteps = sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_VM_STEP, 0);
        sqlite3_finalize(stmt);
        if (!err.empty())
            throw std::runtime_error(err);
        return rows;
    }

    // The single value of a one-row, one-column query.
    std::string value(const std::string& oracleSql, const std::map<std::string, BindValue>& binds = {})
    {
        auto rows = query(oracleSql, binds);
        if (rows.size() != 1 || rows[0].size() != 1)
            throw std::runtime_error("expected one value, got " + std::to_string(rows.size()) + " rows");
        return rows[0][0];
    }

    // The error message a query raises, or "" when it runs.
    std::string error(const std::string& oracleSql, const std::map<std::string, BindValue>& binds = {})
    {
        try {
            query(oracleSql, binds);
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    }

    const std::vector<std::string>& columns() const { return m_columns; }
    const std::string& lastSql() const { return m_lastSql; }
    // Virtual-machine steps of the last statement run: its cost, free of the
    // machine's load.
    int lastSteps() const { return m_lastSteps; }

    // The temporary b-trees a run of the statement opens (ephemeral tables:
    // materialised views, value lists, DISTINCT and GROUP BY keys).
    int temporaryTrees(const oradb::xlate::Translation& t)
    {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(m_db, ("EXPLAIN " + t.sql).c_str(), -1, &stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string(sqlite3_errmsg(m_db)) + "\n" + t.sql);
        int n = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW)
            n += std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1))) == "OpenEphemeral";
        sqlite3_finalize(stmt);
        return n;
    }
    sqlite3* handle() { return m_db; }

    // Query plan lines of the last translated statement.
    std::string plan(const std::string& oracleSql) { return plan(oradb::xlate::translate(oracleSql)); }
    std::string plan(const oradb::xlate::Translation& t)
    {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(m_db, ("EXPLAIN QUERY PLAN " + t.sql).c_str(), -1, &stmt, nullptr);
        std::string out;
        while (stmt && sqlite3_step(stmt) == SQLITE_ROW)
            out += std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3))) + "\n";
        sqlite3_finalize(stmt);
        return out;
    }

private:
    sqlite3* m_db = nullptr;
    bool m_owned = false;
    std::vector<std::string> m_columns;
    std::string m_lastSql;
    int m_lastSteps = 0;
};

// The tree of a statement after every rewrite, for failure messages.
inline std::string treeOf(const std::string& oracleSql)
{
    try {
        return oradb::xlate::dumpTree(*oradb::xlate::rewrite::rewriteAll(oradb::xlate::parseQuery(oracleSql)));
    } catch (const std::exception& e) {
        return e.what();
    }
}

} // namespace xlatetest
