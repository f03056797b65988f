// sennavik-bench [ITERATIONS]
// Runs every statement of every section the catalogue registers on two
// repositories, of 10 and of 10,000 snapshots, cycling over the intervals of
// each (one interval after another across the whole repository, not one warm
// interval), and prints for each statement its first call (translation and
// preparation included) and its time per execution at both sizes, with their
// ratio. One interval should cost the same whatever the size of the
// repository: a ratio well above 1 names a statement that reads more than its
// interval.
#include <sqlite3.h>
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
#include "sections/SectionCatalogue.h"
#include "tools/bench/YearBench.h"

namespace {

constexpr long long kDbid = 1234567890;
constexpr int kRowsPerSnapshot = 8; // rows per snapshot of every table a statement reads
constexpr int kStatistics = 60;     // STATS$SYSSTAT rows per snapshot besides the named ones
constexpr long long kStart = 1767225600; // 2026-01-01 00:00:00
constexpr const char* kSizes[] = {"10", "10000"};

using Clock = std::chrono::steady_clock;

double micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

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

// One statement of a registered section's class.
struct Probe {
    const section::ClassDescriptor* cls;
    const section::Statement* statement;
    std::string name() const
    {
        std::string n = std::string(cls->name) + "." + std::string(statement->member);
        if (!statement->variant.empty())
            n += "[" + std::string(statement->variant) + "]";
        return n;
    }
};

std::vector<Probe> catalogueProbes()
{
    std::vector<Probe> out;
    std::set<const section::ClassDescriptor*> seen;
    for (const catalogue::SectionRow& row : catalogue::sections())
        for (const section::ClassDescriptor* cls : row.entry->classes)
            if (seen.insert(cls).second)
                for (const section::Statement& s : cls->statements)
                    out.push_back({cls, &s});
    return out;
}

// The STATS$ tables the statements name.
std::set<std::string> tablesRead(const std::vector<Probe>& probes)
{
    std::set<std::string> out;
    for (const Probe& p : probes) {
        const std::string sql = upper(std::string(p.statement->sql));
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
};

std::vector<Column> columnsOf(sqlite3* db, const std::string& table)
{
    std::vector<Column> out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, ("PRAGMA table_info(\"" + table + "\")").c_str(), -1, &st, nullptr) != SQLITE_OK)
        return out;
    while (sqlite3_step(st) == SQLITE_ROW)
        out.push_back({reinterpret_cast<const char*>(sqlite3_column_text(st, 1)),
                       reinterpret_cast<const char*>(sqlite3_column_text(st, 2))});
    sqlite3_finalize(st);
    return out;
}

// Fills one table: for every snapshot (or once, for a table without
// SNAP_ID) `rows` rows whose numbers grow with the snapshot and whose texts
// tell the rows apart. STATS$SYSSTAT's first rows carry the statistics the
// summary sections read.
void fillTable(sqlite3* db, const std::string& table, int snapshots)
{
    const std::vector<Column> cols = columnsOf(db, table);
    if (cols.empty())
        return;
    const bool perSnapshot =
        std::any_of(cols.begin(), cols.end(), [](const Column& c) { return c.name == "SNAP_ID"; });
    std::vector<std::string> names;
    if (table == "STATS$SYSSTAT") {
        names = {"redo size", "session logical reads", "db block changes", "physical reads", "physical writes",
                 "user calls", "recursive calls", "parse count (total)", "parse count (hard)", "sorts (memory)",
                 "sorts (disk)", "sorts (rows)", "logons cumulative", "execute count", "user commits",
                 "user rollbacks", "logons current", "opened cursors current"};
        for (int s = 0; s < kStatistics; ++s)
            names.push_back("statistic " + std::to_string(s));
    }
    const int rows = names.empty() ? kRowsPerSnapshot : static_cast<int>(names.size());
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
                    sqlite3_bind_int64(st, k, id);
                else if (c.name == "DBID")
                    sqlite3_bind_int64(st, k, kDbid);
                else if (c.name == "INSTANCE_NUMBER")
                    sqlite3_bind_int64(st, k, 1);
                else if (c.type == "DATE")
                    sqlite3_bind_int64(st, k, kStart + 600LL * id);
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

// The binds of a class for interval `pair` (snapshots pair + 1 and pair + 2):
// the pair's keys, a time for the classes that bind the pair's times, a plain
// value for further keys and computed values.
void setBinds(oradb::OraDatabase& db, const section::ClassDescriptor& cls, int pair)
{
    for (const section::BindParam& b : cls.binds) {
        const std::string name = upper(std::string(b.name));
        std::string v = b.serverType == oradb::ORATYPE_NUMBER ? "1" : "statistic 1";
        if (name == "B1")
            v = std::to_string(kDbid);
        else if (name == "B2")
            v = "1";
        else if (name == "B3")
            v = std::to_string(pair + 1);
        else if (name == "B4")
            v = std::to_string(pair + 2);
        else if (name == "BTIME")
            v = timeText(kStart + 600LL * (pair + 1));
        else if (name == "ETIME")
            v = timeText(kStart + 600LL * (pair + 2));
        db.Parameters()(std::string(b.name)).setValue(v);
    }
}

void runOnce(oradb::OraDatabase& db, const section::Statement& st)
{
    auto rows = db.DbCreateDynaset(st.sql, oradb::ORADYN_DEFAULT_OPTIONS);
    while (!rows->IsEOF())
        rows->MoveNext();
    rows->Close();
}

struct Timing {
    double first = 0; // the first call: translation, preparation and one execution
    double perExecution = 0;
    std::string error;
};

// Every probe on one repository: its first call, then `iterations` calls,
// each for the next interval of a walk that visits the whole repository.
std::vector<Timing> measure(const std::filesystem::path& file, int snapshots, const std::vector<Probe>& probes,
                            int iterations)
{
    auto db = oradb::openRepositoryFile(file);
    const int pairs = snapshots - 1;
    // A step prime to the number of intervals, so the walk visits them all.
    int step = std::max(1, pairs / 7 + 1);
    while (std::gcd(step, pairs) != 1)
        ++step;
    std::vector<Timing> out;
    for (const Probe& p : probes) {
        Timing t;
        for (const section::BindParam& b : p.cls->binds) {
            db->Parameters().Add(std::string(b.name), 0, b.direction);
            db->Parameters()(std::string(b.name)).setServerType(b.serverType);
        }
        try {
            setBinds(*db, *p.cls, 0);
            const auto t0 = Clock::now();
            runOnce(*db, *p.statement);
            t.first = micros(Clock::now() - t0);
            int pair = 0;
            Clock::duration total{};
            for (int i = 0; i < iterations; ++i) {
                pair = (pair + step) % pairs;
                setBinds(*db, *p.cls, pair);
                const auto t1 = Clock::now();
                runOnce(*db, *p.statement);
                total += Clock::now() - t1;
            }
            t.perExecution = micros(total) / iterations;
        } catch (const std::exception& e) {
            t.error = e.what();
        }
        for (const section::BindParam& b : p.cls->binds)
            db->Parameters().Remove(std::string(b.name));
        out.push_back(std::move(t));
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::string(argv[1]) == "--year")
        return yearBenchMain(argc - 1, argv + 1);
    const int iterations = argc > 1 ? std::atoi(argv[1]) : 200;
    if (iterations <= 0) {
        std::cerr << "usage: sennavik-bench [ITERATIONS]\n";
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
        const std::vector<Probe> probes = catalogueProbes();
        const std::set<std::string> tables = tablesRead(probes);
        std::vector<std::vector<Timing>> timings;
        for (const char* size : kSizes) {
            const int snapshots = std::atoi(size);
            const std::filesystem::path file = dir / ("BENCH" + std::string(size) + ".db");
            buildRepository(file, snapshots, tables);
            timings.push_back(measure(file, snapshots, probes, iterations));
        }
        std::printf("%zu statements of the registered sections, %d executions each, cycling over the intervals\n",
                    probes.size(), iterations);
        std::printf("%-58s %12s %12s %12s %12s %7s\n", "statement", "first@10", "first@10000", "us@10",
                    "us@10000", "ratio");
        for (std::size_t i = 0; i < probes.size(); ++i) {
            const Timing& small = timings[0][i];
            const Timing& large = timings[1][i];
            if (!small.error.empty() || !large.error.empty()) {
                std::printf("%-58s failed: %s\n", probes[i].name().c_str(),
                            (small.error.empty() ? large.error : small.error).c_str());
                status = 1;
                continue;
            }
            std::printf("%-58s %12.1f %12.1f %12.1f %12.1f %7.2f\n", probes[i].name().c_str(), small.first,
                        large.first, small.perExecution, large.perExecution,
                        small.perExecution > 0 ? large.perExecution / small.perExecution : 0.0);
        }
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        status = 1;
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return status;
}
