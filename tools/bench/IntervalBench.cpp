// sennavik-bench [ITERATIONS [ROUNDS [FILTER]]]   (--year: see YearBench.h)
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
// VM steps are the load-independent measure: a statement whose steps grow
// with the repository reads more than its interval. CPU time catches what the
// steps cannot see (a step that does more work). A statement whose steps or
// best time grow by more than 1.5 times is listed at the end with its query
// plan, and the exit status is then 1.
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
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/oradb/LocalDriver.h"
#include "platform/oradb/OraDatabase.h"
#include "platform/oradb/RepositorySchema.h"
#include "platform/oradb/xlate/Translator.h"
#include "sections/SectionCatalogue.h"
#include "sections/sql/clsSQLPlan.h"
#include "sections/sql/clsSQLText.h"
#include "tools/bench/YearBench.h"

namespace {

constexpr long long kDbid = 1234567890;
constexpr int kRowsPerSnapshot = 8; // rows per snapshot of every table a statement reads
constexpr int kStatistics = 60;     // STATS$SYSSTAT rows per snapshot besides the named ones
constexpr long long kStart = 1767225600; // 2026-01-01 00:00:00
constexpr long long kStatementKey = 1000; // the key of the first statement every snapshot captures
constexpr const char* kSizes[] = {"10", "10000"};
constexpr double kLimit = 1.5; // the largest ratio a statement may show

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
    std::string textValue = "statistic 1";     // the value of a text key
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
                    if (!s.variant.empty())
                        p.name += "[" + std::string(s.variant) + "]";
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
        for (const auto& [variant, sql] : {std::pair{"10", &view->oldHashSql()}, std::pair{"9", &view->hashSql()}}) {
            Probe p;
            p.name = name + "[" + variant + "]";
            p.sql = *sql;
            for (const char* b : {"B1", "B2", "B3", "B4", "B5"})
                p.binds.push_back({b, oradb::ORATYPE_NUMBER, oradb::ORAPARM_INPUT});
            p.fixed["B5"] = std::to_string(kStatementKey);
            out.push_back(std::move(p));
        }
    return out;
}

// The STATS$ tables the statements name.
std::set<std::string> tablesRead(const std::vector<Probe>& probes)
{
    std::set<std::string> out;
    for (const Probe& p : probes) {
        const std::string sql = upper(p.sql);
        for (std::size_t i = sql.find("STATS$"); i != std::string::npos; i = sql.find("STATS$", i + 1)) {
            std::size_t j = i + 6;
            while (j < sql.size() && (std::isalnum(static_cast<unsigned char>(sql[j])) || sql[j] == '_' ||
                                      sql[j] == '$' || sql[j] == '#'))
                ++j;
            out.insert(sql.substr(i, j - i));
        }
    }
    return out;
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

// Fills one table: for every snapshot `rows` rows whose numbers grow with the
// snapshot and whose texts tell the rows apart. STATS$SYSSTAT's first rows
// carry the statistics the summary sections read. Statement and plan keys
// (the *HASH_VALUE columns) stay the same from snapshot to snapshot, as a
// statement that stays in the shared pool does; the tables keyed by them
// without SNAP_ID (texts, plans) grow with the history, eight new statements
// a snapshot, each noting the snapshot that first saw it; the other tables
// without SNAP_ID in their key get their rows once.
void fillTable(sqlite3* db, const std::string& table, int snapshots)
{
    const std::vector<Column> cols = columnsOf(db, table);
    if (cols.empty())
        return;
    const auto has = [&](auto pred) { return std::any_of(cols.begin(), cols.end(), pred); };
    const bool keyed = has([](const Column& c) { return c.key; });
    const bool perSnapshot = has([&](const Column& c) { return c.name == "SNAP_ID" && (c.key || !keyed); });
    const bool statementKeyed = has([](const Column& c) { return c.key && endsWith(c.name, "HASH_VALUE"); });
    std::vector<std::string> names;
    if (table == "STATS$SYSSTAT") {
        names = {"redo size", "session logical reads", "db block changes", "physical reads", "physical writes",
                 "user calls", "recursive calls", "parse count (total)", "parse count (hard)", "sorts (memory)",
                 "sorts (disk)", "sorts (rows)", "logons cumulative", "execute count", "user commits",
                 "user rollbacks", "logons current", "opened cursors current"};
        for (int s = 0; s < kStatistics; ++s)
            names.push_back("statistic " + std::to_string(s));
    }
    int rows = names.empty() ? kRowsPerSnapshot : static_cast<int>(names.size());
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
            for (std::size_t i = 0; i < cols.size(); ++i) {
                const Column& c = cols[i];
                const int k = static_cast<int>(i) + 1;
                if (c.name == "SNAP_ID")
                    sqlite3_bind_int64(st, k, perSnapshot ? id : n / kRowsPerSnapshot + 1);
                else if (c.name == "DBID")
                    sqlite3_bind_int64(st, k, kDbid);
                else if (c.name == "INSTANCE_NUMBER")
                    sqlite3_bind_int64(st, k, 1);
                else if (endsWith(c.name, "HASH_VALUE"))
                    sqlite3_bind_int64(st, k, kStatementKey + n);
                else if (c.type == "DATE")
                    // A period (undo statistics, resize operations) lasts
                    // until the next snapshot.
                    sqlite3_bind_int64(st, k, kStart + 600LL * (c.name == "END_TIME" ? id + 1 : id));
                else if (c.type == "TEXT") {
                    const std::string text = !names.empty() && c.name == "NAME" ? names[static_cast<std::size_t>(n)]
                                                                                : c.name + " " + std::to_string(n);
                    sqlite3_bind_text(st, k, text.c_str(), -1, SQLITE_TRANSIENT);
                } else
                    sqlite3_bind_int64(st, k, static_cast<long long>(id) * (1000 + n) + n);
            }
            if (sqlite3_step(st) != SQLITE_DONE)
                throw std::runtime_error(std::string("sennavik-bench: ") + sqlite3_errmsg(db) + " in " + table);
            sqlite3_reset(st);
        }
    }
    sqlite3_finalize(st);
}

// A repository of `snapshots` snapshots ten minutes apart, one startup, and
// rows in every table the statements read.
void buildRepository(const std::filesystem::path& file, int snapshots, const std::set<std::string>& tables)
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
    for (const std::string& t : tables)
        if (t != "STATS$SNAPSHOT")
            fillTable(db, t, snapshots);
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
    return b.serverType == oradb::ORATYPE_NUMBER ? "1" : p.textValue;
}

void setBinds(oradb::OraDatabase& db, const Probe& p, int pair)
{
    for (const BindSpec& b : p.binds)
        db.Parameters()(b.name).setValue(bindValue(p, b, pair));
}

void runOnce(oradb::OraDatabase& db, const Probe& p)
{
    auto rows = db.DbCreateDynaset(p.sql, oradb::ORADYN_DEFAULT_OPTIONS);
    while (!rows->IsEOF())
        rows->MoveNext();
    rows->Close();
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
        long long total = 0;
        for (int pair : pairs) {
            for (std::size_t k = 0; k < t.binds.size(); ++k)
                bind(st, static_cast<int>(k) + 1, p, t.binds[k], pair);
            int rc;
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            }
            if (rc != SQLITE_DONE) {
                const std::string message = sqlite3_errmsg(m_db);
                sqlite3_finalize(st);
                throw std::runtime_error(message);
            }
            total += sqlite3_stmt_status(st, SQLITE_STMTSTATUS_VM_STEP, 1);
            sqlite3_reset(st);
            sqlite3_clear_bindings(st);
        }
        sqlite3_finalize(st);
        return pairs.empty() ? 0.0 : static_cast<double>(total) / static_cast<double>(pairs.size());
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

// CPU time per execution of one round over a side's walk.
double timeRound(Side& side, const Probe& p)
{
    double cpu = 0;
    for (int pair : side.pairs) {
        setBinds(*side.db, p, pair);
        const double c0 = threadCpuMicros();
        runOnce(*side.db, p);
        cpu += threadCpuMicros() - c0;
    }
    return cpu / static_cast<double>(side.pairs.size());
}

// One probe on every side: its first call, then `rounds` rounds, the sides
// taking turns so that a change of the machine's load falls on both, then the
// VM steps of the same walks.
std::vector<Timing> measureProbe(std::vector<Side>& sides, Probe& p, int rounds)
{
    std::vector<Timing> out(sides.size());
    for (Side& side : sides)
        for (const BindSpec& b : p.binds) {
            side.db->Parameters().Add(b.name, 0, b.direction);
            side.db->Parameters()(b.name).setServerType(b.serverType);
        }
    try {
        // A text key that the statement takes for a number gets a number.
        for (const char* textValue : {"statistic 1", "1"}) {
            p.textValue = textValue;
            try {
                for (std::size_t s = 0; s < sides.size(); ++s) {
                    setBinds(*sides[s].db, p, 0);
                    const auto t0 = Clock::now();
                    runOnce(*sides[s].db, p);
                    out[s].first = micros(Clock::now() - t0);
                }
                break;
            } catch (const oradb::OraError& e) {
                if (std::string(textValue) == "1" || std::string(e.what()).find("ORA-01722") == std::string::npos)
                    throw;
            }
        }
        std::vector<std::vector<double>> perRound(sides.size());
        for (int r = 0; r < rounds; ++r)
            for (std::size_t s = 0; s < sides.size(); ++s)
                perRound[s].push_back(timeRound(sides[s], p));
        for (std::size_t s = 0; s < sides.size(); ++s) {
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

double ratio(double large, double small) { return small > 0 ? large / small : 0.0; }

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::string(argv[1]) == "--year")
        return yearBenchMain(argc - 1, argv + 1);
    const int iterations = argc > 1 ? std::atoi(argv[1]) : 100;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
    const std::string filter = argc > 3 ? argv[3] : "";
    if (iterations <= 0 || rounds <= 0 || argc > 4) {
        std::cerr << "usage: sennavik-bench [ITERATIONS [ROUNDS [FILTER]]] | --year [FILE] [OPTIONS] (--year --help: its options)\n";
        return 2;
    }
    std::string dirTemplate = (std::filesystem::temp_directory_path() / "sennavik-bench-XXXXXX").string();
    if (!mkdtemp(dirTemplate.data())) {
        std::cerr << "sennavik-bench: cannot create a temporary folder\n";
        return 1;
    }
    const std::filesystem::path dir = dirTemplate;
    int status = 0;
    try {
        std::vector<Probe> probes = catalogueProbes();
        // The tables are those of every statement, so that a filtered run
        // measures on the same repositories as a full one.
        const std::set<std::string> tables = tablesRead(probes);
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
            std::vector<Timing> t = measureProbe(sides, probes[i], rounds);
            for (std::size_t s = 0; s < sides.size(); ++s)
                timings[s].push_back(std::move(t[s]));
        }
        std::fprintf(stderr, "\n");
        std::printf("%zu statements, %d rounds of %d executions each, cycling over the intervals;"
                    " first call in wall-clock us, then CPU us per execution and VM steps per execution\n",
                    probes.size(), rounds, iterations);
        std::printf("%-58s %9s %9s %8s %8s %8s %8s %6s %9s %9s %6s\n", "statement", "first@10", "first@10k",
                    "best@10", "best@10k", "med@10", "med@10k", "ratio", "steps@10", "steps@10k", "ratio");
        std::vector<std::size_t> over;
        for (std::size_t i = 0; i < probes.size(); ++i) {
            const Timing& small = timings[0][i];
            const Timing& large = timings[1][i];
            if (!small.error.empty() || !large.error.empty()) {
                std::printf("%-58s failed: %s\n", probes[i].name.c_str(),
                            (small.error.empty() ? large.error : small.error).c_str());
                status = 1;
                continue;
            }
            const double timeRatio = ratio(large.best, small.best);
            const double stepRatio = ratio(large.steps, small.steps);
            std::printf("%-58s %9.1f %9.1f %8.1f %8.1f %8.1f %8.1f %6.2f %9.0f %9.0f %6.2f\n", probes[i].name.c_str(),
                        small.first, large.first, small.best, large.best, small.median, large.median, timeRatio,
                        small.steps, large.steps, stepRatio);
            if (timeRatio > kLimit || stepRatio > kLimit)
                over.push_back(i);
        }
        if (over.empty()) {
            std::printf("\nEvery statement is within %.1f times between %s and %s snapshots.\n", kLimit, kSizes[0],
                        kSizes[1]);
        } else {
            status = 1;
            std::printf("\n%zu statements over %.1f times between %s and %s snapshots"
                        " (CPU time ratio, VM step ratio; plan at %s snapshots):\n",
                        over.size(), kLimit, kSizes[0], kSizes[1], kSizes[1]);
            Inspector inspector(files.back());
            for (std::size_t i : over) {
                const double steps = ratio(timings[1][i].steps, timings[0][i].steps);
                std::printf("\n%s  time %.2f  steps %.2f%s\n", probes[i].name.c_str(),
                            ratio(timings[1][i].best, timings[0][i].best), steps,
                            steps > kLimit ? "" : "  (steps flat: the time is the larger file's cache misses or noise)");
                std::printf("%s", inspector.plan(probes[i]).c_str());
            }
        }
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        status = 1;
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return status;
}
