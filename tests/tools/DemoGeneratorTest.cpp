#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/oradb/OraDatabase.h"
#include "platform/oradb/RepositoryLocator.h"
#include "tools/demo/DemoGenerator.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kSeed = 7;
constexpr int kDays = 1;

// A read-only handle on a generated repository for structural checks.
class Db {
public:
    explicit Db(const fs::path& path)
    {
        if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open " + path.string());
    }
    ~Db() { sqlite3_close(m_db); }
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    // Every row of a query, every value as text ("" for NULL).
    std::vector<std::vector<std::string>> rows(const std::string& sql) const
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string(sqlite3_errmsg(m_db)) + " in " + sql);
        std::vector<std::vector<std::string>> out;
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                const auto* text = sqlite3_column_text(st, c);
                row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
            }
            out.push_back(std::move(row));
        }
        sqlite3_finalize(st);
        return out;
    }
    long long number(const std::string& sql) const { return std::stoll(rows(sql).at(0).at(0)); }

private:
    sqlite3* m_db = nullptr;
};

// One hash over every row of every STATSPACK table and the lock type names,
// in stored order; the account row is left out (its password hash is salted).
std::uint64_t contentHash(const fs::path& path)
{
    Db db(path);
    std::uint64_t h = 1469598103934665603ull;
    const auto mix = [&](const std::string& s) {
        for (unsigned char c : s)
            h = (h ^ c) * 1099511628211ull;
        h = (h ^ 0xFF) * 1099511628211ull;
    };
    for (const auto& t : db.rows("SELECT name FROM sqlite_master WHERE type = 'table' AND (name LIKE 'STATS$%' "
                                 "OR name = 'V$LOCK_TYPE') ORDER BY name")) {
        mix(t[0]);
        for (const auto& row : db.rows("SELECT * FROM \"" + t[0] + "\""))
            for (const auto& v : row)
                mix(v);
    }
    return h;
}

class DemoRepository : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_dir = fs::temp_directory_path() / ("sennavik-demo-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed())
                                             + "-" + std::to_string(reinterpret_cast<std::uintptr_t>(&s_dir) % 100000));
        fs::remove_all(s_dir);
        fs::create_directories(s_dir);
        demo::DemoOptions o;
        o.outFile = s_dir / "DEMOTEST.db";
        o.seed = kSeed;
        o.days = kDays;
        o.passwordCost = oradb::PasswordCost::Minimum;
        o.progress = [](long long written, long long total) { s_progress.emplace_back(written, total); };
        demo::generateDemoRepository(o);
    }
    static void TearDownTestSuite() { fs::remove_all(s_dir); }

    static fs::path path() { return s_dir / "DEMOTEST.db"; }
    static fs::path s_dir;
    static std::vector<std::pair<long long, long long>> s_progress; // written, total
};
fs::path DemoRepository::s_dir;
std::vector<std::pair<long long, long long>> DemoRepository::s_progress;

TEST_F(DemoRepository, TellsItsProgressOncePerSnapshotWritten)
{
    const long long snapshots = Db(path()).number("SELECT count(*) FROM STATS$SNAPSHOT");
    ASSERT_EQ(static_cast<long long>(s_progress.size()), snapshots);
    for (std::size_t i = 0; i < s_progress.size(); ++i) {
        EXPECT_EQ(s_progress[i].first, static_cast<long long>(i) + 1);
        EXPECT_EQ(s_progress[i].second, snapshots);
    }
    EXPECT_EQ(demo::demoProgressLine(25, 200), "sennavik-demo: 25 of 200 snapshots (12%)");
    EXPECT_EQ(demo::demoProgressLine(200, 200), "sennavik-demo: 200 of 200 snapshots (100%)");
}

TEST_F(DemoRepository, OpensThroughTheDriverWithItsAccountAndHoldsTheSixInstances)
{
    const auto saved = oradb::repositoryFolders();
    oradb::setRepositoryFolders({s_dir});
    EXPECT_NO_THROW(oradb::OraSession().OpenDatabase("DEMOTEST", "PERFSTAT/perfstat", oradb::ORADB_DEFAULT));
    EXPECT_THROW(oradb::OraSession().OpenDatabase("DEMOTEST", "PERFSTAT/wrong", oradb::ORADB_DEFAULT), oradb::OraError);
    oradb::setRepositoryFolders(saved);

    Db db(path());
    std::vector<std::string> seen;
    for (const auto& r : db.rows("SELECT DISTINCT DB_NAME, VERSION, INSTANCE_NUMBER, PARALLEL, HOST_NAME <> '' FROM "
                                 "STATS$DATABASE_INSTANCE ORDER BY DB_NAME, INSTANCE_NUMBER"))
        seen.push_back(r[0] + " " + r[1] + " " + r[2] + " " + r[3] + " " + r[4]);
    const std::vector<std::string> expected = {"ACCT9 9.2.0.8.0 1 NO 1",     "CRMRAC 11.2.0.2.0 1 YES 1",
                                               "CRMRAC 11.2.0.2.0 2 YES 1",  "ERPRAC 10.2.0.4.0 1 YES 1",
                                               "ERPRAC 10.2.0.4.0 2 YES 1",  "PRD11 11.2.0.3.0 1 NO 1"};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(db.number("SELECT count(DISTINCT DBID) FROM STATS$DATABASE_INSTANCE"), 4);
}

// Which instances a snapshot table has rows for: the releases whose STATSPACK
// has it, RAC only or not, and the lowest snapshot level that fills it.
struct TableRule {
    const char* table;
    bool in9 = true, in10 = true, in11 = true;
    bool racOnly = false;
    int minLevel = 0;
    // False for a table of events, stored once at the snapshot after each
    // happened: only some snapshots have rows.
    bool everySnapshot = true;
};

TEST_F(DemoRepository, EveryTableHasRowsForEverySnapshotOfTheInstancesThatKeepIt)
{
    const TableRule rules[] = {
        {"STATS$SYSSTAT"}, {"STATS$SYSTEM_EVENT"}, {"STATS$BG_EVENT_SUMMARY"}, {"STATS$WAITSTAT"}, {"STATS$LATCH"},
        {"STATS$LATCH_MISSES_SUMMARY"}, {"STATS$LIBRARYCACHE"}, {"STATS$ROWCACHE_SUMMARY"},
        {"STATS$BUFFER_POOL_STATISTICS"}, {"STATS$ROLLSTAT"}, {"STATS$UNDOSTAT"}, {"STATS$SGA"}, {"STATS$SGASTAT"},
        {"STATS$PGASTAT"}, {"STATS$SQL_WORKAREA_HISTOGRAM"}, {"STATS$PGA_TARGET_ADVICE"}, {"STATS$PARAMETER"},
        {"STATS$INSTANCE_RECOVERY"}, {"STATS$SHARED_POOL_ADVICE"}, {"STATS$DB_CACHE_ADVICE"},
        {"STATS$SQL_STATISTICS"}, {"STATS$RESOURCE_LIMIT"}, {"STATS$FILESTATXS"}, {"STATS$TEMPSTATXS"},
        {"STATS$SQL_SUMMARY", true, true, true, false, 5}, {"STATS$SQL_PLAN_USAGE", true, true, true, false, 6},
        {"STATS$SEG_STAT", true, true, true, false, 7},
        {"STATS$ENQUEUE_STAT", true, false, false},
        {"STATS$ENQUEUE_STATISTICS", false, true, true},
        {"STATS$EVENT_HISTOGRAM", false, true, true}, {"STATS$FILE_HISTOGRAM", false, true, true},
        {"STATS$JAVA_POOL_ADVICE", false, true, true}, {"STATS$THREAD", false, true, true},
        {"STATS$SYS_TIME_MODEL", false, true, true}, {"STATS$OSSTAT", false, true, true},
        {"STATS$PROCESS_ROLLUP", false, true, true}, {"STATS$PROCESS_MEMORY_ROLLUP", false, true, true},
        {"STATS$SGA_TARGET_ADVICE", false, true, true}, {"STATS$MUTEX_SLEEP", false, true, true},
        {"STATS$TEMP_HISTOGRAM", false, true, false},
        {"STATS$IOSTAT_FUNCTION", false, false, true}, {"STATS$MEMORY_TARGET_ADVICE", false, false, true},
        {"STATS$MEMORY_DYNAMIC_COMPS", false, false, true}, {"STATS$MEMORY_RESIZE_OPS", false, false, true, false, 0, false},
        {"STATS$DLM_MISC", true, true, true, true},
        {"STATS$CR_BLOCK_SERVER", false, true, true, true}, {"STATS$CURRENT_BLOCK_SERVER", false, true, true, true},
        {"STATS$INSTANCE_CACHE_TRANSFER", false, true, true, true},
        {"STATS$DYNAMIC_REMASTER_STATS", false, true, true, true},
        {"STATS$INTERCONNECT_PINGS", false, false, true, true},
    };
    Db db(path());
    // Every snapshot-keyed table of the repository has a rule here.
    std::set<std::string> ruled;
    for (const TableRule& r : rules)
        ruled.insert(r.table);
    for (const auto& t : db.rows("SELECT m.name FROM sqlite_master m WHERE m.type = 'table' AND m.name LIKE 'STATS$%' "
                                 "AND m.name NOT IN ('STATS$SNAPSHOT', 'STATS$DATABASE_INSTANCE') AND EXISTS (SELECT 1 FROM pragma_table_info(m.name) "
                                 "WHERE name = 'DBID') AND EXISTS (SELECT 1 FROM pragma_table_info(m.name) "
                                 "WHERE name = 'SNAP_ID') AND EXISTS (SELECT 1 FROM pragma_table_info(m.name) "
                                 "WHERE name = 'INSTANCE_NUMBER')"))
        EXPECT_TRUE(ruled.count(t[0])) << t[0] << " has no rule";

    const auto instances = db.rows("SELECT DISTINCT DBID, INSTANCE_NUMBER, substr(VERSION, 1, instr(VERSION, '.') - 1), "
                                   "PARALLEL FROM STATS$DATABASE_INSTANCE");
    ASSERT_EQ(instances.size(), 6u);
    for (const auto& in : instances) {
        const std::string where = " WHERE DBID = " + in[0] + " AND INSTANCE_NUMBER = " + in[1];
        const long long snaps = db.number("SELECT count(*) FROM STATS$SNAPSHOT" + where);
        EXPECT_EQ(snaps, kDays * 24 + 1);
        for (const TableRule& r : rules) {
            const bool has = (in[2] == "9" ? r.in9 : in[2] == "10" ? r.in10 : r.in11) && (!r.racOnly || in[3] == "YES");
            const long long expected =
                has ? db.number("SELECT count(*) FROM STATS$SNAPSHOT" + where + " AND SNAP_LEVEL >= " + std::to_string(r.minLevel))
                    : 0;
            const long long covered = db.number(std::string("SELECT count(DISTINCT SNAP_ID) FROM \"") + r.table + "\"" + where);
            if (r.everySnapshot) {
                EXPECT_EQ(covered, expected) << r.table << " of instance " << in[0] << "/" << in[1];
            } else {
                EXPECT_EQ(covered > 0, expected > 0) << r.table << " of instance " << in[0] << "/" << in[1];
                EXPECT_LE(covered, expected) << r.table << " of instance " << in[0] << "/" << in[1];
            }
        }
    }
    // A resize operation is stored once, not again at every later snapshot.
    EXPECT_EQ(db.number("SELECT count(*) FROM (SELECT 1 FROM STATS$MEMORY_RESIZE_OPS GROUP BY DBID, INSTANCE_NUMBER, "
                        "COMPONENT, OPER_TYPE, START_TIME HAVING count(*) > 1)"),
              0);
    // The shared lists are filled too.
    for (const char* t : {"STATS$SQLTEXT", "STATS$SQL_PLAN", "STATS$SEG_STAT_OBJ", "STATS$TIME_MODEL_STATNAME",
                          "STATS$OSSTATNAME", "STATS$IOSTAT_FUNCTION_NAME", "STATS$IDLE_EVENT", "V$LOCK_TYPE"})
        EXPECT_GT(db.number(std::string("SELECT count(*) FROM \"") + t + "\""), 0) << t;
}

// The previous snapshot of the same instance, joined to the rows of both.
std::string consecutive(const std::string& table, const std::string& key)
{
    return "FROM \"" + table + "\" e JOIN STATS$SNAPSHOT se ON se.SNAP_ID = e.SNAP_ID AND se.DBID = e.DBID AND "
           "se.INSTANCE_NUMBER = e.INSTANCE_NUMBER JOIN STATS$SNAPSHOT sb ON sb.DBID = se.DBID AND sb.INSTANCE_NUMBER = "
           "se.INSTANCE_NUMBER AND sb.SNAP_ID = (SELECT max(x.SNAP_ID) FROM STATS$SNAPSHOT x WHERE x.DBID = se.DBID AND "
           "x.INSTANCE_NUMBER = se.INSTANCE_NUMBER AND x.SNAP_ID < se.SNAP_ID) JOIN \"" + table + "\" b ON b.SNAP_ID = "
           "sb.SNAP_ID AND b.DBID = e.DBID AND b.INSTANCE_NUMBER = e.INSTANCE_NUMBER" + key;
}

TEST_F(DemoRepository, CountersNeverFallBetweenSnapshotsExceptAcrossTheRestart)
{
    struct Counter {
        const char* table;
        const char* column;
        const char* key;
        const char* filter;
    };
    // Current-value statistics, not counters.
    const char* levels = "'logons current','opened cursors current','session cursor cache count',"
                         "'workarea memory allocated','session uga memory','session uga memory max',"
                         "'session pga memory','session pga memory max'";
    const std::string sysstatFilter = std::string(" AND e.NAME NOT IN (") + levels + ")";
    const Counter counters[] = {
        {"STATS$SYSSTAT", "VALUE", " AND b.NAME = e.NAME", sysstatFilter.c_str()},
        {"STATS$SYSTEM_EVENT", "TOTAL_WAITS", " AND b.EVENT = e.EVENT", ""},
        {"STATS$SYSTEM_EVENT", "TIME_WAITED_MICRO", " AND b.EVENT = e.EVENT", ""},
        {"STATS$SYSTEM_EVENT", "TOTAL_WAITS_FG", " AND b.EVENT = e.EVENT", ""},
        {"STATS$BG_EVENT_SUMMARY", "TIME_WAITED_MICRO", " AND b.EVENT = e.EVENT", ""},
        {"STATS$EVENT_HISTOGRAM", "WAIT_COUNT", " AND b.EVENT_ID = e.EVENT_ID AND b.WAIT_TIME_MILLI = e.WAIT_TIME_MILLI", ""},
        {"STATS$SYS_TIME_MODEL", "VALUE", " AND b.STAT_ID = e.STAT_ID", ""},
        {"STATS$OSSTAT", "VALUE", " AND b.OSSTAT_ID = e.OSSTAT_ID",
         " AND e.OSSTAT_ID IN (SELECT OSSTAT_ID FROM STATS$OSSTATNAME WHERE CUMULATIVE = 'YES')"},
        {"STATS$LATCH", "GETS", " AND b.NAME = e.NAME", ""},
        {"STATS$LATCH", "SLEEPS", " AND b.NAME = e.NAME", ""},
        {"STATS$LIBRARYCACHE", "PINS", " AND b.NAMESPACE = e.NAMESPACE", ""},
        {"STATS$ROWCACHE_SUMMARY", "GETS", " AND b.PARAMETER = e.PARAMETER", ""},
        {"STATS$WAITSTAT", "TIME", " AND b.CLASS = e.CLASS", ""},
        {"STATS$ENQUEUE_STATISTICS", "TOTAL_REQ#", " AND b.EQ_TYPE = e.EQ_TYPE AND b.REQ_REASON = e.REQ_REASON", ""},
        {"STATS$ENQUEUE_STAT", "CUM_WAIT_TIME", " AND b.EQ_TYPE = e.EQ_TYPE", ""},
        {"STATS$FILESTATXS", "PHYRDS", " AND b.FILENAME = e.FILENAME", ""},
        {"STATS$FILE_HISTOGRAM", "SINGLEBLKRDS", " AND b.\"FILE#\" = e.\"FILE#\" AND b.SINGLEBLKRDTIM_MILLI = e.SINGLEBLKRDTIM_MILLI", ""},
        {"STATS$SEG_STAT", "LOGICAL_READS", " AND b.\"OBJ#\" = e.\"OBJ#\" AND b.\"DATAOBJ#\" = e.\"DATAOBJ#\"", ""},
        {"STATS$SQL_SUMMARY", "BUFFER_GETS",
         " AND ifnull(b.OLD_HASH_VALUE, b.HASH_VALUE) = ifnull(e.OLD_HASH_VALUE, e.HASH_VALUE) AND b.TEXT_SUBSET = "
         "e.TEXT_SUBSET AND b.ADDRESS = e.ADDRESS AND b.LOADS = e.LOADS", ""},
        {"STATS$SQL_SUMMARY", "ELAPSED_TIME",
         " AND ifnull(b.OLD_HASH_VALUE, b.HASH_VALUE) = ifnull(e.OLD_HASH_VALUE, e.HASH_VALUE) AND b.TEXT_SUBSET = "
         "e.TEXT_SUBSET AND b.ADDRESS = e.ADDRESS AND b.LOADS = e.LOADS", ""},
        {"STATS$PGASTAT", "VALUE", " AND b.NAME = e.NAME", " AND e.NAME = 'bytes processed'"},
        {"STATS$DLM_MISC", "VALUE", " AND b.NAME = e.NAME", ""},
        {"STATS$CR_BLOCK_SERVER", "CR_REQUESTS", "", ""},
        {"STATS$INSTANCE_CACHE_TRANSFER", "CR_BLOCK", " AND b.INSTANCE = e.INSTANCE AND b.CLASS = e.CLASS", ""},
        {"STATS$THREAD", "SEQUENCE#", " AND b.\"THREAD#\" = e.\"THREAD#\"", ""},
    };
    Db db(path());
    for (const Counter& c : counters) {
        const std::string from = consecutive(c.table, c.key);
        const std::string fell = std::string(" AND e.\"") + c.column + "\" < b.\"" + c.column + "\"" + c.filter;
        EXPECT_GT(db.number("SELECT count(*) " + from + " WHERE se.STARTUP_TIME <= sb.SNAP_TIME" + c.filter), 0)
            << c.table << "." << c.column << " has no consecutive rows to compare";
        EXPECT_EQ(db.number("SELECT count(*) " + from + " WHERE se.STARTUP_TIME <= sb.SNAP_TIME" + fell), 0)
            << c.table << "." << c.column << " fell without a restart";
    }
    // A statement aged out and loaded again counts from zero: more loads, fewer buffer gets.
    EXPECT_GT(db.number("SELECT count(*) " + consecutive("STATS$SQL_SUMMARY", " AND ifnull(b.OLD_HASH_VALUE, b.HASH_VALUE) "
                                                           "= ifnull(e.OLD_HASH_VALUE, e.HASH_VALUE) AND b.TEXT_SUBSET = "
                                                           "e.TEXT_SUBSET")
                        + " WHERE se.STARTUP_TIME <= sb.SNAP_TIME AND e.LOADS > b.LOADS AND e.BUFFER_GETS < b.BUFFER_GETS"),
              0);
    // Across the restart the instance's counters start again from low values.
    EXPECT_GT(db.number("SELECT count(*) " + consecutive("STATS$SYSSTAT", " AND b.NAME = e.NAME")
                        + " WHERE se.STARTUP_TIME > sb.SNAP_TIME AND e.NAME = 'session logical reads' AND e.VALUE < b.VALUE"),
              0);
}

TEST_F(DemoRepository, Oracle11HistoryHasOneRestartAndOneLevelChange)
{
    Db db(path());
    const std::string pairs = "FROM STATS$SNAPSHOT b JOIN STATS$SNAPSHOT e ON e.DBID = b.DBID AND e.INSTANCE_NUMBER = "
                              "b.INSTANCE_NUMBER AND e.SNAP_ID = (SELECT min(x.SNAP_ID) FROM STATS$SNAPSHOT x WHERE "
                              "x.DBID = b.DBID AND x.INSTANCE_NUMBER = b.INSTANCE_NUMBER AND x.SNAP_ID > b.SNAP_ID) "
                              "JOIN STATS$DATABASE_INSTANCE di ON di.DBID = b.DBID AND di.INSTANCE_NUMBER = "
                              "b.INSTANCE_NUMBER AND di.STARTUP_TIME = b.STARTUP_TIME ";
    const auto restarts = db.rows("SELECT di.VERSION, e.SNAP_ID " + pairs + "WHERE e.STARTUP_TIME > b.SNAP_TIME");
    ASSERT_EQ(restarts.size(), 1u);
    EXPECT_EQ(restarts[0][0], "11.2.0.3.0");
    const auto levels = db.rows("SELECT di.VERSION " + pairs + "WHERE e.SNAP_LEVEL <> b.SNAP_LEVEL AND e.STARTUP_TIME <= b.SNAP_TIME");
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0][0], "11.2.0.3.0");
    // A start-up row for each start, the second one naming the first snapshot after the restart.
    const auto starts = db.rows("SELECT SNAP_ID FROM STATS$DATABASE_INSTANCE WHERE VERSION = '11.2.0.3.0' ORDER BY STARTUP_TIME");
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[1][0], restarts[0][1]);
}

// As in a repository that gathers several databases' exports, every database
// numbers its snapshots in a range that another database's ids also use, and
// the instances of one database never share an id.
TEST_F(DemoRepository, EveryDatabaseSharesSnapshotIdsWithAnother)
{
    Db db(path());
    const auto shared = db.rows("SELECT s.DBID, count(*) FROM STATS$SNAPSHOT s WHERE EXISTS (SELECT 1 FROM "
                                "STATS$SNAPSHOT o WHERE o.SNAP_ID = s.SNAP_ID AND o.DBID <> s.DBID) GROUP BY s.DBID");
    EXPECT_EQ(shared.size(), 4u);
    for (const auto& r : shared)
        EXPECT_GE(std::stoll(r[1]), 5) << "DBID " << r[0];
    EXPECT_EQ(db.number("SELECT count(*) FROM (SELECT DBID, SNAP_ID FROM STATS$SNAPSHOT GROUP BY DBID, SNAP_ID "
                        "HAVING count(*) > 1)"),
              0);
}

TEST_F(DemoRepository, FiguresStayPlausibleInEveryInterval)
{
    Db db(path());
    const auto stat = [&](const std::string& name) {
        return consecutive("STATS$SYSSTAT", " AND b.NAME = e.NAME") + " WHERE e.NAME = '" + name
             + "' AND se.STARTUP_TIME <= sb.SNAP_TIME";
    };
    // Buffer cache hit ratio below 100 %: fewer physical than logical reads, and some of both.
    EXPECT_EQ(db.number("SELECT count(*) FROM (SELECT e.SNAP_ID s, e.DBID d, e.INSTANCE_NUMBER i, e.VALUE - b.VALUE lr "
                        + stat("session logical reads") + ") l JOIN (SELECT e.SNAP_ID s, e.DBID d, e.INSTANCE_NUMBER i, "
                        "e.VALUE - b.VALUE pr " + stat("physical reads") + ") p USING (s, d, i) WHERE NOT (0 < pr AND pr < lr)"),
              0);
    // The time model: DB time holds DB CPU and more, in every interval.
    const std::string tm = consecutive("STATS$SYS_TIME_MODEL", " AND b.STAT_ID = e.STAT_ID")
                         + " JOIN STATS$TIME_MODEL_STATNAME n ON n.STAT_ID = e.STAT_ID WHERE se.STARTUP_TIME <= sb.SNAP_TIME";
    EXPECT_EQ(db.number("SELECT count(*) FROM (SELECT e.SNAP_ID s, e.DBID d, e.INSTANCE_NUMBER i, sum(CASE n.STAT_NAME "
                        "WHEN 'DB time' THEN e.VALUE - b.VALUE END) dbt, sum(CASE n.STAT_NAME WHEN 'DB CPU' THEN e.VALUE - "
                        "b.VALUE END) cpu " + tm + " GROUP BY 1, 2, 3) WHERE NOT (0 < cpu AND cpu < dbt)"),
              0);
    // Global cache traffic on the RAC instances only: received blocks grow there and stay 0 elsewhere.
    const auto received = db.rows("SELECT di.PARALLEL, min(x.d), max(x.v) FROM (SELECT e.DBID dbid, e.VALUE - b.VALUE d, "
                                  "e.VALUE v " + stat("gc cr blocks received") + ") x JOIN (SELECT DISTINCT DBID, PARALLEL, "
                                  "VERSION FROM STATS$DATABASE_INSTANCE) di ON di.DBID = x.dbid WHERE di.VERSION NOT LIKE '9.%' "
                                  "GROUP BY 1 ORDER BY 1");
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0][0], "NO");
    EXPECT_EQ(received[0][2], "0");
    EXPECT_EQ(received[1][0], "YES");
    EXPECT_GT(std::stoll(received[1][1]), 0);

    // Waits take time, and the idle events the sections leave out are there too.
    EXPECT_EQ(db.number("SELECT count(*) FROM STATS$SYSTEM_EVENT WHERE TOTAL_WAITS > 0 AND NOT TIME_WAITED_MICRO > 0"), 0);
    EXPECT_GT(db.number("SELECT count(DISTINCT EVENT) FROM STATS$SYSTEM_EVENT WHERE EVENT IN (SELECT EVENT FROM "
                        "STATS$IDLE_EVENT)"),
              3);
}

TEST_F(DemoRepository, StatementsHaveTheirTextPiecesAndPlansUnderTheReleasesKey)
{
    Db db(path());
    // The key is HASH_VALUE on Oracle 9 and OLD_HASH_VALUE from Oracle 10 on, in the summary and the text alike.
    const auto keys = db.rows("SELECT di.VERSION, count(*), count(s.OLD_HASH_VALUE), count(s.HASH_VALUE) FROM "
                              "STATS$SQL_SUMMARY s JOIN (SELECT DISTINCT DBID, VERSION FROM STATS$DATABASE_INSTANCE) di "
                              "ON di.DBID = s.DBID GROUP BY di.VERSION ORDER BY 1");
    ASSERT_EQ(keys.size(), 4u);
    EXPECT_EQ(keys[0][0], "10.2.0.4.0");
    EXPECT_EQ(keys[0][2], keys[0][1]);
    EXPECT_EQ(keys[1][0], "11.2.0.2.0");
    EXPECT_EQ(keys[1][2], keys[1][1]);
    EXPECT_EQ(keys[3][0], "9.2.0.8.0");
    EXPECT_EQ(keys[3][2], "0");
    EXPECT_EQ(keys[3][3], keys[3][1]);

    // Each statement's pieces, numbered from 0 without gaps, read back its summary text.
    const auto texts = db.rows(
        "SELECT s.SQL_TEXT, (SELECT group_concat(SQL_TEXT, '') FROM (SELECT t.SQL_TEXT FROM STATS$SQLTEXT t WHERE "
        "t.TEXT_SUBSET = s.TEXT_SUBSET AND ((di.VERSION LIKE '9.%' AND t.HASH_VALUE = s.HASH_VALUE) OR "
        "(di.VERSION NOT LIKE '9.%' AND t.OLD_HASH_VALUE = s.OLD_HASH_VALUE)) ORDER BY t.PIECE)), "
        "(SELECT count(*) - max(PIECE) - 1 FROM STATS$SQLTEXT t WHERE t.TEXT_SUBSET = s.TEXT_SUBSET AND "
        "ifnull(t.OLD_HASH_VALUE, t.HASH_VALUE) = ifnull(s.OLD_HASH_VALUE, s.HASH_VALUE)) FROM (SELECT DISTINCT DBID, "
        "OLD_HASH_VALUE, HASH_VALUE, TEXT_SUBSET, SQL_TEXT FROM STATS$SQL_SUMMARY) s JOIN (SELECT DISTINCT DBID, "
        "VERSION FROM STATS$DATABASE_INSTANCE) di ON di.DBID = s.DBID");
    ASSERT_GT(texts.size(), 300u);
    std::size_t multiPiece = 0;
    for (const auto& t : texts) {
        ASSERT_EQ(t[1].substr(0, t[0].size()), t[0]);
        EXPECT_EQ(t[2], "0");
        multiPiece += t[1].size() > 64;
    }
    EXPECT_GT(multiPiece, texts.size() / 2);

    // Every plan a statement used is stored, once, with its lines.
    EXPECT_EQ(db.number("SELECT count(*) FROM (SELECT DISTINCT PLAN_HASH_VALUE FROM STATS$SQL_PLAN_USAGE WHERE "
                        "PLAN_HASH_VALUE > 0) u WHERE NOT EXISTS (SELECT 1 FROM STATS$SQL_PLAN p WHERE p.PLAN_HASH_VALUE "
                        "= u.PLAN_HASH_VALUE AND p.ID = 0)"),
              0);
    EXPECT_GT(db.number("SELECT count(*) FROM (SELECT DBID, INSTANCE_NUMBER, OLD_HASH_VALUE, HASH_VALUE FROM "
                        "STATS$SQL_PLAN_USAGE GROUP BY 1, 2, 3, 4 HAVING count(DISTINCT PLAN_HASH_VALUE) > 1)"),
              0)
        << "no statement changes its plan";
}

// A table read over every snapshot (a row's series) runs through the file
// front to back: each table and index lies in one run of pages, in key order,
// however the snapshots were written.
TEST_F(DemoRepository, EachTableAndIndexLiesInOneRunOfPagesInKeyOrder)
{
    Db db(path());
    const auto trees = db.rows("SELECT name, count(*) FROM dbstat WHERE pagetype = 'leaf' GROUP BY name "
                               "HAVING count(*) >= 50");
    ASSERT_FALSE(trees.empty());
    for (const auto& tree : trees) {
        SCOPED_TRACE(tree[0]);
        // A leaf that does not follow the one before it in the file starts a
        // new run; the interior pages written among the leaves make a few.
        const long long leaves = std::stoll(tree[1]);
        const long long runs = db.number("WITH p AS (SELECT pageno, lag(pageno) OVER (ORDER BY path) AS prev "
                                         "FROM dbstat WHERE name = '" + tree[0] + "' AND pagetype = 'leaf') "
                                         "SELECT count(*) FROM p WHERE prev IS NULL OR pageno != prev + 1");
        EXPECT_LE(runs * 10, leaves) << runs << " runs of " << leaves << " leaves";
    }
}

TEST_F(DemoRepository, TheSameSeedGivesTheSameRowsAndAnExistingFileIsKeptUnlessForced)
{
    const fs::path again = s_dir / "AGAIN.db";
    {
        std::ofstream(again) << "keep";
    }
    demo::DemoOptions o;
    o.outFile = again;
    o.seed = kSeed;
    o.days = kDays;
    o.passwordCost = oradb::PasswordCost::Minimum;
    EXPECT_THROW(demo::generateDemoRepository(o), std::runtime_error);
    std::ifstream in(again);
    std::string content((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(content, "keep");

    o.force = true;
    demo::generateDemoRepository(o);
    const std::uint64_t first = contentHash(path());
    EXPECT_EQ(contentHash(again), first);

    o.seed = kSeed + 1;
    demo::generateDemoRepository(o);
    EXPECT_NE(contentHash(again), first);
    for (const auto& e : fs::directory_iterator(s_dir))
        EXPECT_EQ(e.path().string().find(".part"), std::string::npos) << "left behind: " << e.path();
}

TEST(DemoArguments, ReadsTheCommandLineAndRefusesWhatItCannotUse)
{
    struct Case {
        std::vector<std::string> args;
        bool ok = false;
        std::string file = {}, user = {}, password = {};
        std::uint64_t seed = 0;
        int days = 0;
        bool force = false;
    };
    const Case cases[] = {
        {{"out.db"}, true, "out.db", "PERFSTAT", "perfstat", 1, 14, false},
        {{"--seed", "42", "x.db", "--days", "365", "--user", "scott", "--password", "tiger", "--force"},
         true, "x.db", "scott", "tiger", 42, 365, true},
        {{}, false},
        {{"a.db", "b.db"}, false},
        {{"a.db", "--days", "0"}, false},
        {{"a.db", "--days", "3x"}, false},
        {{"a.db", "--seed"}, false},
        {{"a.db", "--seed", "-1"}, false},
        {{"a.db", "--user", "scott"}, false},
        {{"a.db", "--password", "tiger"}, false},
        {{"a.db", "--user", "", "--password", "tiger"}, false},
        {{"a.db", "--verbose"}, false},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto o = demo::parseDemoArguments(c.args, error);
        std::ostringstream line;
        for (const auto& a : c.args)
            line << a << ' ';
        ASSERT_EQ(o.has_value(), c.ok) << line.str() << error;
        if (!o) {
            EXPECT_FALSE(error.empty()) << line.str();
            continue;
        }
        EXPECT_EQ(o->outFile, c.file);
        EXPECT_EQ(o->user, c.user);
        EXPECT_EQ(o->password, c.password);
        EXPECT_EQ(o->seed, c.seed);
        EXPECT_EQ(o->days, c.days);
        EXPECT_EQ(o->force, c.force);
    }
}

} // namespace
