// sennavik-bench [ITERATIONS]
// Builds two repositories, of 10 and of 10,000 snapshots, runs the Load
// Profile redo statement for one interval of each through the access API and
// prints the time per statement and their ratio. One interval should cost
// the same whatever the size of the repository.
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/oradb/LocalDriver.h"
#include "platform/oradb/OraDatabase.h"
#include "platform/oradb/RepositorySchema.h"
#include "sections/summary/clsLoadProfile.h"

namespace {

constexpr long long kDbid = 1234567890;
constexpr int kStatistics = 60; // statistics per snapshot besides the three the statement reads

void exec(sqlite3* db, const char* sql)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        const std::string message = err ? err : "?";
        sqlite3_free(err);
        throw std::runtime_error("sennavik-bench: " + message + " in " + sql);
    }
}

// A repository of `snapshots` snapshots ten minutes apart, each with its
// STATS$SYSSTAT rows; counters grow by a fixed step per snapshot.
void buildRepository(const std::filesystem::path& file, int snapshots)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK)
        throw std::runtime_error("sennavik-bench: cannot create " + file.string());
    exec(db, "PRAGMA journal_mode = OFF");
    exec(db, "PRAGMA synchronous = OFF");
    exec(db, "BEGIN");
    oradb::createRepositorySchema(db);
    sqlite3_stmt* snap = nullptr;
    sqlite3_stmt* stat = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO STATS$SNAPSHOT (SNAP_ID, DBID, INSTANCE_NUMBER, SNAP_TIME, STARTUP_TIME, SESSION_ID,"
                       " SNAP_LEVEL, SEG_PHY_READS_TH, SEG_LOG_READS_TH, SEG_BUFF_BUSY_TH, SEG_ROWLOCK_W_TH,"
                       " SEG_ITL_WAITS_TH, SEG_CR_BKS_SD_TH, SEG_CU_BKS_SD_TH) VALUES (?1, ?2, 1, ?3, ?4, 1, 5,"
                       " 0, 0, 0, 0, 0, 0, 0)",
                       -1, &snap, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO STATS$SYSSTAT (SNAP_ID, DBID, INSTANCE_NUMBER, \"STATISTIC#\", NAME, VALUE)"
                       " VALUES (?1, ?2, 1, ?3, ?4, ?5)",
                       -1, &stat, nullptr);
    if (!snap || !stat)
        throw std::runtime_error(std::string("sennavik-bench: ") + sqlite3_errmsg(db));
    const long long start = *oradb::dateTextToSeconds("2026-01-01 00:00:00");
    std::vector<std::string> names = {"redo size", "user commits", "user rollbacks"};
    for (int s = 0; s < kStatistics; ++s)
        names.push_back("statistic " + std::to_string(s));
    for (int id = 1; id <= snapshots; ++id) {
        sqlite3_bind_int64(snap, 1, id);
        sqlite3_bind_int64(snap, 2, kDbid);
        sqlite3_bind_int64(snap, 3, start + 600LL * id);
        sqlite3_bind_int64(snap, 4, start);
        if (sqlite3_step(snap) != SQLITE_DONE)
            throw std::runtime_error(std::string("sennavik-bench: ") + sqlite3_errmsg(db));
        sqlite3_reset(snap);
        for (std::size_t n = 0; n < names.size(); ++n) {
            sqlite3_bind_int64(stat, 1, id);
            sqlite3_bind_int64(stat, 2, kDbid);
            sqlite3_bind_int64(stat, 3, static_cast<long long>(n));
            sqlite3_bind_text(stat, 4, names[n].c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(stat, 5, static_cast<long long>(id) * static_cast<long long>(1000 + n));
            if (sqlite3_step(stat) != SQLITE_DONE)
                throw std::runtime_error(std::string("sennavik-bench: ") + sqlite3_errmsg(db));
            sqlite3_reset(stat);
        }
    }
    sqlite3_finalize(snap);
    sqlite3_finalize(stat);
    exec(db, "COMMIT");
    sqlite3_close(db);
}

struct Result {
    double microsPerStatement;
    std::string row;
};

Result measure(const std::filesystem::path& file, int snapshots, int iterations)
{
    auto db = oradb::openRepositoryFile(file);
    // The section's own statement, so the figure is the program's cost.
    const std::string sql(clsLoadProfile::descriptor().statements.front().sql);
    const long long startSnap = snapshots / 2;
    const auto bind = [&](const char* name, long long value) {
        db->Parameters().Add(name, 0, oradb::ORAPARM_INPUT);
        db->Parameters()(name).setServerType(oradb::ORATYPE_NUMBER);
        db->Parameters()(name).setValue(std::to_string(value));
    };
    bind("B1", kDbid);
    bind("B2", 1);
    bind("B3", startSnap);
    bind("B4", startSnap + 1);

    Result result;
    {
        auto rows = db->DbCreateDynaset(sql, oradb::ORADYN_DEFAULT_OPTIONS); // warm: translate and prepare
        if (rows->IsEOF())
            throw std::runtime_error("sennavik-bench: the statement returned no row");
        result.row = rows->Fields("REDO_SIZE_S").value() + "|" + rows->Fields("REDO_SIZE_T").value();
    }
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < iterations; ++i) {
        auto rows = db->DbCreateDynaset(sql, oradb::ORADYN_DEFAULT_OPTIONS);
        if (rows->RecordCount() != 1)
            throw std::runtime_error("sennavik-bench: the statement returned other than one row");
    }
    const auto t1 = std::chrono::steady_clock::now();
    result.microsPerStatement = std::chrono::duration<double, std::micro>(t1 - t0).count() / iterations;
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    const int iterations = argc > 1 ? std::atoi(argv[1]) : 2000;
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
        const int sizes[] = {10, 10000};
        std::vector<std::filesystem::path> files;
        for (int snapshots : sizes) {
            files.push_back(dir / ("BENCH" + std::to_string(snapshots) + ".db"));
            buildRepository(files.back(), snapshots);
        }
        // Alternate the two sizes over a few rounds and keep each one's best,
        // so that a warming cache or clock favours neither.
        Result best[2];
        for (int round = 0; round < 3; ++round) {
            for (int k = 0; k < 2; ++k) {
                const Result r = measure(files[static_cast<std::size_t>(k)], sizes[k], iterations);
                if (round == 0 || r.microsPerStatement < best[k].microsPerStatement)
                    best[k] = r;
            }
        }
        for (int k = 0; k < 2; ++k)
            std::printf("%6d snapshots: %9.1f us per statement (REDO_SIZE_S|REDO_SIZE_T = %s)\n", sizes[k],
                        best[k].microsPerStatement, best[k].row.c_str());
        std::printf("ratio 10000/10: %.2f\n", best[1].microsPerStatement / best[0].microsPerStatement);
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        status = 1;
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return status;
}
