// The figures of the "SQL ordered by" sections for the catalogue-wide checks:
// two statements that grow differently in each interval, and the instance
// totals, shared pool size and thresholds the rankings measure them against.
#include <sqlite3.h>

#include "SectionFixtures.h"
#include "SectionTestSupport.h"

namespace {

void sqlRanking(fixture::FixtureRepository& fx, const std::string& version)
{
    const bool v9 = version == "9";
    sqlite3_exec(fx.handle(), "UPDATE \"STATS$SNAPSHOT\" SET \"SHARABLE_MEM_TH\" = 100, \"VERSION_COUNT_TH\" = 1",
                 nullptr, nullptr, nullptr);
    fx.insert("STATS$TIME_MODEL_STATNAME", {{"STAT_ID", 1LL}, {"STAT_NAME", "DB CPU"}});
    fx.insert("STATS$TIME_MODEL_STATNAME", {{"STAT_ID", 2LL}, {"STAT_NAME", "DB time"}});
    for (long long s : sectiontest::kCheckSnaps) {
        const long long q = s * s;
        for (auto [name, v] : {std::pair{"session logical reads", 20000 * q}, std::pair{"physical reads", 2000 * q},
                               std::pair{"execute count", 100 * q}, std::pair{"parse count (total)", 50 * q}})
            sectiontest::sysstat(fx, s, name, v);
        for (auto [id, v] : {std::pair{1LL, 20000000 * q}, std::pair{2LL, 40000000 * q}})
            fx.insert("STATS$SYS_TIME_MODEL",
                      {{"SNAP_ID", s}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL}, {"STAT_ID", id}, {"VALUE", v}});
        fx.insert("STATS$PARAMETER", {{"SNAP_ID", s}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL},
                                      {"NAME", "__shared_pool_size"}, {"VALUE", "1048576"}});
        // Statement 1001 grows with the square of the snapshot, 2002 evenly;
        // both pass the thresholds of every ranking in both intervals, and
        // differ in every figure a ranking orders by.
        struct Stmt {
            long long key, gets, execs, cpu, ela, reads, io, parse, rows, mem, versions, cluster;
            const char* module;
        } stmts[] = {
            {1001, 1000 * q, 10 * s, 1000000 * q, 2000000 * q, 50 * q, 3000000 * q, 5 * s, 20 * q, 5000 + 100 * s,
             2 + s, 100000 * q, "Billing"},
            {2002, 2500 * s, 30 * s, 2000000 * s, 3000000 * s, 800 * s, 4000000 * s, 20 * s, 9 * s, 3000, 3,
             50000 * s, "Reports"},
        };
        for (const Stmt& t : stmts)
            fx.insert("STATS$SQL_SUMMARY",
                      {{"SNAP_ID", s}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL}, {"TEXT_SUBSET", "select"},
                       {"OLD_HASH_VALUE", v9 ? fixture::Value{} : fixture::Value{t.key}},
                       {"HASH_VALUE", v9 ? t.key : t.key + 7}, {"ADDRESS", "00AB"}, {"BUFFER_GETS", t.gets},
                       {"EXECUTIONS", t.execs}, {"CPU_TIME", t.cpu}, {"ELAPSED_TIME", t.ela},
                       {"DISK_READS", t.reads}, {"USER_IO_WAIT_TIME", t.io}, {"PARSE_CALLS", t.parse},
                       {"ROWS_PROCESSED", t.rows}, {"SHARABLE_MEM", t.mem}, {"VERSION_COUNT", t.versions},
                       {"CLUSTER_WAIT_TIME", t.cluster}, {"MODULE", std::string(t.module)}});
    }
}

#define SQL_RANKING_FIXTURE(N, TEXT) const sectiontest::SectionFixture kFixture##N{TEXT, sqlRanking};
SQL_RANKING_FIXTURE(1, "SQL ordered by CPU TOTAL")
SQL_RANKING_FIXTURE(2, "SQL ordered by CPU EXEC")
SQL_RANKING_FIXTURE(3, "SQL ordered by Elapsed TOTAL")
SQL_RANKING_FIXTURE(4, "SQL ordered by Elapsed EXEC")
SQL_RANKING_FIXTURE(5, "SQL ordered by Gets TOTAL")
SQL_RANKING_FIXTURE(6, "SQL ordered by Gets EXEC")
SQL_RANKING_FIXTURE(7, "SQL ordered by Reads TOTAL")
SQL_RANKING_FIXTURE(8, "SQL ordered by Reads EXEC")
SQL_RANKING_FIXTURE(9, "SQL ordered by I/O Wait TOTAL")
SQL_RANKING_FIXTURE(10, "SQL ordered by I/O Wait EXEC")
SQL_RANKING_FIXTURE(11, "SQL ordered by Cluster TOTAL")
SQL_RANKING_FIXTURE(12, "SQL ordered by Cluster EXEC")
SQL_RANKING_FIXTURE(13, "SQL ordered by Executions")
SQL_RANKING_FIXTURE(14, "SQL ordered by Parse Calls")
SQL_RANKING_FIXTURE(15, "SQL ordered by Sharable Memory")
SQL_RANKING_FIXTURE(16, "SQL ordered by Version Count")
#undef SQL_RANKING_FIXTURE

} // namespace
