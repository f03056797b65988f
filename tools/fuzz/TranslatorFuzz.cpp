// sennavik-fuzz [MINUTES [SEED]] | --stored [MINUTES [SEED]]
// Mutates the statements of every registered section (cuts, copies, splices,
// inserted tokens and hostile values, bytes over the whole range: UTF-8
// continuation bytes, NUL, invalid sequences) and runs each through the
// parser, the rewrites, the emitter and the engine on a repository in memory
// whose stored values are mutated too (dates outside Oracle's range, numbers
// past it, texts in number and date columns, invalid UTF-8, long texts). A
// statement may fail with an Oracle error; it must not crash, report under
// the sanitizers, or run longer than a few seconds. Slow statements are
// printed and saved beside the program as fuzz-slow-N.sql. Build it with
// scripts/sanitize.sh to catch memory and undefined-behaviour faults.
//
// --stored: the registered statements as they are (and a few equality and
// period shapes), bound to an interval, through the local driver over a copy
// of a demo file mutated: a value no Oracle column of its type holds (in a
// NUMBER or DATE a text, a blob, a number-like text, an infinity, a giant
// number, a magnitude below 1e-130, a date past 9999 or before 4712 BC or
// with a fraction of a second; a blob or '' in a VARCHAR2; in a RAW a blob,
// '', a NUL, lower-case hexadecimal, an odd length, more bytes than its
// size) in any
// column, keys and periods included, at one end of the interval or both; a
// table turned to an earlier form first; the planner's statistics (every
// figure 1, or huge); schema growth (thousands of views); a chain of views
// each reading the one before twice, one view of up to 8 MB of text; a
// STATS$ table replaced by a view, or given a trigger; a table rebuilt
// without its key with its rows doubled. Each must
// be refused by the engine on write or by the driver at log-on ('' and a
// NUL by the engine): a write of either, a statement
// that gives rows other than the clean file's, a statement past the call
// time-out (set to 10 s) or a refusal slower than a few seconds fails the run.
// Between files, a copy with other figures lands over a file while a
// statement streams its rows (in a read scope or not): the read fails as
// the file rewritten (ORA-01122) or gives the true rows, never a mix.
// Not tried: a writer that edits the schema or the pages, or switches the
// checks off, to store a value the checks refuse, and restores the schema
// after (the file then looks like one written now): the engine cannot see
// that, PRAGMA integrity_check can.
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/oradb/LocalDriver.h"
#include "platform/oradb/OraDatabase.h"
#include "platform/oradb/OraError.h"
#include "platform/oradb/SchemaCatalog.h"
#include "platform/oradb/RepositorySchema.h"
#include "platform/oradb/xlate/Parser.h"
#include "platform/oradb/xlate/SqliteEmitter.h"
#include "platform/oradb/xlate/Translator.h"
#include "platform/oradb/xlate/rewrite/Rewrites.h"
#include "sections/SectionCatalogue.h"
#include "tools/demo/DemoGenerator.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kSlow = std::chrono::seconds(3);

std::vector<std::string> seedCorpus()
{
    std::set<std::string> seen;
    std::vector<std::string> out;
    for (const catalogue::SectionRow& row : catalogue::sections())
        for (const section::ClassDescriptor* cls : row.entry->classes)
            for (const section::Statement& s : cls->statements)
                if (seen.insert(std::string(s.sql)).second)
                    out.emplace_back(s.sql);
    return out;
}

const char* const kTokens[] = {
    "(", ")", "((", "))", ",", "'", "''", "||", "+", "-", "*", "/", "%", "=", "<=", " NOT ", " AND ", " OR ",
    " SELECT 1 FROM DUAL ", " UNION ALL ", " CASE WHEN 1 = 1 THEN ", " END ", " LIKE '%a%a%a%b' ", " IN (",
    " EXISTS (", " ROWNUM ", " NULL ", "1e300", "-1e300", "9223372036854775807", "0", "1e19", ":B1", "DUAL",
    "rpad('a', 100000, 'a')", "lpad('x', 1e19)", "replace(rpad('a', 4000, 'a'), 'a', 'aa')", "round(1.5, 1e300)",
    "substr('abc', 2, 9223372036854775807)", "to_date('2026-01-01', 'YYYY-MM-DD') + 1e300", "chr(1e300)",
    "statspack.v1024(1, 'B', 'B', 1e20, 1024)", "nvl(", "decode(", "to_char(", "sum(", " OVER (PARTITION BY ",
    "chr(128)", "chr(0)", "chr(255)", "rpad('a', 10, chr(128))", "lpad('a', 10, chr(191) || chr(128))",
    "translate(", "like", "trunc(st.snap_time)", "to_date('2024-02-30', 'YYYY-MM-DD')", "1e126 * 10", "instr(",
    "'\x80\xbf'", "'\xc3'", "'\xf4\x90\x80\x80'", "'\xed\xa0\x80'",
};

// Stored values a crafted repository could hold, in any column.
const char* const kStoredValues[] = {
    "-9223372036854775808", "9223372036854775807", "-1e300", "1e300", "1e126", "-210863606401", "253402300800",
    "0", "1.5", "'yesterday'", "''", "NULL", "X'00'", "X'80BF'", "'\x80\x80\x80'", "zeroblob(10)",
    "CAST(X'C3' AS TEXT)", "CAST(X'E282' AS TEXT)", "CAST(X'00410042' AS TEXT)", "'2024-02-30 00:00:00'",
    "replace(hex(zeroblob(100000)), '0', 'a')",
};

std::string mutate(const std::string& base, const std::vector<std::string>& corpus, std::mt19937_64& rng)
{
    std::string s = base;
    const int steps = 1 + static_cast<int>(rng() % 4);
    for (int k = 0; k < steps; ++k) {
        const std::size_t at = s.empty() ? 0 : rng() % (s.size() + 1);
        const std::size_t len = s.empty() ? 0 : 1 + rng() % std::min<std::size_t>(s.size(), 64);
        switch (rng() % 7) {
        case 0: s.erase(at, len); break;
        case 1: s.insert(at, s.substr(at < s.size() ? at : 0, len)); break;
        case 2: s.insert(at, kTokens[rng() % std::size(kTokens)]); break;
        case 3: {
            const std::string& other = corpus[rng() % corpus.size()];
            const std::size_t from = other.empty() ? 0 : rng() % other.size();
            s = s.substr(0, at) + other.substr(from);
            break;
        }
        case 4: // any byte: continuation bytes, NUL, the lead of a cut sequence
            if (!s.empty())
                s[at < s.size() ? at : s.size() - 1] = static_cast<char>(rng() % 256);
            break;
        case 5: { // nest a part deeply
            const int depth = 1 + static_cast<int>(rng() % 2000);
            s.insert(at, std::string(static_cast<std::size_t>(depth), '('));
            s.append(static_cast<std::size_t>(depth), ')');
            break;
        }
        default: s.insert(at, std::string(1, ' ').append(std::to_string(static_cast<long long>(rng()))).append(1, ' ')); break;
        }
        if (s.size() > 200000)
            s.resize(200000);
    }
    return s;
}

// Rewrites a few stored values of the repository with hostile ones: a
// random column of a random table, for every row or one.
void mutateStore(sqlite3* db, std::mt19937_64& rng)
{
    static const std::vector<std::pair<std::string, std::string>> columns = [&] {
        std::vector<std::pair<std::string, std::string>> out;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT m.name, p.name FROM sqlite_schema m, pragma_table_info(m.name) p"
                           " WHERE m.type = 'table' AND m.name LIKE 'STATS$%'",
                           -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                             reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        sqlite3_finalize(st);
        return out;
    }();
    if (columns.empty())
        return;
    const int n = 1 + static_cast<int>(rng() % 3);
    for (int k = 0; k < n; ++k) {
        const auto& [table, column] = columns[rng() % columns.size()];
        const std::string value = kStoredValues[rng() % std::size(kStoredValues)];
        const std::string sql = "UPDATE \"" + table + "\" SET \"" + column + "\" = " + value
            + (rng() % 2 ? "" : " WHERE rowid IN (SELECT rowid FROM \"" + table + "\" LIMIT 1)");
        // Constraints (keys, NOT NULL) refuse some; WITHOUT ROWID tables have no rowid.
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    }
}

// A few rows in the tables the sections read most, so that statements reach
// the functions with values rather than stopping at empty tables.
void seedRows(sqlite3* db)
{
    const char* sql =
        "INSERT INTO \"STATS$DATABASE_INSTANCE\" (\"DBID\", \"INSTANCE_NUMBER\", \"STARTUP_TIME\", \"PARALLEL\", \"VERSION\","
        " \"DB_NAME\", \"INSTANCE_NAME\", \"HOST_NAME\") VALUES (1, 1, 1700000000, 'NO', '11.2.0.4', 'DB', 'db1', 'host');"
        "INSERT INTO \"STATS$SNAPSHOT\" (\"SNAP_ID\", \"DBID\", \"INSTANCE_NUMBER\", \"SNAP_TIME\", \"STARTUP_TIME\", \"SNAP_LEVEL\")"
        " VALUES (1, 1, 1, 1700000000, 1700000000, 5), (2, 1, 1, 1700003600, 1700000000, 5);"
        "INSERT INTO \"STATS$SYSSTAT\" (\"SNAP_ID\", \"DBID\", \"INSTANCE_NUMBER\", \"STATISTIC#\", \"NAME\", \"VALUE\")"
        " VALUES (1, 1, 1, 1, 'redo size', 100), (2, 1, 1, 1, 'redo size', 200);"
        "INSERT INTO \"STATS$PARAMETER\" (\"SNAP_ID\", \"DBID\", \"INSTANCE_NUMBER\", \"NAME\", \"VALUE\")"
        " VALUES (1, 1, 1, '_trace', 'x'), (2, 1, 1, '_trace', 'y');";
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Parses, rewrites, emits and runs one statement (at most 200 rows).
void runOne(sqlite3* db, const std::string& sql)
{
    using namespace oradb::xlate;
    std::string emitted;
    try {
        emitted = emitSqlite(*rewrite::rewriteAll(parseQuery(sql))).sql;
    } catch (const oradb::OraError&) {
        return;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, emitted.c_str(), -1, &st, nullptr) == SQLITE_OK) {
        for (int rows = 0; rows < 200 && sqlite3_step(st) == SQLITE_ROW; ++rows) {
        }
    }
    sqlite3_finalize(st);
}

// ---- stored values --------------------------------------------------------

// Values no Oracle NUMBER or DATE holds: texts, blobs, number-like texts,
// infinities, giant numbers, magnitudes below 1e-130 (Oracle stores 0);
// dates past 9999 or before 4712 BC, or with a fraction of a second. "C"
// stands for the column's own value.
const char* const kWrongValues[] = {"'abc'", "X'3132'", "'NaN'", "'inf'", "'1e999'", "''", "'lvl'", "'x10440'",
                                    "1e999", "-1e999", "1e300", "-1e300"};
const char* const kWrongNumbers[] = {"1e126", "-1e126", "1.5e200", "1e-200", "-1e-131", "4.9e-324", "'1e-200'",
                                     "(\"C\" + 1) * 1e-140"};
const char* const kWrongDates[] = {"253402300800", "-210863606401", "9.99e125", "1e126", "\"C\" + 0.6",
                                   "\"C\" - 0.5", "\"C\" + 1e-6", "1767225600.25"};
// Values no VARCHAR2 holds (a blob) and no RAW holds (a blob, lower-case
// hexadecimal, an odd length, more bytes than its size, other characters).
const char* const kWrongTexts[] = {"X'41'", "X''", "zeroblob(3)", "CAST(\"C\" AS BLOB)", "CAST('redo size' AS BLOB)"};
const char* const kWrongRaws[] = {"lower(\"C\")", "'0000000387a4b2c8'", "\"C\" || '0'", "'ABC'",
                                  "\"C\" || '00'", "'G0'", "' ' || \"C\"", "X'00'", "CAST(\"C\" AS BLOB)"};
// Never NULL, so a write of any of them must be refused: '' (Oracle stores
// it as NULL) in a VARCHAR2 or a RAW, a NUL inside a RAW, after its full
// size, inside, first.
const char* const kEmptyTexts[] = {"''", "CAST(X'' AS TEXT)"};
const char* const kEmptyOrNulRaws[] = {"''", "ifnull(\"C\", '00') || x'00'",
                                       "ifnull(\"C\", '00') || x'00' || 'junk, lower case, past RAW(8)'",
                                       "'A9' || x'00' || 'EF'", "x'00' || ifnull(\"C\", '00')"};

// A value the column's Oracle type cannot hold; alwaysRefused, when given,
// tells whether it is never NULL (a value of "C" may be), so that a write of
// it into a column of the form written now must be refused.
std::string wrongValue(const std::string& table, const std::string& column, std::mt19937_64& rng,
                       bool* alwaysRefused = nullptr)
{
    const auto type = oradb::columnType(table, column);
    std::string value;
    const auto pick = [&](const auto& wrong, const auto& empty) {
        const std::size_t n = std::size(wrong), k = rng() % (n + std::size(empty));
        if (alwaysRefused)
            *alwaysRefused = k >= n;
        return std::string(k < n ? wrong[k] : empty[k - n]);
    };
    if (type == oradb::OraType::Varchar2) {
        value = pick(kWrongTexts, kEmptyTexts);
    } else if (type == oradb::OraType::Raw) {
        value = pick(kWrongRaws, kEmptyOrNulRaws);
    } else {
        const bool date = type == oradb::OraType::Date;
        const std::size_t n = std::size(kWrongValues), m = date ? std::size(kWrongDates) : std::size(kWrongNumbers);
        const std::size_t k = rng() % (n + m);
        value = k < n ? kWrongValues[k] : (date ? kWrongDates : kWrongNumbers)[k - n];
    }
    for (std::size_t at; (at = value.find("\"C\"")) != std::string::npos;)
        value.replace(at, 3, "\"" + column + "\"");
    return value;
}

void run(sqlite3* db, const std::string& sql)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        const std::string message = err ? err : "";
        sqlite3_free(err);
        throw std::runtime_error(message + " in " + sql.substr(0, 200));
    }
}

int schemaVersion(sqlite3* db)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA schema_version", -1, &st, nullptr);
    const int v = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : 0;
    sqlite3_finalize(st);
    return v;
}

// Each table's statement in the earlier forms (ColumnTypes::Declared, and
// ColumnTypes::NumberDateRange, the last one).
std::map<std::string, std::string> g_declaredTables, g_lastFormTables;

std::map<std::string, std::string> tableStatements(sqlite3* db)
{
    std::map<std::string, std::string> out;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT name, sql FROM sqlite_schema WHERE type = 'table'", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        out[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
            reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
    sqlite3_finalize(st);
    return out;
}

// Makes a table of the form written now one of the earlier form: its
// columns no longer refuse a wrong value.
void declareOnly(sqlite3* db, const std::string& table, const std::map<std::string, std::string>& form)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "UPDATE sqlite_schema SET sql = ?1 WHERE name = ?2", -1, &st, nullptr);
    run(db, "PRAGMA writable_schema = ON");
    sqlite3_bind_text(st, 1, form.at(table).c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, table.c_str(), -1, SQLITE_TRANSIENT);
    const int rc = sqlite3_step(st);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE)
        throw std::runtime_error("cannot rewrite " + table + ": " + sqlite3_errmsg(db));
    run(db, "PRAGMA schema_version = " + std::to_string(schemaVersion(db) + 1));
    run(db, "PRAGMA writable_schema = OFF");
}

// The interval the statements read: DBID, INSTANCE_NUMBER, begin and end SNAP_ID.
struct Interval {
    std::string dbid = "1", instance = "1", begin = "1", end = "2";
};
Interval g_interval;

// The interval's binds, and a value for every other bind.
void bindAll(oradb::OraDatabase& db, const oradb::xlate::Translation& t)
{
    const std::map<std::string, std::string> known = {
        {"B1", g_interval.dbid}, {"B2", g_interval.instance}, {"B3", g_interval.begin}, {"B4", g_interval.end}};
    for (const std::string& name : t.binds) {
        auto& p = db.Parameters().Add(name, 0, oradb::ORAPARM_INPUT);
        const auto it = known.find(name);
        p.setServerType(it != known.end() ? oradb::ORATYPE_NUMBER : oradb::ORATYPE_VARCHAR2);
        p.setValue(it != known.end() ? it->second : "1");
    }
}

// Every row of the statement as one text, or "error".
std::string answer(oradb::OraDatabase& db, const std::string& sql)
{
    try {
        const auto& t = oradb::xlate::translate(sql);
        bindAll(db, t);
        std::string out;
        auto rows = db.DbCreateDynaset(sql, oradb::ORADYN_DEFAULT_OPTIONS);
        for (; !rows->IsEOF(); rows->MoveNext()) {
            for (std::size_t c = 0; c < rows->columnNames().size(); ++c) {
                const auto f = rows->fieldAt(c);
                out += (f.isNull() ? std::string("<null>") : f.value()) + "\x1f";
            }
            out += '\n';
        }
        return out;
    } catch (const oradb::OraError&) {
        return "error";
    }
}

// The first two snapshots of the demo's first instance: most statements
// find rows there.
Interval firstInterval(sqlite3* db)
{
    Interval out;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT \"DBID\", \"INSTANCE_NUMBER\", \"SNAP_ID\" FROM \"STATS$SNAPSHOT\""
                       " ORDER BY \"DBID\", \"INSTANCE_NUMBER\", \"SNAP_ID\" LIMIT 2",
                       -1, &st, nullptr);
    for (int row = 0; sqlite3_step(st) == SQLITE_ROW; ++row) {
        out.dbid = std::to_string(sqlite3_column_int64(st, 0));
        out.instance = std::to_string(sqlite3_column_int64(st, 1));
        (row == 0 ? out.begin : out.end) = std::to_string(sqlite3_column_int64(st, 2));
    }
    sqlite3_finalize(st);
    return out;
}

// The repository tables with rows at the interval's end.
std::vector<std::string> tablesWithRows(sqlite3* db)
{
    std::vector<std::string> out;
    std::set<std::string> seen;
    for (const oradb::CatalogColumn& c : oradb::catalogColumns()) {
        if (c.column != "SNAP_ID" || !seen.insert(std::string(c.table)).second)
            continue;
        const std::string sql = "SELECT 1 FROM \"" + std::string(c.table) + "\" WHERE \"SNAP_ID\" = " + g_interval.end
                              + " LIMIT 1";
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            out.emplace_back(c.table);
        sqlite3_finalize(st);
    }
    return out;
}

// Statements of the shapes a wrong value in a key, a period or a filtered
// column would mislead (an equality the engine could fold, a period sum),
// beside the catalogue's.
const char* const kEqualityShapes[] = {
    "select count(*) from stats$snapshot where snap_level = 7",
    "select count(*) from stats$snapshot where snap_level = 7 and dbid = :B1",
    "select sum(e.time_waited_micro - b.time_waited_micro) from stats$system_event b, stats$system_event e"
    " where b.snap_id = :B3 and e.snap_id = :B4 and b.dbid = :B1 and e.dbid = :B1 and b.instance_number = :B2"
    " and e.instance_number = :B2 and b.event = e.event",
    "select count(*) from stats$system_event where snap_id = 10440",
    "select sum(undoblks), count(*) from stats$undostat where dbid = :B1 and instance_number = :B2"
    " and end_time > (select snap_time from stats$snapshot where snap_id = :B3 and dbid = :B1 and instance_number = :B2)"
    " and begin_time < (select snap_time from stats$snapshot where snap_id = :B4 and dbid = :B1 and instance_number = :B2)",
    "select e.value - b.value from stats$sysstat b, stats$sysstat e where b.snap_id = :B3 and e.snap_id = :B4"
    " and b.dbid = :B1 and e.dbid = :B1 and b.instance_number = :B2 and e.instance_number = :B2"
    " and b.name = 'redo size' and e.name = 'redo size'",
};

// The columns of a table, keys and periods included.
std::vector<std::string> valueColumns(const std::string& table)
{
    std::vector<std::string> out;
    for (const oradb::CatalogColumn& c : oradb::catalogColumns())
        if (c.table == table && std::find(out.begin(), out.end(), c.column) == out.end())
            out.emplace_back(c.column);
    return out;
}

// A chain of views, each reading the one before it twice: the engine works
// out a view's columns by compiling it, which doubles with each link.
void viewChain(sqlite3* db, int links)
{
    run(db, "BEGIN");
    run(db, "CREATE VIEW c0 AS SELECT 1 AS x");
    for (int k = 1; k < links; ++k) {
        const std::string before = std::string("c").append(std::to_string(k - 1));
        std::string sql = "CREATE VIEW c";
        sql.append(std::to_string(k)).append(" AS SELECT (SELECT x FROM ").append(before);
        sql.append(") + (SELECT x FROM ").append(before).append(") AS x");
        run(db, sql);
    }
    run(db, "COMMIT");
}

// One view of a text of `bytes`: a CASE of that many branches.
void largeView(sqlite3* db, std::size_t bytes)
{
    std::string sql = "CREATE VIEW big AS SELECT CASE \"SNAP_ID\"";
    for (long long k = 0; sql.size() < bytes; ++k)
        sql += " WHEN " + std::to_string(k) + " THEN 'v" + std::to_string(k) + "'";
    run(db, sql + " END AS x FROM \"STATS$SNAPSHOT\"");
}

// WrongValueWritten: a value the form written now must refuse was written.
enum class Outcome { Written, RefusedOnWrite, NotApplied, WrongValueWritten };

// One mutation of the file: what it did, and whether the engine refused it
// on write (the file is then unchanged). Each must end refused on write or
// at log-on, or leave every answer as the clean file's.
std::string mutateFile(sqlite3* db, const std::vector<std::string>& tables, std::mt19937_64& rng, Outcome& outcome)
{
    outcome = Outcome::Written;
    const std::string table = tables[rng() % tables.size()];
    // The rows at one end of the interval or both.
    const std::string snaps[] = {g_interval.begin + ", " + g_interval.end, g_interval.begin, g_interval.end};
    const std::string where = "\"SNAP_ID\" IN (" + snaps[rng() % std::size(snaps)] + ") AND \"DBID\" = " + g_interval.dbid;
    const auto attempt = [&](const std::string& sql) {
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK)
            return sqlite3_changes(db) > 0;
        outcome = (sqlite3_errcode(db) & 0xff) == SQLITE_CONSTRAINT ? Outcome::RefusedOnWrite : Outcome::NotApplied;
        return false;
    };
    switch (rng() % 12) {
    case 0: { // a STATS$ table replaced by a view over an endless query
        run(db, "DROP TABLE \"" + table + "\"");
        run(db, "CREATE VIEW \"" + table + "\" AS WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r)"
                " SELECT n AS \"SNAP_ID\" FROM r");
        return "view " + table;
    }
    case 1: // a trigger under a STATS$ name
        run(db, "CREATE TRIGGER \"STATS$TRIGGER\" AFTER UPDATE ON \"" + table + "\" BEGIN SELECT 1; END");
        return "trigger on " + table;
    case 2: { // the key dropped, the rows doubled
        run(db, "CREATE TABLE copy AS SELECT * FROM \"" + table + "\"");
        run(db, "DROP TABLE \"" + table + "\"");
        run(db, "CREATE TABLE \"" + table + "\" AS SELECT * FROM copy UNION ALL SELECT * FROM copy");
        run(db, "DROP TABLE copy");
        return "keyless doubled " + table;
    }
    case 3: { // the planner's statistics, every figure 1 or huge
        run(db, "ANALYZE");
        const bool ones = rng() % 2;
        run(db, std::string("UPDATE sqlite_stat1 SET stat = ") + (ones ? "'1 1 1 1 1 1 1'" : "'1000000000000 1 1 1 1'"));
        return std::string("planner statistics, ") + (ones ? "every figure 1" : "huge figures");
    }
    case 4: { // schema growth: many views
        const int views = 1 + static_cast<int>(rng() % 5000);
        run(db, "BEGIN");
        for (int v = 0; v < views; ++v)
            run(db, "CREATE VIEW \"V" + std::to_string(v) + "\" AS SELECT * FROM \"" + table + "\"");
        run(db, "COMMIT");
        return std::to_string(views) + " views";
    }
    case 5: { // the table in an earlier form, then a wrong value in it
        const bool last = rng() % 2;
        declareOnly(db, table, last ? g_lastFormTables : g_declaredTables);
        const auto columns = valueColumns(table);
        const std::string column = columns[rng() % columns.size()];
        const std::string value = wrongValue(table, column, rng);
        attempt("UPDATE \"" + table + "\" SET \"" + column + "\" = " + value + " WHERE " + where);
        outcome = Outcome::Written; // whatever the update did, the form changed
        return table + " in the " + (last ? "last" : "earliest") + " earlier form, " + column + " = " + value;
    }
    case 6: { // a chain of views
        const int links = 2 + static_cast<int>(rng() % 59);
        viewChain(db, links);
        return std::to_string(links) + " chained views";
    }
    case 7: { // one large view
        const std::size_t bytes = (1u << 10) << (rng() % 14); // 1 KB to 8 MB
        largeView(db, bytes);
        return "a view of " + std::to_string(bytes) + " bytes";
    }
    default: { // a wrong value in any column, keys and periods too
        const auto columns = valueColumns(table);
        const std::string column = columns[rng() % columns.size()];
        bool alwaysRefused = false;
        const std::string value = wrongValue(table, column, rng, &alwaysRefused);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, ("SELECT count(*) FROM \"" + table + "\" WHERE " + where).c_str(), -1, &st, nullptr);
        const bool rows = sqlite3_step(st) == SQLITE_ROW && sqlite3_column_int64(st, 0) > 0;
        sqlite3_finalize(st);
        if (!rows) {
            outcome = Outcome::NotApplied;
            return table + ": no rows at the interval";
        }
        if (!attempt("UPDATE \"" + table + "\" SET \"" + column + "\" = " + value + " WHERE " + where)) {
            if (outcome == Outcome::Written)
                outcome = Outcome::NotApplied;
        } else if (alwaysRefused) {
            outcome = Outcome::WrongValueWritten;
        }
        return table + "." + column + " = " + value;
    }
    }
}

// The rows of a statement streamed from `file`, each as one text, with a
// copy of `other` landing over the file (in place, `cat other > file`)
// after the first row, in a read scope or not: the read must fail as the
// file rewritten (ORA-01122), or give `file`'s own rows; never a mix of the
// two files' rows. Returns what went wrong, "" for nothing.
std::string streamWithACopyLanding(const std::filesystem::path& clean, const std::filesystem::path& other,
                                   const std::filesystem::path& file, bool inScope)
{
    static const std::string kSql = "select snap_id AS S, name AS N, value AS V from stats$sysstat";
    static std::string expected;
    const auto rowsOf = [](oradb::OraDatabase& db, const std::function<void()>& atFirstRow) {
        std::string out;
        db.DbForEachRow(kSql, [&](const oradb::OraRow& row) {
            if (out.empty())
                atFirstRow();
            for (std::size_t c = 0; c < row.size(); ++c)
                out += row.field(c).value_or("<null>") + "\x1f";
            out += '\n';
        });
        return out;
    };
    std::filesystem::copy_file(clean, file, std::filesystem::copy_options::overwrite_existing);
    if (expected.empty())
        expected = rowsOf(*oradb::openRepositoryFile(file), [] {});
    const auto db = oradb::openRepositoryFile(file);
    std::optional<oradb::ReadScope> scope;
    if (inScope)
        scope.emplace(db);
    try {
        const std::string got = rowsOf(*db, [&] {
            std::ifstream in(other, std::ios::binary);
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out << in.rdbuf();
        });
        if (scope)
            scope->end();
        return got == expected ? "" : "rows other than the file's, and no error";
    } catch (const oradb::OraError& e) {
        const std::string message = e.what();
        return message.starts_with("ORA-01122: ") && message.ends_with("the file was rewritten while it was open: log "
                                                                       "on again to read it")
                   ? ""
                   : "another error than the file rewritten: " + message;
    }
}

int storedValuesMain(double minutes, unsigned long long seed)
{
    std::mt19937_64 rng(seed);
    // A statement that runs away ends at this deadline, and fails the run.
    setenv("SENNAVIK_CALL_TIMEOUT", "10", 1);
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("sennavik-fuzz-" + std::to_string(seed));
    std::filesystem::create_directories(dir);
    const std::filesystem::path clean = dir / "clean.db", file = dir / "mutated.db", other = dir / "other.db",
                                streamed = dir / "streamed.db";
    {
        std::filesystem::remove(clean);
        demo::DemoOptions demoOptions;
        demoOptions.outFile = clean;
        demoOptions.days = 1;
        demoOptions.passwordCost = oradb::PasswordCost::Minimum;
        demo::generateDemoRepository(demoOptions);
    }
    std::vector<std::string> tables;
    {
        // The clean file with other figures, copied over a file while a
        // statement streams its rows: each whole number's lowest bit
        // flipped, which keeps every row's size and so every page's layout
        // (the rows read after the copy are then of the other file, with no
        // error from the engine).
        std::filesystem::copy_file(clean, other, std::filesystem::copy_options::overwrite_existing);
        sqlite3* db = nullptr;
        sqlite3_open(other.c_str(), &db);
        run(db, "UPDATE \"STATS$SYSSTAT\" SET \"VALUE\" = (\"VALUE\" | 1) - (\"VALUE\" & 1) WHERE typeof(\"VALUE\") = "
                "'integer'");
        sqlite3_close(db);
        sqlite3_open(clean.c_str(), &db);
        g_interval = firstInterval(db);
        tables = tablesWithRows(db);
        sqlite3_close(db);
        sqlite3_open(":memory:", &db);
        oradb::createRepositorySchema(db, oradb::ColumnTypes::Declared);
        g_declaredTables = tableStatements(db);
        sqlite3_close(db);
        sqlite3_open(":memory:", &db);
        oradb::createRepositorySchema(db, oradb::ColumnTypes::NumberDateRange);
        g_lastFormTables = tableStatements(db);
        sqlite3_close(db);
    }
    std::vector<std::string> corpus = seedCorpus();
    corpus.insert(corpus.end(), std::begin(kEqualityShapes), std::end(kEqualityShapes));
    std::map<std::string, std::string> expected;
    {
        auto db = oradb::openRepositoryFile(clean);
        for (const std::string& sql : corpus)
            expected[sql] = answer(*db, sql);
    }
    std::size_t answering = 0;
    for (const auto& [sql, rows] : expected)
        answering += rows != "error" && !rows.empty();
    std::printf("stored values: seed %llu, %zu statements (%zu with rows on the clean file), %zu tables, %.1f minutes\n",
                seed, corpus.size(), answering, tables.size(), minutes);
    std::fflush(stdout);

    const auto end = Clock::now() + std::chrono::duration<double, std::ratio<60>>(minutes);
    long long files = 0, refusedOnWrite = 0, refusedAtOpen = 0, notApplied = 0, opened = 0, statements = 0,
              errors = 0, failures = 0, slowOpens = 0;
    long long streams = 0;
    while (Clock::now() < end) {
        if (const std::string fault = streamWithACopyLanding(clean, other, streamed, rng() % 2); !fault.empty()) {
            ++failures;
            std::printf("A COPY LANDING WHILE ROWS STREAM: %s\n", fault.c_str());
        }
        ++streams;
        std::filesystem::copy_file(clean, file, std::filesystem::copy_options::overwrite_existing);
        Outcome outcome = Outcome::Written;
        std::string what;
        {
            sqlite3* db = nullptr;
            sqlite3_open(file.c_str(), &db);
            try {
                what = mutateFile(db, tables, rng, outcome);
            } catch (const std::exception& e) {
                what = std::string("not applied: ") + e.what();
                outcome = Outcome::NotApplied;
            }
            sqlite3_close(db);
        }
        ++files;
        if (outcome == Outcome::RefusedOnWrite) {
            ++refusedOnWrite;
            continue;
        }
        if (outcome == Outcome::NotApplied) {
            ++notApplied;
            continue;
        }
        if (outcome == Outcome::WrongValueWritten) {
            ++failures;
            std::printf("A WRONG VALUE WRITTEN: %s\n", what.c_str());
            continue;
        }
        std::shared_ptr<oradb::OraDatabase> db;
        const auto openStart = Clock::now();
        try {
            db = oradb::openRepositoryFile(file);
        } catch (const oradb::OraError&) {
            ++refusedAtOpen;
            if (Clock::now() - openStart > kSlow) {
                ++slowOpens;
                ++failures;
                std::printf("SLOW REFUSAL (%s): %.1f s\n", what.c_str(),
                            std::chrono::duration<double>(Clock::now() - openStart).count());
            }
            continue;
        }
        ++opened;
        std::printf("opens after: %s\n", what.c_str());
        // A random half of the statements.
        for (const std::string& sql : corpus) {
            if (rng() % 2)
                continue;
            const std::string got = answer(*db, sql);
            ++statements;
            errors += got == "error";
            if (got != expected[sql]) {
                ++failures;
                std::printf("ANSWER FROM A MUTATED FILE (%s):\n%s\nclean: %s\nmutated: %s\n", what.c_str(),
                            sql.c_str(), expected[sql].c_str(), got.c_str());
                std::fflush(stdout);
            }
        }
    }
    std::filesystem::remove_all(dir);
    std::printf("%lld files: %lld refused on write, %lld refused at log-on (%lld slowly), %lld mutations not applied,"
                " %lld opened (%lld statements, %lld errors), %lld streams with a copy landing; %lld failures\n",
                files, refusedOnWrite, refusedAtOpen, slowOpens, notApplied, opened, statements, errors, streams,
                failures);
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::string(argv[1]) == "--stored")
        return storedValuesMain(argc > 2 ? std::atof(argv[2]) : 1.0,
                                argc > 3 ? std::strtoull(argv[3], nullptr, 10) : std::random_device{}());
    const double minutes = argc > 1 ? std::atof(argv[1]) : 1.0;
    const unsigned long long seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : std::random_device{}();
    std::mt19937_64 rng(seed);

    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    try {
        // The earlier form, which takes the hostile values mutateStore writes.
        oradb::createRepositorySchema(db, oradb::ColumnTypes::Declared);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cannot build the repository: %s\n", e.what());
        return 2;
    }
    oradb::xlate::registerOracleFunctions(db);
    seedRows(db);
    // A runaway statement is stopped after kSlow and reported.
    Clock::time_point started;
    sqlite3_progress_handler(
        db, 10000, [](void* p) { return Clock::now() - *static_cast<Clock::time_point*>(p) > kSlow ? 1 : 0; },
        &started);

    const std::vector<std::string> corpus = seedCorpus();
    if (corpus.empty()) {
        std::fprintf(stderr, "no registered statements\n");
        return 2;
    }
    std::printf("seed %llu, %zu seed statements, %.1f minutes\n", seed, corpus.size(), minutes);
    std::fflush(stdout);

    const auto end = Clock::now() + std::chrono::duration<double, std::ratio<60>>(minutes);
    long long runs = 0, slow = 0;
    while (Clock::now() < end) {
        // Now and then fresh rows, and fresh hostile values in them.
        started = Clock::now();
        if (runs % 500 == 0) {
            sqlite3_exec(db, "DELETE FROM \"STATS$SNAPSHOT\"; DELETE FROM \"STATS$SYSSTAT\"; DELETE FROM \"STATS$PARAMETER\";"
                             " DELETE FROM \"STATS$DATABASE_INSTANCE\"",
                         nullptr, nullptr, nullptr);
            seedRows(db);
        }
        if (runs % 20 == 0)
            mutateStore(db, rng);
        const std::string sql = mutate(corpus[rng() % corpus.size()], corpus, rng);
        started = Clock::now();
        runOne(db, sql);
        ++runs;
        if (Clock::now() - started > kSlow) {
            const std::string file = "fuzz-slow-" + std::to_string(++slow) + ".sql";
            std::ofstream(file) << sql << '\n';
            std::printf("slow statement saved as %s\n", file.c_str());
            std::fflush(stdout);
        }
    }
    sqlite3_close(db);
    std::printf("%lld statements, %lld slow\n", runs, slow);
    return slow == 0 ? 0 : 1;
}
