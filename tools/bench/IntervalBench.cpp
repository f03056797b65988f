// sennavik-bench [ITERATIONS [ROUNDS [FILTER]]]   (--year, --long: see YearBench.h; --translate: translateMain;
// --checks: CheckBench.h)
// Runs every statement of every section the catalogue registers, and the
// statement text and plan views of the "SQL ordered by" sections, on two
// repositories, of 10 and of 10,000 snapshots, cycling over the intervals of
// each (one interval after another across the whole repository, not one warm
// interval). For each statement it prints its first call (translation and
// preparation included, wall clock), its CPU time per execution at both sizes
// (the best and the median of ROUNDS rounds of ITERATIONS executions, the two
// sizes taking turns round by round) and SQLite's VM steps per execution at
// both sizes, with their ratios.
//
// One interval should cost the same whatever the size of the repository. The
// VM steps decide (IntervalGate.h): they do not depend on the machine's load,
// and a statement whose steps grow with the repository reads more than its
// interval. A statement whose steps grow by more than 1.5 times is listed at
// the end with its query plan, and the exit status is then 1. So is a
// statement that gives no row at either size: the repositories are built so
// that every statement finds its rows (named statistics and events, keys that
// join), and one that finds none measures nothing. CPU time is information:
// it may grow a little even for a statement that reads only its interval, as
// every seek in a file a thousand times larger walks a level or two more of
// each index, and on a busy machine it moves by more than that between runs;
// a statement whose best time grows by more than 2 times is listed after the
// figures, without failing the run, as a hint at a step that does more work.
// The machine's load is printed at the start and at the end.
#include <sqlite3.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <map>
#include <numeric>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/oradb/EngineMemory.h"
#include "platform/oradb/LocalDriver.h"
#include "platform/oradb/OraDatabase.h"
#include "platform/oradb/RepositorySchema.h"
#include "platform/oradb/xlate/Translator.h"
#include "sections/SectionCatalogue.h"
#include "sections/sql/clsSQLPlan.h"
#include "sections/sql/clsSQLText.h"
#include "tools/bench/CheckBench.h"
#include "tools/bench/IntervalGate.h"
#include "tools/bench/MachineLoad.h"
#include "tools/bench/YearBench.h"

namespace {

constexpr long long kDbid = 1234567890;
constexpr int kRowsPerSnapshot = 8; // rows per snapshot of every table a statement reads
constexpr int kStatistics = 60;     // STATS$SYSSTAT rows per snapshot besides the named ones
constexpr long long kStart = 1767225600; // 2026-01-01 00:00:00
constexpr long long kStatementKey = 1000; // the key of the first statement every snapshot captures
constexpr const char* kSizes[] = {"10", "10000"};

using Clock = std::chrono::steady_clock;

double micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// CPU time of this thread: what the other processes of a busy machine do not
// add to, unlike the wall clock.
double threadCpuMicros()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}

void exec(sqlite3* db, const std::string& sql)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        const std::string message = err ? err : "?";
        sqlite3_free(err);
        throw std::runtime_error("sennavik-bench: " + message + " in " + sql);
    }
}

std::string upper(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool endsWith(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

struct BindSpec {
    std::string name;
    int serverType;
    int direction;
};

// One statement to measure: its Oracle text and the parameters it binds.
struct Probe {
    std::string name;
    std::string sql;
    std::vector<BindSpec> binds;
    std::map<std::string, std::string> fixed; // binds whose value does not follow the interval
    std::string keyValue = "1";                // the value of the keys after the interval's
    std::map<int, std::map<std::string, std::string>> rowKeys; // per interval: binds taken from a row
};

std::vector<Probe> catalogueProbes()
{
    std::vector<Probe> out;
    std::set<const section::ClassDescriptor*> seen;
    for (const catalogue::SectionRow& row : catalogue::sections())
        for (const section::ClassDescriptor* cls : row.entry->classes)
            if (seen.insert(cls).second)
                for (const section::Statement& s : cls->statements) {
                    Probe p;
                    p.name = std::string(cls->name) + "." + std::string(s.member);
                    if (!s.form.empty())
                        p.name.append("[").append(s.form).append("]");
                    p.sql = std::string(s.sql);
                    for (const section::BindParam& b : cls->binds)
                        p.binds.push_back({std::string(b.name), b.serverType, b.direction});
                    out.push_back(std::move(p));
                }
    // The text and plan views of a ranked statement, keyed in B5 by the
    // statement every snapshot captures.
    const clsSQLText text;
    const clsSQLPlan plan;
    const std::pair<std::string, const section::StatementRows*> views[] = {{"clsSQLText.getSQL_TEXT", &text},
                                                                           {"clsSQLPlan.getSQL_PLAN", &plan}};
    for (const auto& [name, view] : views)
        for (const auto& [form, sql] : {std::pair{"10", &view->oldHashSql()}, std::pair{"9", &view->hashSql()}}) {
            Probe p;
            p.name = name + "[" + form + "]";
            p.sql = *sql;
            for (const char* b : {"B1", "B2", "B3", "B4", "B5"})
                p.binds.push_back({b, oradb::ORATYPE_NUMBER, oradb::ORAPARM_INPUT});
            p.fixed["B5"] = std::to_string(kStatementKey);
            out.push_back(std::move(p));
        }
    return out;
}

// The STATS$ tables one statement names.
std::set<std::string> tablesOf(const Probe& p)
{
    std::set<std::string> out;
    const std::string sql = upper(p.sql);
    for (std::size_t i = sql.find("STATS$"); i != std::string::npos; i = sql.find("STATS$", i + 1)) {
        std::size_t j = i + 6;
        while (j < sql.size() &&
               (std::isalnum(static_cast<unsigned char>(sql[j])) || sql[j] == '_' || sql[j] == '$' || sql[j] == '#'))
            ++j;
        out.insert(sql.substr(i, j - i));
    }
    return out;
}

// The texts one statement compares columns with, by column: `NAME = 'x'`,
// `NAME like 'x%'` (the pattern without its '%'), `POOL in ('a', 'b')`.
void collectColumnTexts(const Probe& p, std::map<std::string, std::vector<std::string>>& byColumn)
{
    static const std::regex compare(R"(([A-Za-z_][A-Za-z0-9_#$]*)\s*(?:=|<>|!=|\blike\b)\s*'((?:[^']|'')*)')",
                                    std::regex::icase);
    // A list of quoted texts, which may hold parentheses: 'sorts (rows)'.
    static const std::regex list(R"(([A-Za-z_][A-Za-z0-9_#$]*)\s+in\s*\(\s*((?:'(?:[^']|'')*'\s*(?:(?:,|\|\|)\s*)?)+)\))",
                                 std::regex::icase);
    static const std::regex quoted(R"('((?:[^']|'')*)')");
    const auto add = [&](const std::string& column, std::string text) {
        std::erase(text, '%');
        for (std::size_t i = text.find("''"); i != std::string::npos; i = text.find("''", i + 1))
            text.erase(i, 1);
        std::vector<std::string>& texts = byColumn[upper(column)];
        if (!text.empty() && std::find(texts.begin(), texts.end(), text) == texts.end())
            texts.push_back(text);
    };
    for (auto it = std::sregex_iterator(p.sql.begin(), p.sql.end(), compare); it != std::sregex_iterator(); ++it)
        add((*it)[1], (*it)[2]);
    for (auto it = std::sregex_iterator(p.sql.begin(), p.sql.end(), list); it != std::sregex_iterator(); ++it) {
        const std::string items = (*it)[2];
        for (auto q = std::sregex_iterator(items.begin(), items.end(), quoted); q != std::sregex_iterator(); ++q)
            add((*it)[1], (*q)[1]);
    }
}

struct Column {
    std::string name, type;
    bool key;
};

std::vector<Column> columnsOf(sqlite3* db, const std::string& table)
{
    std::vector<Column> out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, ("PRAGMA table_info(\"" + table + "\")").c_str(), -1, &st, nullptr) != SQLITE_OK)
        return out;
    while (sqlite3_step(st) == SQLITE_ROW)
        out.push_back({reinterpret_cast<const char*>(sqlite3_column_text(st, 1)),
                       reinterpret_cast<const char*>(sqlite3_column_text(st, 2)), sqlite3_column_int(st, 5) > 0});
    sqlite3_finalize(st);
    return out;
}

using ColumnTexts = std::map<std::string, std::vector<std::string>>;

// Fills one table: for every snapshot kRowsPerSnapshot plain rows ("text 0",
// "text 1", ... in every text column), alike in every table so that text keys
// meet across tables, then namedRows named rows: in each text column the texts
// the statements compare that column with (the k-th named row holds the k-th
// text of each column, so `NAME = 'free memory' and POOL in ('shared pool',
// ...)` finds a row); a table read beside a named one has as many rows, so
// that their identifiers meet. A row's numbers grow with the snapshot, but its key and
// identifier columns (the primary key's, FILE#, ..._ID) are the row's number,
// the same in every snapshot and every table, so that the begin and end
// snapshots' rows and the tables keyed alike join; a thread's instance is the
// instance. A text column named VALUE (a parameter's) holds a number.
// Statement and plan keys (the *HASH_VALUE columns) stay the same from
// snapshot to snapshot, as a statement that stays in the shared pool does;
// the tables keyed by them without SNAP_ID (texts, plans) grow with the
// history, eight new statements a snapshot, each noting the snapshot that
// first saw it; the other tables without SNAP_ID in their key get their rows
// once.
void fillTable(sqlite3* db, const std::string& table, int snapshots, const ColumnTexts& columnTexts,
               std::size_t namedRows)
{
    const std::vector<Column> cols = columnsOf(db, table);
    if (cols.empty())
        return;
    const auto has = [&](auto pred) { return std::any_of(cols.begin(), cols.end(), pred); };
    const bool keyed = has([](const Column& c) { return c.key; });
    const bool perSnapshot = has([&](const Column& c) { return c.name == "SNAP_ID" && (c.key || !keyed); });
    const bool statementKeyed = has([](const Column& c) { return c.key && endsWith(c.name, "HASH_VALUE"); });
    std::vector<const std::vector<std::string>*> named(cols.size(), nullptr);
    for (std::size_t i = 0; i < cols.size(); ++i)
        if (auto it = columnTexts.find(cols[i].name); it != columnTexts.end() && !it->second.empty())
            named[i] = &it->second;
    // A system's statistics are many more than those the sections name.
    const int extra = table == "STATS$SYSSTAT" ? kStatistics : 0;
    int rows = kRowsPerSnapshot + static_cast<int>(namedRows) + extra;
    if (!perSnapshot && statementKeyed)
        rows = kRowsPerSnapshot * snapshots;
    std::string sql = "INSERT OR IGNORE INTO \"" + table + "\" (";
    std::string values;
    for (std::size_t i = 0; i < cols.size(); ++i) {
        sql += (i ? ", \"" : "\"") + cols[i].name + "\"";
        values += (i ? ", ?" : "?");
    }
    sql += ") VALUES (" + values + ")";
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("sennavik-bench: ") + sqlite3_errmsg(db));
    for (int id = 1; id <= (perSnapshot ? snapshots : 1); ++id) {
        for (int n = 0; n < rows; ++n) {
            const int k = n - kRowsPerSnapshot; // the named row's number
            const bool isNamed = k >= 0 && k < static_cast<int>(namedRows);
            const std::string plain = (k >= static_cast<int>(namedRows) ? "statistic " : "text ") +
                                      std::to_string(k >= static_cast<int>(namedRows) ? k - static_cast<int>(namedRows) : n);
            for (std::size_t i = 0; i < cols.size(); ++i) {
                const Column& c = cols[i];
                const int at = static_cast<int>(i) + 1;
                // FILE#, OBJ#, EVENT_ID: identifiers; TOTAL_WAIT#: a counter.
                const bool identifier = c.key || endsWith(c.name, "_ID") ||
                                        (endsWith(c.name, "#") && c.name.find('_') == std::string::npos);
                if (c.name == "SNAP_ID")
                    sqlite3_bind_int64(st, at, perSnapshot ? id : n / kRowsPerSnapshot + 1);
                else if (c.name == "DBID")
                    sqlite3_bind_int64(st, at, kDbid);
                else if (endsWith(c.name, "INSTANCE_NUMBER"))
                    sqlite3_bind_int64(st, at, 1);
                else if (endsWith(c.name, "HASH_VALUE"))
                    sqlite3_bind_int64(st, at, kStatementKey + n);
                else if (c.type == "DATE")
                    // A period (undo statistics, resize operations) lasts
                    // until the next snapshot.
                    sqlite3_bind_int64(st, at, kStart + 600LL * (c.name == "END_TIME" ? id + 1 : id));
                else if (c.type == "TEXT" && c.name == "VALUE") // a parameter's value: a number as text
                    sqlite3_bind_text(st, at, std::to_string(static_cast<long long>(id) * (1000 + n) + n).c_str(), -1,
                                      SQLITE_TRANSIENT);
                else if (c.type == "TEXT") {
                    // Each text once, as names are unique: a column with fewer
                    // texts than the table's named rows has plain ones after.
                    const std::string& text = isNamed && named[i] && k < static_cast<int>(named[i]->size())
                                                  ? (*named[i])[static_cast<std::size_t>(k)]
                                                  : plain;
                    sqlite3_bind_text(st, at, text.c_str(), -1, SQLITE_TRANSIENT);
                } else if (c.name == "PID")
                    // The first process row is the instance's roll-up, PID -9.
                    sqlite3_bind_int64(st, at, n == 0 ? -9 : n + 1);
                else if (identifier)
                    sqlite3_bind_int64(st, at, n + 1);
                else
                    sqlite3_bind_int64(st, at, static_cast<long long>(id) * (1000 + n) + n);
            }
            if (sqlite3_step(st) != SQLITE_DONE)
                throw std::runtime_error(std::string("sennavik-bench: ") + sqlite3_errmsg(db) + " in " + table);
            sqlite3_reset(st);
        }
    }
    sqlite3_finalize(st);
}

// What one table gets: the texts its columns are compared with and the
// number of named rows.
struct TableFill {
    std::string table;
    ColumnTexts texts;
    std::size_t namedRows = 0;
};

// Plans the tables the statements read: a text a statement compares a column
// with goes to the statement's tables that have the column; a table gets as
// many named rows as the most any table read beside it in one statement needs.
std::vector<TableFill> planTables(const std::vector<Probe>& probes)
{
    sqlite3* schema = nullptr;
    sqlite3_open(":memory:", &schema);
    oradb::createRepositorySchema(schema);
    std::map<std::string, TableFill> plan;
    std::map<std::string, std::set<std::string>> columns;
    for (const Probe& p : probes)
        for (const std::string& table : tablesOf(p))
            if (!columns.count(table)) {
                plan[table].table = table;
                for (const Column& c : columnsOf(schema, table))
                    columns[table].insert(c.name);
            }
    sqlite3_close(schema);
    for (const Probe& p : probes) {
        ColumnTexts own;
        collectColumnTexts(p, own);
        for (const std::string& table : tablesOf(p))
            for (const auto& [column, values] : own)
                if (columns[table].count(column)) {
                    std::vector<std::string>& texts = plan[table].texts[column];
                    for (const std::string& v : values)
                        if (std::find(texts.begin(), texts.end(), v) == texts.end())
                            texts.push_back(v);
                }
    }
    const auto ownNamed = [&](const std::string& table) {
        std::size_t n = 0;
        for (const auto& [column, values] : plan[table].texts)
            n = std::max(n, values.size());
        return n;
    };
    for (const Probe& p : probes) {
        const std::set<std::string> tables = tablesOf(p);
        std::size_t most = 0;
        for (const std::string& table : tables)
            most = std::max(most, ownNamed(table));
        for (const std::string& table : tables)
            plan[table].namedRows = std::max(plan[table].namedRows, most);
    }
    std::vector<TableFill> out;
    for (auto& [table, fill] : plan)
        out.push_back(std::move(fill));
    return out;
}

// A repository of `snapshots` snapshots ten minutes apart, one startup, and
// rows in every table the statements read.
void buildRepository(const std::filesystem::path& file, int snapshots, const std::vector<TableFill>& tables)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK)
        throw std::runtime_error("sennavik-bench: cannot create " + file.string());
    exec(db, "PRAGMA journal_mode = OFF");
    exec(db, "PRAGMA synchronous = OFF");
    exec(db, "BEGIN");
    oradb::createRepositorySchema(db);
    sqlite3_stmt* snap = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO STATS$SNAPSHOT (SNAP_ID, DBID, INSTANCE_NUMBER, SNAP_TIME, STARTUP_TIME, SESSION_ID,"
                       " SNAP_LEVEL, SEG_PHY_READS_TH, SEG_LOG_READS_TH, SEG_BUFF_BUSY_TH, SEG_ROWLOCK_W_TH,"
                       " SEG_ITL_WAITS_TH, SEG_CR_BKS_SD_TH, SEG_CU_BKS_SD_TH) VALUES (?1, ?2, 1, ?3, ?4, 1, 7,"
                       " 0, 0, 0, 0, 0, 0, 0)",
                       -1, &snap, nullptr);
    if (!snap)
        throw std::runtime_error(std::string("sennavik-bench: ") + sqlite3_errmsg(db));
    for (int id = 1; id <= snapshots; ++id) {
        sqlite3_bind_int64(snap, 1, id);
        sqlite3_bind_int64(snap, 2, kDbid);
        sqlite3_bind_int64(snap, 3, kStart + 600LL * id);
        sqlite3_bind_int64(snap, 4, kStart);
        if (sqlite3_step(snap) != SQLITE_DONE)
            throw std::runtime_error(std::string("sennavik-bench: ") + sqlite3_errmsg(db));
        sqlite3_reset(snap);
    }
    sqlite3_finalize(snap);
    // Every statement a snapshot captured passed its thresholds: none is
    // above what the rankings' threshold tests read.
    for (const Column& c : columnsOf(db, "STATS$SNAPSHOT"))
        if (endsWith(c.name, "_TH"))
            exec(db, "UPDATE STATS$SNAPSHOT SET \"" + c.name + "\" = 0 WHERE \"" + c.name + "\" IS NULL");
    for (const TableFill& t : tables)
        if (t.table != "STATS$SNAPSHOT")
            fillTable(db, t.table, snapshots, t.texts, t.namedRows);
    exec(db, "COMMIT");
    sqlite3_close(db);
}

std::string timeText(long long seconds)
{
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

// The value of one bind for interval `pair` (snapshots pair + 1 and pair + 2):
// the pair's keys, a time for the classes that bind the pair's times, a plain
// value for further keys and computed values.
std::string bindValue(const Probe& p, const BindSpec& b, int pair)
{
    const std::string name = upper(b.name);
    if (auto it = p.fixed.find(name); it != p.fixed.end())
        return it->second;
    if (auto row = p.rowKeys.find(pair); row != p.rowKeys.end())
        if (auto it = row->second.find(name); it != row->second.end())
            return it->second;
    if (name == "B1")
        return std::to_string(kDbid);
    if (name == "B2")
        return "1";
    if (name == "B3")
        return std::to_string(pair + 1);
    if (name == "B4")
        return std::to_string(pair + 2);
    if (name == "BTIME")
        return timeText(kStart + 600LL * (pair + 1));
    if (name == "ETIME")
        return timeText(kStart + 600LL * (pair + 2));
    // The rankings: the first ten statements, whatever their share.
    if (name == "TOP_NUM")
        return "11";
    if (name == "PAR")
        return "0";
    // A number parameter beside a text key keeps a number.
    const bool numeric = !p.keyValue.empty() && std::all_of(p.keyValue.begin(), p.keyValue.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c));
    });
    return b.serverType == oradb::ORATYPE_NUMBER && !numeric ? "1" : p.keyValue;
}

void setBinds(oradb::OraDatabase& db, const Probe& p, int pair)
{
    for (const BindSpec& b : p.binds)
        db.Parameters()(b.name).setValue(bindValue(p, b, pair));
}

// Runs the statement once and returns how many rows it gave.
long long runOnce(oradb::OraDatabase& db, const Probe& p)
{
    auto rows = db.DbCreateDynaset(p.sql, oradb::ORADYN_DEFAULT_OPTIONS);
    long long count = 0;
    for (; !rows->IsEOF(); rows->MoveNext())
        ++count;
    rows->Close();
    return count;
}

// The intervals a measurement visits: a step prime to the number of
// intervals, so that a long walk visits them all, spread over the file.
std::vector<int> walk(int snapshots, int iterations)
{
    const int pairs = snapshots - 1;
    int step = std::max(1, pairs / 7 + 1);
    while (std::gcd(step, pairs) != 1)
        ++step;
    std::vector<int> out;
    int pair = 0;
    for (int i = 0; i < iterations; ++i) {
        pair = (pair + step) % pairs;
        out.push_back(pair);
    }
    return out;
}

struct Timing {
    double first = 0; // the first call: translation, preparation and one execution (wall clock)
    double best = 0;  // CPU time per execution, best round
    double median = 0; // CPU time per execution, median round
    double steps = 0; // SQLite VM steps per execution
    double rows = 0;  // rows per execution
    std::string error;
};

// A connection of its own to the repository, for what the access layer does
// not show: the VM steps of a statement and its query plan. It runs the same
// translation with the parameters bound as the local driver binds them.
class Inspector {
public:
    explicit Inspector(const std::filesystem::path& file)
    {
        if (sqlite3_open_v2(file.c_str(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            throw std::runtime_error("sennavik-bench: cannot open " + file.string());
        oradb::applyRepositoryPlanSettings(m_db);
        oradb::xlate::registerOracleFunctions(m_db);
    }
    ~Inspector() { sqlite3_close_v2(m_db); }
    Inspector(const Inspector&) = delete;
    Inspector& operator=(const Inspector&) = delete;

    // VM steps per execution over the intervals of `pairs`.
    double steps(const Probe& p, const std::vector<int>& pairs)
    {
        const oradb::xlate::Translation& t = oradb::xlate::translate(p.sql);
        sqlite3_stmt* st = prepare(t.sql);
        try {
            const double out = intervalgate::stepsPerRun(st, static_cast<int>(pairs.size()), [&](int run) {
                for (std::size_t k = 0; k < t.binds.size(); ++k)
                    bind(st, static_cast<int>(k) + 1, p, t.binds[k], pairs[static_cast<std::size_t>(run)]);
            });
            sqlite3_finalize(st);
            return out;
        } catch (...) {
            sqlite3_finalize(st);
            throw;
        }
    }

    // The query plan of the translated text, one line a step, indented by depth.
    std::string plan(const Probe& p)
    {
        sqlite3_stmt* st = prepare("EXPLAIN QUERY PLAN " + oradb::xlate::translate(p.sql).sql);
        std::map<int, int> depth;
        std::string out;
        while (sqlite3_step(st) == SQLITE_ROW) {
            const int id = sqlite3_column_int(st, 0);
            const int parent = sqlite3_column_int(st, 1);
            depth[id] = depth.count(parent) ? depth[parent] + 1 : 1;
            const auto* detail = reinterpret_cast<const char*>(sqlite3_column_text(st, 3));
            out += std::string(static_cast<std::size_t>(2 * depth[id]), ' ') + (detail ? detail : "") + "\n";
        }
        sqlite3_finalize(st);
        return out;
    }

private:
    sqlite3_stmt* prepare(const std::string& sql)
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
            sqlite3_finalize(st);
            throw std::runtime_error(sqlite3_errmsg(m_db));
        }
        return st;
    }

    void bind(sqlite3_stmt* st, int index, const Probe& p, const std::string& name, int pair)
    {
        const auto spec = std::find_if(p.binds.begin(), p.binds.end(),
                                       [&](const BindSpec& b) { return upper(b.name) == name; });
        if (spec == p.binds.end())
            throw std::runtime_error("no parameter " + name);
        const std::string value = bindValue(p, *spec, pair);
        if (value.empty()) {
            sqlite3_bind_null(st, index);
        } else if (spec->serverType == oradb::ORATYPE_NUMBER) {
            char* end = nullptr;
            const long long whole = std::strtoll(value.c_str(), &end, 10);
            if (*end == '\0')
                sqlite3_bind_int64(st, index, whole);
            else
                sqlite3_bind_double(st, index, std::strtod(value.c_str(), nullptr));
        } else {
            sqlite3_bind_text(st, index, value.c_str(), -1, SQLITE_TRANSIENT);
        }
    }

    sqlite3* m_db = nullptr;
};

// One repository as a measurement sees it: the access layer's connection,
// the inspecting one and the intervals of its walk.
struct Side {
    std::shared_ptr<oradb::OraDatabase> db;
    std::unique_ptr<Inspector> inspector;
    std::vector<int> pairs;
};

// CPU time per execution of one round over a side's walk; the rows the walk
// gave are added to rows.
double timeRound(Side& side, const Probe& p, long long& rows)
{
    double cpu = 0;
    for (int pair : side.pairs) {
        setBinds(*side.db, p, pair);
        const double c0 = threadCpuMicros();
        rows += runOnce(*side.db, p);
        cpu += threadCpuMicros() - c0;
    }
    return cpu / static_cast<double>(side.pairs.size());
}

// A keyed statement of a row set, `select * from ( ... ) Z where Z.A = :B5
// and Z.B = lpad(:B6, 12)`, is bound, as a series binds it, to the keys of a
// row its inner select gives: at each interval of the side's walk, its first
// row.
void bindRowKeys(Side& side, Probe& p)
{
    static const std::regex tail(R"(^\)\s*Z\s+where\s+Z\.)", std::regex::icase);
    static const std::regex key(R"(Z\.(\w+)\s*=[^:]*:(\w+))", std::regex::icase);
    const std::size_t close = upper(p.sql).rfind(") Z WHERE ");
    if (close == std::string::npos || !std::regex_search(p.sql.substr(close), tail))
        return;
    // The parenthesis that opens the keyed view (quoted texts may hold some).
    std::vector<std::size_t> opens;
    bool quoted = false;
    for (std::size_t i = 0; i < close; ++i) {
        if (p.sql[i] == '\'')
            quoted = !quoted;
        else if (!quoted && p.sql[i] == '(')
            opens.push_back(i);
        else if (!quoted && p.sql[i] == ')' && !opens.empty())
            opens.pop_back();
    }
    if (opens.empty())
        return;
    Probe inner = p;
    inner.sql = p.sql.substr(opens.back() + 1, close - opens.back() - 1);
    // A statement that opens with WITH keeps its named subqueries.
    if (upper(p.sql.substr(0, 4)) == "WITH")
        inner.sql = p.sql.substr(0, upper(p.sql).rfind("SELECT", opens.back())) + inner.sql;
    const std::string keys = p.sql.substr(close);
    for (int pair : side.pairs) {
        if (p.rowKeys.count(pair))
            continue;
        setBinds(*side.db, inner, pair);
        auto rows = side.db->DbCreateDynaset(inner.sql, oradb::ORADYN_DEFAULT_OPTIONS);
        std::map<std::string, std::string>& bound = p.rowKeys[pair];
        if (!rows->IsEOF())
            for (auto it = std::sregex_iterator(keys.begin(), keys.end(), key); it != std::sregex_iterator(); ++it) {
                const oradb::OraField field = rows->Fields((*it)[1].str());
                bound[upper((*it)[2])] = field.isNull() ? "" : field.value();
            }
        rows->Close();
    }
}

// Picks the value bound to the statement's keys after the interval's: the
// first of the candidates (a row number, a statement key, the texts of the
// tables it reads) for which the statement gives rows. A statement with no
// such key keeps the first.
void chooseKey(Side& side, Probe& p, const std::vector<std::string>& candidates)
{
    std::string usable;
    for (const std::string& value : candidates) {
        p.keyValue = value;
        setBinds(*side.db, p, side.pairs.front());
        try {
            if (runOnce(*side.db, p) > 0)
                return;
            if (usable.empty())
                usable = value;
        } catch (const oradb::OraError& e) {
            // A text bound to a number parameter: try the next value.
            if (std::string(e.what()).find("ORA-01722") == std::string::npos)
                throw;
        }
    }
    p.keyValue = usable;
}

// One probe on every side: its first call, then `rounds` rounds, the sides
// taking turns so that a change of the machine's load falls on both, then the
// VM steps of the same walks.
std::vector<Timing> measureProbe(std::vector<Side>& sides, Probe& p, int rounds,
                                 const std::vector<std::string>& candidates)
{
    std::vector<Timing> out(sides.size());
    for (Side& side : sides)
        for (const BindSpec& b : p.binds) {
            side.db->Parameters().Add(b.name, 0, b.direction);
            side.db->Parameters()(b.name).setServerType(b.serverType);
        }
    try {
        for (Side& side : sides)
            bindRowKeys(side, p);
        chooseKey(sides.front(), p, candidates);
        for (std::size_t s = 0; s < sides.size(); ++s) {
            setBinds(*sides[s].db, p, sides[s].pairs.front());
            const auto t0 = Clock::now();
            runOnce(*sides[s].db, p);
            out[s].first = micros(Clock::now() - t0);
        }
        std::vector<std::vector<double>> perRound(sides.size());
        std::vector<long long> rows(sides.size(), 0);
        for (int r = 0; r < rounds; ++r)
            for (std::size_t s = 0; s < sides.size(); ++s)
                perRound[s].push_back(timeRound(sides[s], p, rows[s]));
        for (std::size_t s = 0; s < sides.size(); ++s) {
            out[s].rows = static_cast<double>(rows[s]) / static_cast<double>(rounds * sides[s].pairs.size());
            std::sort(perRound[s].begin(), perRound[s].end());
            out[s].best = perRound[s].front();
            out[s].median = perRound[s][perRound[s].size() / 2];
            out[s].steps = sides[s].inspector->steps(p, sides[s].pairs);
        }
    } catch (const std::exception& e) {
        for (Timing& t : out)
            t.error = e.what();
    }
    for (Side& side : sides)
        for (const BindSpec& b : p.binds)
            side.db->Parameters().Remove(b.name);
    return out;
}

// --translate [ROUNDS [FILE]]: the translator's cost over every catalogue
// statement, each round translating all of them anew (no cache), printed as
// the best and the median round in CPU milliseconds; with FILE, every
// translation written there (name, SQLite text, binds), for a diff of the
// translator's output before and after a change.
int translateMain(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 20;
    if (rounds <= 0 || argc > 3) {
        std::cerr << "usage: sennavik-bench --translate [ROUNDS [FILE]]\n";
        return 2;
    }
    const std::vector<Probe> probes = catalogueProbes();
    if (argc > 2) {
        std::FILE* out = std::fopen(argv[2], "w");
        if (!out) {
            std::cerr << "sennavik-bench: cannot write " << argv[2] << "\n";
            return 1;
        }
        for (const Probe& p : probes) {
            const oradb::xlate::Translation t = oradb::xlate::translateWith(p.sql, {});
            std::string binds;
            for (std::size_t k = 0; k < t.binds.size(); ++k)
                binds += " " + t.binds[k] + (t.numberBinds[k] ? ":number" : ":text");
            std::fprintf(out, "%s\n%s\nbinds:%s\n\n", p.name.c_str(), t.sql.c_str(), binds.c_str());
        }
        std::fclose(out);
    }
    std::vector<double> perRound;
    std::size_t bytes = 0;
    for (int r = 0; r < rounds; ++r) {
        const double t0 = threadCpuMicros();
        for (const Probe& p : probes)
            bytes += oradb::xlate::translateWith(p.sql, {}).sql.size();
        perRound.push_back((threadCpuMicros() - t0) / 1000.0);
    }
    std::sort(perRound.begin(), perRound.end());
    std::printf("%zu statements (%zu bytes of SQLite text a round), %d rounds: best %.2f ms, median %.2f ms\n",
                probes.size(), bytes / static_cast<std::size_t>(rounds), rounds, perRound.front(),
                perRound[perRound.size() / 2]);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Every connection of the run, the demo generator's and the plain
    // queries' included, on the engine settings the program's have.
    oradb::prepareEngine();
    if (argc > 1 && std::string(argv[1]) == "--year")
        return yearBenchMain(argc - 1, argv + 1);
    if (argc > 1 && std::string(argv[1]) == "--long")
        return longInstanceBenchMain(argc - 1, argv + 1);
    if (argc > 1 && std::string(argv[1]) == "--translate")
        return translateMain(argc - 1, argv + 1);
    if (argc > 1 && std::string(argv[1]) == "--checks")
        return checkBenchMain(argc - 1, argv + 1);
    const int iterations = argc > 1 ? std::atoi(argv[1]) : 100;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
    const std::string filter = argc > 3 ? argv[3] : "";
    if (iterations <= 0 || rounds <= 0 || argc > 4) {
        std::cerr << "usage: sennavik-bench [ITERATIONS [ROUNDS [FILTER]]] | --year [FILE] [OPTIONS] (--year --help: its options)"
                     " | --long [SNAPSHOTS] | --translate [ROUNDS [FILE]] | --checks SOURCE [ROUNDS [FORM]]\n";
        return 2;
    }
    std::string dirTemplate = (std::filesystem::temp_directory_path() / "sennavik-bench-XXXXXX").string();
    if (!mkdtemp(dirTemplate.data())) {
        std::cerr << "sennavik-bench: cannot create a temporary folder\n";
        return 1;
    }
    const std::filesystem::path dir = dirTemplate;
    int status = 0;
    std::printf("machine at the start: %s\n", machineLoad().c_str());
    std::fflush(stdout);
    try {
        std::vector<Probe> probes = catalogueProbes();
        // The tables are those of every statement, so that a filtered run
        // measures on the same repositories as a full one.
        const std::vector<TableFill> tables = planTables(probes);
        if (!filter.empty())
            std::erase_if(probes, [&](const Probe& p) { return p.name.find(filter) == std::string::npos; });
        std::vector<std::filesystem::path> files;
        std::vector<Side> sides;
        for (const char* size : kSizes) {
            const int snapshots = std::atoi(size);
            files.push_back(dir / ("BENCH" + std::string(size) + ".db"));
            buildRepository(files.back(), snapshots, tables);
            sides.push_back({oradb::openRepositoryFile(files.back()), std::make_unique<Inspector>(files.back()),
                             walk(snapshots, iterations)});
        }
        std::vector<std::vector<Timing>> timings(sides.size());
        for (std::size_t i = 0; i < probes.size(); ++i) {
            std::fprintf(stderr, "\r%zu/%zu %-60s", i + 1, probes.size(), probes[i].name.c_str());
            std::vector<std::string> candidates{"1", std::to_string(kStatementKey), "text 0"};
            static const std::regex quoted(R"('((?:[^']|'')*)')");
            for (auto q = std::sregex_iterator(probes[i].sql.begin(), probes[i].sql.end(), quoted);
                 q != std::sregex_iterator(); ++q)
                if (std::find(candidates.begin(), candidates.end(), (*q)[1].str()) == candidates.end())
                    candidates.push_back((*q)[1].str());
            std::vector<Timing> t = measureProbe(sides, probes[i], rounds, candidates);
            for (std::size_t s = 0; s < sides.size(); ++s)
                timings[s].push_back(std::move(t[s]));
        }
        std::fprintf(stderr, "\n");
        std::printf("%zu statements, %d rounds of %d executions each, cycling over the intervals;"
                    " first call in wall-clock us, then CPU us per execution and VM steps per execution\n",
                    probes.size(), rounds, iterations);
        std::printf("%-58s %9s %9s %8s %8s %8s %8s %6s %9s %9s %6s %7s %7s\n", "statement", "first@10", "first@10k",
                    "best@10", "best@10k", "med@10", "med@10k", "ratio", "steps@10", "steps@10k", "ratio", "rows@10",
                    "rows@10k");
        std::vector<std::size_t> over, slower;
        // A statement that gives no row measures nothing: its ratio cannot fail.
        std::vector<std::size_t> empty;
        std::vector<intervalgate::Verdict> verdicts(probes.size());
        for (std::size_t i = 0; i < probes.size(); ++i) {
            const Timing& small = timings[0][i];
            const Timing& large = timings[1][i];
            if (!small.error.empty() || !large.error.empty()) {
                std::printf("%-58s failed: %s\n", probes[i].name.c_str(),
                            (small.error.empty() ? large.error : small.error).c_str());
                status = 1;
                continue;
            }
            const intervalgate::Verdict v = verdicts[i] =
                intervalgate::judge({small.best, small.steps, small.rows}, {large.best, large.steps, large.rows});
            std::printf("%-58s %9.1f %9.1f %8.1f %8.1f %8.1f %8.1f %6.2f %9.0f %9.0f %6.2f %7.1f %7.1f\n",
                        probes[i].name.c_str(), small.first, large.first, small.best, large.best, small.median,
                        large.median, v.cpuRatio, small.steps, large.steps, v.stepRatio, small.rows, large.rows);
            if (v.noRows)
                empty.push_back(i);
            if (v.stepsGrow)
                over.push_back(i);
            else if (v.cpuGrows)
                slower.push_back(i);
        }
        if (!empty.empty()) {
            status = 1;
            std::printf("\n%zu statements gave no row at one size or both: their figures measure nothing\n",
                        empty.size());
            for (std::size_t i : empty)
                std::printf("  %s\n", probes[i].name.c_str());
        }
        if (!slower.empty()) {
            std::printf("\n%zu statements with flat VM steps took over %.1f times the CPU time at %s snapshots"
                        " (information, not a failure: the machine's load and the larger file's cache misses move"
                        " it; CPU time ratio, VM step ratio):\n",
                        slower.size(), intervalgate::kCpuNote, kSizes[1]);
            for (std::size_t i : slower)
                std::printf("  %s  time %.2f  steps %.2f\n", probes[i].name.c_str(), verdicts[i].cpuRatio,
                            verdicts[i].stepRatio);
        }
        if (over.empty()) {
            std::printf("\nEvery statement is within %.1f times (VM steps) between %s and %s snapshots.\n",
                        intervalgate::kStepLimit, kSizes[0], kSizes[1]);
        } else {
            status = 1;
            std::printf("\n%zu statements over %.1f times (VM steps) between %s and %s snapshots (CPU time ratio,"
                        " VM step ratio; plan at %s snapshots):\n",
                        over.size(), intervalgate::kStepLimit, kSizes[0], kSizes[1], kSizes[1]);
            Inspector inspector(files.back());
            for (std::size_t i : over) {
                std::printf("\n%s  time %.2f  steps %.2f\n", probes[i].name.c_str(), verdicts[i].cpuRatio,
                            verdicts[i].stepRatio);
                std::printf("%s", inspector.plan(probes[i]).c_str());
            }
        }
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        status = 1;
    }
    std::printf("machine at the end: %s\n", machineLoad().c_str());
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return status;
}
