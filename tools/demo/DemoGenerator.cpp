#include "tools/demo/DemoGenerator.h"

#include "platform/oradb/RepositorySchema.h"
#include "tools/demo/DemoCatalog.h"
#include "tools/demo/DemoModel.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace demo {
namespace {

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
std::int64_t daysFromCivil(int y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return static_cast<std::int64_t>(era) * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

std::int64_t at(int y, unsigned m, unsigned d, int hour = 0, int minute = 0)
{
    return daysFromCivil(y, m, d) * 86400 + hour * 3600 + minute * 60;
}

std::optional<long long> parseNumber(const std::string& s)
{
    long long v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    return v;
}

std::vector<SegmentDef> makeSegments(DemoRandom& rng, Release release, bool rac)
{
    struct Base {
        const char* owner;
        const char* name;
        const char* tablespace;
        long long ts;
        double weight, busy, lock, itl;
    };
    const Base tables[] = {
        {"SALES", "ORDERS", "SALES_DATA", 5, 9, 3, 4, 2},       {"SALES", "ORDER_ITEMS", "SALES_DATA", 5, 12, 6, 2, 5},
        {"SALES", "CUSTOMERS", "SALES_DATA", 5, 5, 1, 1, 0.5},  {"SALES", "PRODUCTS", "SALES_DATA", 5, 3, 0.5, 0.2, 0},
        {"SALES", "INVENTORY", "SALES_DATA", 5, 6, 9, 10, 4},   {"SALES", "PAYMENTS", "SALES_DATA", 5, 4, 1, 1, 1},
        {"SALES", "SHIPMENTS", "SALES_DATA", 5, 3, 1, 1, 1},    {"SALES", "AUDIT_LOG", "SALES_DATA", 5, 2, 4, 0.1, 3},
        {"HR", "EMPLOYEES", "USERS", 4, 0.3, 0.1, 0.1, 0},      {"HR", "DEPARTMENTS", "USERS", 4, 0.1, 0, 0, 0},
        {"SYS", "OBJ$", "SYSTEM", 0, 0.6, 0.2, 0, 0},           {"SYS", "SEQ$", "SYSTEM", 0, 0.1, 2, 0.5, 0},
        {"SYS", "AUD$", "SYSTEM", 0, 0.2, 0.4, 0, 0},
    };
    std::vector<SegmentDef> out;
    long long obj = 74100;
    double sum = 0;
    for (const Base& b : tables) {
        const bool sys = std::string_view(b.owner) == "SYS";
        const long long tableObj = sys ? 18 + static_cast<long long>(out.size()) * 3 : obj;
        const bool partitioned = std::string_view(b.name) == "ORDERS" || std::string_view(b.name) == "ORDER_ITEMS";
        if (partitioned) {
            const char* parts[] = {"P_Q1", "P_Q2", "P_Q3", "P_Q4"};
            for (int k = 0; k < 4; ++k) {
                const double w = b.weight * (k == 3 ? 0.6 : 0.4 / 3) * rng.jitter(0.2);
                out.push_back({b.owner, b.name, parts[k], "TABLE PARTITION", b.tablespace, obj + 1 + k, obj + 1 + k,
                               b.ts, w, w, b.busy * (k == 3 ? 0.8 : 0.07), b.lock * (k == 3 ? 0.9 : 0.03),
                               b.itl * (k == 3 ? 0.9 : 0.03)});
                sum += w;
            }
        } else {
            const double w = b.weight * rng.jitter(0.2);
            out.push_back({b.owner, b.name, "", "TABLE", sys ? "SYSTEM" : b.tablespace, tableObj, tableObj, b.ts, w, w * 0.8,
                           b.busy, b.lock, b.itl});
            sum += w;
        }
        // Its primary key index.
        const double wi = b.weight * 0.45 * rng.jitter(0.3);
        out.push_back({b.owner, std::string(b.name) + "_PK", "", "INDEX", sys ? "SYSTEM" : (b.ts == 5 ? "SALES_IDX" : b.tablespace),
                       tableObj + 7, tableObj + 7, sys ? 0 : (b.ts == 5 ? 6 : b.ts), wi, wi * 1.2, b.busy * 0.6,
                       0, b.itl * 0.7});
        sum += wi;
        obj += 10;
    }
    // Undo segments of automatic undo.
    for (int k = 1; k <= (rac ? 6 : 4); ++k) {
        const double w = 0.3 * rng.jitter(0.2);
        out.push_back({"SYS", "_SYSSMU" + std::to_string(k) + (release == Release::V11 ? "_1518548437$" : "$"), "",
                       "TYPE2 UNDO", k <= 3 || !rac ? "UNDOTBS1" : "UNDOTBS2", 300 + k, 300 + k, k <= 3 || !rac ? 2 : 7,
                       w, w * 4, 0.5, 0, 0});
        sum += w;
    }
    for (SegmentDef& s : out) {
        s.readShare /= sum;
        s.writeShare /= sum;
    }
    return out;
}

std::vector<FileDef> makeFiles(const DatabaseDef& db)
{
    const bool v9 = db.release == Release::V9;
    auto name = [&](const std::string& base, int n) {
        if (db.rac)
            return "+DATA/" + db.name + "/datafile/" + base + "." + std::to_string(255 + n) + ".72546" + std::to_string(n % 10);
        return "/u02/oradata/" + db.name + "/" + base + "0" + std::to_string(n <= 9 ? 1 : 2) + ".dbf";
    };
    std::vector<FileDef> files = {
        {"SYSTEM", name("system", 1), 1, false, 0.04, 0.02},
        {v9 ? "TOOLS" : "SYSAUX", name(v9 ? "tools" : "sysaux", 2), 2, false, 0.02, 0.04},
        {"UNDOTBS1", name("undotbs1", 3), 3, false, 0.02, 0.1},
        {"USERS", name("users", 4), 4, false, 0.01, 0.01},
    };
    for (int k = 0; k < 3; ++k)
        files.push_back({"SALES_DATA", db.rac ? name("sales_data", 5 + k)
                                              : "/u03/oradata/" + db.name + "/sales_data0" + std::to_string(k + 1) + ".dbf",
                         5 + k, false, 0.2 + 0.05 * k, 0.15});
    for (int k = 0; k < 2; ++k)
        files.push_back({"SALES_IDX", db.rac ? name("sales_idx", 8 + k)
                                             : "/u04/oradata/" + db.name + "/sales_idx0" + std::to_string(k + 1) + ".dbf",
                         8 + k, false, 0.15, 0.15});
    if (db.rac)
        files.push_back({"UNDOTBS2", name("undotbs2", 10), 10, false, 0.01, 0.08});
    files.push_back({"TEMP", db.rac ? "+DATA/" + db.name + "/tempfile/temp.263.725466901" : "/u02/oradata/" + db.name + "/temp01.dbf",
                     1, true, 0, 0});
    return files;
}

void finishDatabase(DatabaseDef& db, DemoRandom& rng, long long& nextPlanHash, int statements)
{
    db.statements = makeStatements(rng, statements, db.release, nextPlanHash);
    db.segments = makeSegments(rng, db.release, db.rac);
    db.files = makeFiles(db);
    const int days = std::max(1, db.snapshots / 24);
    // A few busy hours that stand out in the charts and rankings.
    for (int k = 1; k <= 3; ++k) {
        const int day = std::min(days - 1, k * days / 4);
        const int hour = k == 1 ? 10 : (k == 2 ? 14 : 20);
        db.spikes.push_back({db.firstSnapTime + day * 86400LL + hour * 3600LL, 2.0 + k * 0.6});
    }
}

// Numbers the snapshots of a database from `firstSnapId`. The instances of a
// RAC database draw from one sequence, so they take turns.
void numberSnapshots(DatabaseDef& db, long long firstSnapId)
{
    db.snapIdStep = static_cast<int>(db.instances.size());
    for (std::size_t k = 0; k < db.instances.size(); ++k)
        db.instances[k].firstSnapId = firstSnapId + static_cast<long long>(k);
}

// The first snapshot id of each database. A repository that gathers the
// exports of several databases holds each one's own numbering, so the ids of
// different databases overlap: nothing but DBID and INSTANCE_NUMBER tells
// their snapshots apart. The ranges here overlap for every --days.
constexpr long long kPrd11FirstSnapId = 10451;
constexpr long long kErpracFirstSnapId = 10440;
constexpr long long kAcct9FirstSnapId = 10460;
constexpr long long kCrmracFirstSnapId = 10445;

std::vector<DatabaseDef> defineDatabases(const DemoOptions& o, DemoRandom& rng)
{
    std::vector<DatabaseDef> out;
    long long nextPlanHash = 1000000000 + rng.range(0, 90000000);
    const int smallDays = smallDatabaseDays(o.days);

    DatabaseDef a;
    a.dbid = 3712458891;
    a.name = "PRD11";
    a.release = Release::V11;
    a.version = "11.2.0.3.0";
    a.platform = "Linux x86 64-bit";
    a.instances = {{1, "prd11", "orasrv01.example.com", 1.0}};
    numberSnapshots(a, kPrd11FirstSnapId);
    a.firstSnapTime = at(2013, 5, 6);
    a.startupTime = a.firstSnapTime - 11 * 86400 + 3 * 3600 + 27 * 60 + 12;
    a.snapshots = o.days * 24 + 1;
    a.levelChangeAt = std::max(2, std::min(24, a.snapshots / 4));
    a.firstLevel = 5;
    a.level = 7;
    // Restart in the night near the middle of the period: the snapshot at 01:00 is the last before it.
    a.restartAfter = a.snapshots / 2;
    for (int i = a.snapshots / 2; i < a.snapshots - 1; ++i)
        if ((a.firstSnapTime / 3600 + i) % 24 == 1) {
            a.restartAfter = i;
            break;
        }
    if (a.restartAfter <= a.levelChangeAt)
        a.restartAfter = std::min(a.snapshots - 2, a.levelChangeAt + 1);
    a.cpus = 16;
    a.memoryBytes = 64LL << 30;
    a.memoryTarget = 12LL << 30;
    a.sgaTarget = 8LL << 30;
    a.pgaTarget = 3LL << 30;
    a.bufferCache = 5LL << 30;
    a.sharedPool = 2LL << 30;
    a.largePool = 128LL << 20;
    a.javaPool = 128LL << 20;
    a.streamsPool = 64LL << 20;
    a.keepCache = 256LL << 20;
    a.logBuffer = 16LL << 20;
    a.baseLoad = 1.0;
    finishDatabase(a, rng, nextPlanHash, 220);
    out.push_back(std::move(a));

    DatabaseDef b;
    b.dbid = 1298756210;
    b.name = "ERPRAC";
    b.release = Release::V10;
    b.version = "10.2.0.4.0";
    b.rac = true;
    b.instances = {{1, "erprac1", "racnode1", 1.0}, {2, "erprac2", "racnode2", 0.75}};
    numberSnapshots(b, kErpracFirstSnapId);
    b.firstSnapTime = at(2010, 9, 13);
    b.startupTime = b.firstSnapTime - 4 * 86400 + 22 * 3600 + 5 * 60;
    b.snapshots = smallDays * 24 + 1;
    b.cpus = 8;
    b.memoryBytes = 32LL << 30;
    b.sgaTarget = 6LL << 30;
    b.pgaTarget = 2LL << 30;
    b.bufferCache = 4LL << 30;
    b.sharedPool = 1200LL << 20;
    b.largePool = 64LL << 20;
    b.javaPool = 96LL << 20;
    b.streamsPool = 32LL << 20;
    b.logBuffer = 14LL << 20;
    b.baseLoad = 0.6;
    finishDatabase(b, rng, nextPlanHash, 160);
    out.push_back(std::move(b));

    DatabaseDef c;
    c.dbid = 824551937;
    c.name = "ACCT9";
    c.release = Release::V9;
    c.version = "9.2.0.8.0";
    c.instances = {{1, "acct9", "sunfire02", 1.0}};
    numberSnapshots(c, kAcct9FirstSnapId);
    c.firstSnapTime = at(2008, 2, 4);
    c.startupTime = c.firstSnapTime - 9 * 86400 + 5 * 3600 + 40 * 60;
    c.snapshots = smallDays * 24 + 1;
    c.cpus = 4;
    c.memoryBytes = 8LL << 30;
    c.pgaTarget = 512LL << 20;
    c.bufferCache = 800LL << 20;
    c.sharedPool = 400LL << 20;
    c.largePool = 64LL << 20;
    c.javaPool = 64LL << 20;
    c.logBuffer = 1LL << 20;
    c.baseLoad = 0.25;
    finishDatabase(c, rng, nextPlanHash, 130);
    out.push_back(std::move(c));

    // A small Oracle 11 cluster: the cluster sections that only 11 keeps
    // (interconnect pings) need one, and the others show on both releases.
    DatabaseDef r;
    r.dbid = 2457109834;
    r.name = "CRMRAC";
    r.release = Release::V11;
    r.version = "11.2.0.2.0";
    r.platform = "Linux x86 64-bit";
    r.rac = true;
    r.instances = {{1, "crmrac1", "crmnode1", 1.0}, {2, "crmrac2", "crmnode2", 0.6}};
    numberSnapshots(r, kCrmracFirstSnapId);
    r.firstSnapTime = at(2014, 2, 10);
    r.startupTime = r.firstSnapTime - 6 * 86400 + 7 * 3600 + 48 * 60;
    r.snapshots = std::min(smallDays, 3) * 24 + 1;
    r.cpus = 12;
    r.memoryBytes = 48LL << 30;
    r.memoryTarget = 8LL << 30;
    r.sgaTarget = 6LL << 30;
    r.pgaTarget = 2LL << 30;
    r.bufferCache = 3LL << 30;
    r.sharedPool = 1536LL << 20;
    r.largePool = 64LL << 20;
    r.javaPool = 64LL << 20;
    r.streamsPool = 32LL << 20;
    r.keepCache = 128LL << 20;
    r.logBuffer = 12LL << 20;
    r.baseLoad = 0.5;
    finishDatabase(r, rng, nextPlanHash, 140);
    out.push_back(std::move(r));
    return out;
}

void writeNameLists(sqlite3* db, bool any11)
{
    TableWriter osName(db, Release::V11, "STATS$OSSTATNAME", {"OSSTAT_ID", "STAT_NAME", "CUMULATIVE"});
    for (const OsStatDef& o : osStatNames())
        osName.insert({o.id, o.name, o.cumulative ? "YES" : "NO"});
    TableWriter tmName(db, Release::V11, "STATS$TIME_MODEL_STATNAME", {"STAT_ID", "STAT_NAME"});
    for (std::string_view n : timeModelNames())
        tmName.insert({static_cast<long long>(nameHash(n)), n});
    if (any11) {
        TableWriter ioName(db, Release::V11, "STATS$IOSTAT_FUNCTION_NAME", {"FUNCTION_ID", "FUNCTION_NAME"});
        const auto fs = iostatFunctions();
        for (std::size_t k = 0; k < fs.size(); ++k)
            ioName.insert({static_cast<long long>(k), fs[k]});
    }
    // The lock type names the enqueue section looks up on the instance itself.
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR IGNORE INTO \"V$LOCK_TYPE\" (\"TYPE\", \"NAME\") VALUES (?, ?)", -1, &st, nullptr);
    if (!st)
        throw std::runtime_error(sqlite3_errmsg(db));
    for (const EnqueueDef& e : enqueues()) {
        sqlite3_bind_text(st, 1, e.type.data(), static_cast<int>(e.type.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, e.typeName.data(), static_cast<int>(e.typeName.size()), SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
}

void writeSharedRows(sqlite3* db, const DatabaseDef& d, const DatabaseState& state, RepositoryState& repo)
{
    TableWriter obj(db, d.release, "STATS$SEG_STAT_OBJ",
                    {"DATAOBJ#", "OBJ#", "TS#", "DBID", "OWNER", "OBJECT_NAME", "SUBOBJECT_NAME", "OBJECT_TYPE",
                     "TABLESPACE_NAME"});
    for (const SegmentDef& s : d.segments)
        obj.insert({s.dataObj, s.obj, s.ts, d.dbid, s.owner, s.name, s.subName.empty() ? Val() : Val(s.subName), s.type,
                    s.tablespace});
    TableWriter text(db, d.release, "STATS$SQLTEXT",
                     {"OLD_HASH_VALUE", "TEXT_SUBSET", "PIECE", "SQL_ID", "SQL_TEXT", "ADDRESS", "COMMAND_TYPE",
                      "LAST_SNAP_ID", "HASH_VALUE"});
    for (std::size_t i = 0; i < d.statements.size(); ++i) {
        if (state.lastSnapOfStatement[i] < 0)
            continue;
        const Statement& s = d.statements[i];
        const std::string subset = s.text.substr(0, 31);
        if (!repo.textsWritten.insert({s.oldHash, subset}).second)
            continue;
        for (std::size_t p = 0; p * 64 < s.text.size(); ++p)
            text.insert({s.oldHash, subset, static_cast<long long>(p), s.sqlId, s.text.substr(p * 64, 64),
                         state.addressOfStatement[i], s.commandType, state.lastSnapOfStatement[i], s.oldHash});
    }
}

} // namespace

Writers::Writers(sqlite3* db, Release r)
{
    auto make = [&](std::string_view table, std::initializer_list<std::string_view> columns) {
        return std::make_unique<TableWriter>(db, r, table, columns);
    };
    databaseInstance = make("STATS$DATABASE_INSTANCE", {"DBID", "INSTANCE_NUMBER", "STARTUP_TIME", "SNAP_ID", "PARALLEL",
                                                        "VERSION", "DB_NAME", "INSTANCE_NAME", "HOST_NAME", "PLATFORM_NAME"});
    snapshot = make("STATS$SNAPSHOT",
                    {"SNAP_ID", "DBID", "INSTANCE_NUMBER", "SNAP_TIME", "STARTUP_TIME", "SESSION_ID", "SERIAL#",
                     "SNAP_LEVEL", "UCOMMENT", "EXECUTIONS_TH", "PARSE_CALLS_TH", "DISK_READS_TH", "BUFFER_GETS_TH",
                     "SHARABLE_MEM_TH", "VERSION_COUNT_TH", "SEG_PHY_READS_TH", "SEG_LOG_READS_TH", "SEG_BUFF_BUSY_TH",
                     "SEG_ROWLOCK_W_TH", "SEG_ITL_WAITS_TH", "SEG_CR_BKS_RC_TH", "SEG_CU_BKS_RC_TH", "SEG_CR_BKS_SD_TH",
                     "SEG_CU_BKS_SD_TH", "SNAPSHOT_EXEC_TIME_S", "ALL_INIT", "BASELINE"});
    sysstat = make("STATS$SYSSTAT", {"SNAP_ID", "DBID", "INSTANCE_NUMBER", "STATISTIC#", "NAME", "VALUE"});
    systemEvent = make("STATS$SYSTEM_EVENT", {"SNAP_ID", "DBID", "INSTANCE_NUMBER", "EVENT", "TOTAL_WAITS",
                                              "TOTAL_TIMEOUTS", "TIME_WAITED_MICRO", "TOTAL_WAITS_FG",
                                              "TOTAL_TIMEOUTS_FG", "TIME_WAITED_MICRO_FG", "EVENT_ID"});
    bgEvent = make("STATS$BG_EVENT_SUMMARY", {"SNAP_ID", "DBID", "INSTANCE_NUMBER", "EVENT", "TOTAL_WAITS",
                                              "TOTAL_TIMEOUTS", "TIME_WAITED_MICRO"});
    eventHistogram = make("STATS$EVENT_HISTOGRAM",
                          {"SNAP_ID", "DBID", "INSTANCE_NUMBER", "EVENT_ID", "WAIT_TIME_MILLI", "WAIT_COUNT"});
    waitstat = make("STATS$WAITSTAT", {"SNAP_ID", "DBID", "INSTANCE_NUMBER", "CLASS", "WAIT_COUNT", "TIME"});
    latch = make("STATS$LATCH", {"SNAP_ID", "DBID", "INSTANCE_NUMBER", "NAME", "LATCH#", "LEVEL#", "GETS", "MISSES",
                                 "SLEEPS", "IMMEDIATE_GETS", "IMMEDIATE_MISSES", "SPIN_GETS", "SLEEP1", "SLEEP2",
                                 "SLEEP3", "SLEEP4", "WAIT_TIME"});
    latchMisses = make("STATS$LATCH_MISSES_SUMMARY", {"SNAP_ID", "DBID", "INSTANCE_NUMBER", "PARENT_NAME",
                                                      "WHERE_IN_CODE", "NWFAIL_COUNT", "SLEEP_COUNT", "WTR_SLP_COUNT"});
    libraryCache = make("STATS$LIBRARYCACHE",
                        {"SNAP_ID", "DBID", "INSTANCE_NUMBER", "NAMESPACE", "GETS", "GETHITS", "PINS", "PINHITS",
                         "RELOADS", "INVALIDATIONS", "DLM_LOCK_REQUESTS", "DLM_PIN_REQUESTS", "DLM_PIN_RELEASES",
                         "DLM_INVALIDATION_REQUESTS", "DLM_INVALIDATIONS"});
    rowCache = make("STATS$ROWCACHE_SUMMARY",
                    {"SNAP_ID", "DBID", "INSTANCE_NUMBER", "PARAMETER", "TOTAL_USAGE", "USAGE", "GETS", "GETMISSES",
                     "SCANS", "SCANMISSES", "SCANCOMPLETES", "MODIFICATIONS", "FLUSHES", "DLM_REQUESTS", "DLM_CONFLICTS",
                     "DLM_RELEASES"});
    bufferPool = make("STATS$BUFFER_POOL_STATISTICS",
                      {"SNAP_ID", "DBID", "INSTANCE_NUMBER", "ID", "NAME", "BLOCK_SIZE", "SET_MSIZE", "CNUM_REPL",
                       "CNUM_WRITE", "CNUM_SET", "BUF_GOT", "SUM_WRITE", "SUM_SCAN", "FREE_BUFFER_WAIT",
                       "WRITE_COMPLETE_WAIT", "BUFFER_BUSY_WAIT", "FREE_BUFFER_INSPECTED", "DIRTY_BUFFERS_INSPECTED",
                       "DB_BLOCK_CHANGE", "DB_BLOCK_GETS", "CONSISTENT_GETS", "PHYSICAL_READS", "PHYSICAL_WRITES"});
    rollstat = make("STATS$ROLLSTAT", {"SNAP_ID", "DBID", "INSTANCE_NUMBER", "USN", "EXTENTS", "RSSIZE", "WRITES",
                                       "XACTS", "GETS", "WAITS", "OPTSIZE", "HWMSIZE", "SHRINKS", "WRAPS", "EXTENDS",
                                       "AVESHRINK", "AVEACTIVE"});
    undostat = make("STATS$UNDOSTAT",
                    {"BEGIN_TIME", "END_TIME", "SNAP_ID", "DBID", "INSTANCE_NUMBER", "UNDOTSN", "UNDOBLKS", "TXNCOUNT",
                     "MAXQUERYLEN", "MAXQUERYID", "MAXCONCURRENCY", "UNXPSTEALCNT", "UNXPBLKRELCNT", "UNXPBLKREUCNT",
                     "EXPSTEALCNT", "EXPBLKRELCNT", "EXPBLKREUCNT", "SSOLDERRCNT", "NOSPACEERRCNT", "ACTIVEBLKS",
                     "UNEXPIREDBLKS", "EXPIREDBLKS", "TUNED_UNDORETENTION"});
    sga = make("STATS$SGA",
               {"SNAP_ID", "DBID", "INSTANCE_NUMBER", "NAME", "VALUE", "STARTUP_TIME", "PARALLEL", "VERSION"});
    sgastat = make("STATS$SGASTAT", {"SNAP_ID", "DBID", "INSTANCE_NUMBER", "NAME", "POOL", "BYTES"});
    pgastat = make("STATS$PGASTAT", {"SNAP_ID", "DBID", "INSTANCE_NUMBER", "NAME", "VALUE"});
    workareaHistogram = make("STATS$SQL_WORKAREA_HISTOGRAM",
                             {"SNAP_ID", "DBID", "INSTANCE_NUMBER", "LOW_OPTIMAL_SIZE", "HIGH_OPTIMAL_SIZE",
                              "OPTIMAL_EXECUTIONS", "ONEPASS_EXECUTIONS", "MULTIPASSES_EXECUTIONS", "TOTAL_EXECUTIONS"});
    pgaAdvice = make("STATS$PGA_TARGET_ADVICE",
                     {"SNAP_ID", "DBID", "INSTANCE_NUMBER", "PGA_TARGET_FOR_ESTIMATE", "PGA_TARGET_FACTOR",
                      "ADVICE_STATUS", "BYTES_PROCESSED", "ESTD_TIME", "ESTD_EXTRA_BYTES_RW",
                      "ESTD_PGA_CACHE_HIT_PERCENTAGE", "ESTD_OVERALLOC_COUNT"});
    parameter = make("STATS$PARAMETER",
                     {"SNAP_ID", "DBID", "INSTANCE_NUMBER", "NAME", "VALUE", "ISDEFAULT", "ISMODIFIED"});
    recovery = make("STATS$INSTANCE_RECOVERY",
                    {"SNAP_ID", "DBID", "INSTANCE_NUMBER", "RECOVERY_ESTIMATED_IOS", "ACTUAL_REDO_BLKS",
                     "TARGET_REDO_BLKS", "LOG_FILE_SIZE_REDO_BLKS", "LOG_CHKPT_TIMEOUT_REDO_BLKS",
                     "LOG_CHKPT_INTERVAL_REDO_BLKS", "FAST_START_IO_TARGET_REDO_BLKS", "TARGET_MTTR", "ESTIMATED_MTTR",
                     "CKPT_BLOCK_WRITES"});
    sharedPoolAdvice = make("STATS$SHARED_POOL_ADVICE",
                            {"SNAP_ID", "DBID", "INSTANCE_NUMBER", "SHARED_POOL_SIZE_FOR_ESTIMATE",
                             "SHARED_POOL_SIZE_FACTOR", "ESTD_LC_SIZE", "ESTD_LC_MEMORY_OBJECTS", "ESTD_LC_TIME_SAVED",
                             "ESTD_LC_TIME_SAVED_FACTOR", "ESTD_LC_LOAD_TIME", "ESTD_LC_LOAD_TIME_FACTOR",
                             "ESTD_LC_MEMORY_OBJECT_HITS"});
    cacheAdvice = make("STATS$DB_CACHE_ADVICE",
                       {"SNAP_ID", "DBID", "INSTANCE_NUMBER", "ID", "NAME", "BLOCK_SIZE", "BUFFERS_FOR_ESTIMATE",
                        "ADVICE_STATUS", "SIZE_FOR_ESTIMATE", "SIZE_FACTOR", "ESTD_PHYSICAL_READ_FACTOR",
                        "ESTD_PHYSICAL_READS", "ESTD_PHYSICAL_READ_TIME", "ESTD_PCT_OF_DB_TIME_FOR_READS",
                        "ESTD_CLUSTER_READS", "ESTD_CLUSTER_READ_TIME"});
    javaPoolAdvice = make("STATS$JAVA_POOL_ADVICE",
                          {"SNAP_ID", "DBID", "INSTANCE_NUMBER", "JAVA_POOL_SIZE_FOR_ESTIMATE", "JAVA_POOL_SIZE_FACTOR",
                           "ESTD_LC_SIZE", "ESTD_LC_MEMORY_OBJECTS", "ESTD_LC_TIME_SAVED", "ESTD_LC_TIME_SAVED_FACTOR",
                           "ESTD_LC_LOAD_TIME", "ESTD_LC_LOAD_TIME_FACTOR", "ESTD_LC_MEMORY_OBJECT_HITS"});
    sgaTargetAdvice = make("STATS$SGA_TARGET_ADVICE", {"SNAP_ID", "DBID", "INSTANCE_NUMBER", "SGA_SIZE",
                                                       "SGA_SIZE_FACTOR", "ESTD_DB_TIME", "ESTD_DB_TIME_FACTOR",
                                                       "ESTD_PHYSICAL_READS"});
    memoryTargetAdvice = make("STATS$MEMORY_TARGET_ADVICE",
                              {"SNAP_ID", "DBID", "INSTANCE_NUMBER", "MEMORY_SIZE", "MEMORY_SIZE_FACTOR",
                               "ESTD_DB_TIME", "ESTD_DB_TIME_FACTOR", "VERSION"});
    sqlStatistics = make("STATS$SQL_STATISTICS", {"SNAP_ID", "DBID", "INSTANCE_NUMBER", "TOTAL_SQL", "TOTAL_SQL_MEM",
                                                  "SINGLE_USE_SQL", "SINGLE_USE_SQL_MEM", "TOTAL_CURSORS"});
    resourceLimit = make("STATS$RESOURCE_LIMIT",
                         {"SNAP_ID", "DBID", "INSTANCE_NUMBER", "RESOURCE_NAME", "CURRENT_UTILIZATION",
                          "MAX_UTILIZATION", "INITIAL_ALLOCATION", "LIMIT_VALUE"});
    enqueueStat = make("STATS$ENQUEUE_STAT", {"SNAP_ID", "DBID", "INSTANCE_NUMBER", "EQ_TYPE", "TOTAL_REQ#",
                                              "TOTAL_WAIT#", "SUCC_REQ#", "FAILED_REQ#", "CUM_WAIT_TIME"});
    enqueueStatistics = make("STATS$ENQUEUE_STATISTICS",
                             {"SNAP_ID", "DBID", "INSTANCE_NUMBER", "EQ_TYPE", "REQ_REASON", "TOTAL_REQ#",
                              "TOTAL_WAIT#", "SUCC_REQ#", "FAILED_REQ#", "CUM_WAIT_TIME", "EVENT#"});
    const std::initializer_list<std::string_view> fileColumns = {
        "SNAP_ID", "DBID", "INSTANCE_NUMBER", "TSNAME", "FILENAME", "PHYRDS", "PHYWRTS", "SINGLEBLKRDS",
        "READTIM", "WRITETIM", "SINGLEBLKRDTIM", "PHYBLKRD", "PHYBLKWRT", "WAIT_COUNT", "TIME", "FILE#"};
    filestat = make("STATS$FILESTATXS", fileColumns);
    tempstat = make("STATS$TEMPSTATXS", fileColumns);
    fileHistogram = make("STATS$FILE_HISTOGRAM",
                         {"SNAP_ID", "DBID", "INSTANCE_NUMBER", "FILE#", "SINGLEBLKRDTIM_MILLI", "SINGLEBLKRDS"});
    tempHistogram = make("STATS$TEMP_HISTOGRAM",
                         {"SNAP_ID", "DBID", "INSTANCE_NUMBER", "FILE#", "SINGLEBLKRDTIM_MILLI", "SINGLEBLKRDS"});
    sqlSummary = make("STATS$SQL_SUMMARY",
                      {"SNAP_ID", "DBID", "INSTANCE_NUMBER", "TEXT_SUBSET", "OLD_HASH_VALUE", "SQL_TEXT", "SQL_ID",
                       "SHARABLE_MEM", "SORTS", "MODULE", "LOADED_VERSIONS", "FETCHES", "EXECUTIONS",
                       "PX_SERVERS_EXECUTIONS", "END_OF_FETCH_COUNT", "LOADS", "INVALIDATIONS", "PARSE_CALLS",
                       "DISK_READS", "DIRECT_WRITES", "BUFFER_GETS", "APPLICATION_WAIT_TIME", "CONCURRENCY_WAIT_TIME",
                       "CLUSTER_WAIT_TIME", "USER_IO_WAIT_TIME", "PLSQL_EXEC_TIME", "JAVA_EXEC_TIME", "ROWS_PROCESSED",
                       "COMMAND_TYPE", "ADDRESS", "HASH_VALUE", "VERSION_COUNT", "CPU_TIME", "ELAPSED_TIME",
                       "AVG_HARD_PARSE_TIME", "OUTLINE_SID", "OUTLINE_CATEGORY", "CHILD_LATCH", "SQL_PROFILE",
                       "PROGRAM_ID", "PROGRAM_LINE#", "EXACT_MATCHING_SIGNATURE", "FORCE_MATCHING_SIGNATURE",
                       "LAST_ACTIVE_TIME"});
    sqlPlanUsage = make("STATS$SQL_PLAN_USAGE",
                        {"SNAP_ID", "DBID", "INSTANCE_NUMBER", "OLD_HASH_VALUE", "TEXT_SUBSET", "PLAN_HASH_VALUE",
                         "HASH_VALUE", "SQL_ID", "COST", "ADDRESS", "OPTIMIZER", "LAST_ACTIVE_TIME"});
    sqlPlan = make("STATS$SQL_PLAN",
                   {"PLAN_HASH_VALUE", "ID", "OPERATION", "OPTIONS", "OBJECT_NODE", "OBJECT#", "OBJECT_OWNER",
                    "OBJECT_NAME", "OBJECT_ALIAS", "OBJECT_TYPE", "OPTIMIZER", "PARENT_ID", "DEPTH", "POSITION",
                    "SEARCH_COLUMNS", "COST", "CARDINALITY", "BYTES", "OTHER_TAG", "PARTITION_START", "PARTITION_STOP",
                    "PARTITION_ID", "OTHER", "DISTRIBUTION", "CPU_COST", "IO_COST", "TEMP_SPACE", "ACCESS_PREDICATES",
                    "FILTER_PREDICATES", "PROJECTION", "TIME", "QBLOCK_NAME", "REMARKS", "SNAP_ID"});
    segStat = make("STATS$SEG_STAT",
                   {"SNAP_ID", "DBID", "INSTANCE_NUMBER", "DATAOBJ#", "OBJ#", "TS#", "LOGICAL_READS",
                    "BUFFER_BUSY_WAITS", "DB_BLOCK_CHANGES", "PHYSICAL_READS", "PHYSICAL_WRITES",
                    "DIRECT_PHYSICAL_READS", "DIRECT_PHYSICAL_WRITES", "GC_CR_BLOCKS_RECEIVED",
                    "GC_CURRENT_BLOCKS_RECEIVED", "GC_BUFFER_BUSY", "ITL_WAITS", "ROW_LOCK_WAITS",
                    "GLOBAL_CACHE_CR_BLOCKS_SERVED", "GLOBAL_CACHE_CU_BLOCKS_SERVED"});
    thread = make("STATS$THREAD", {"SNAP_ID", "DBID", "INSTANCE_NUMBER", "THREAD#", "THREAD_INSTANCE_NUMBER", "STATUS",
                                   "OPEN_TIME", "CURRENT_GROUP#", "SEQUENCE#"});
    osstat = make("STATS$OSSTAT", {"SNAP_ID", "DBID", "INSTANCE_NUMBER", "OSSTAT_ID", "VALUE"});
    timeModel = make("STATS$SYS_TIME_MODEL", {"SNAP_ID", "DBID", "INSTANCE_NUMBER", "STAT_ID", "VALUE"});
    processRollup = make("STATS$PROCESS_ROLLUP",
                         {"SNAP_ID", "DBID", "INSTANCE_NUMBER", "PID", "SERIAL#", "SPID", "PROGRAM", "BACKGROUND",
                          "PGA_USED_MEM", "PGA_ALLOC_MEM", "PGA_FREEABLE_MEM", "MAX_PGA_ALLOC_MEM", "MAX_PGA_MAX_MEM",
                          "AVG_PGA_ALLOC_MEM", "STDDEV_PGA_ALLOC_MEM", "NUM_PROCESSES"});
    processMemory = make("STATS$PROCESS_MEMORY_ROLLUP",
                         {"SNAP_ID", "DBID", "INSTANCE_NUMBER", "PID", "SERIAL#", "CATEGORY", "ALLOCATED", "USED",
                          "MAX_ALLOCATED", "MAX_MAX_ALLOCATED", "AVG_ALLOCATED", "STDDEV_ALLOCATED",
                          "NON_ZERO_ALLOCATIONS"});
    mutexSleep = make("STATS$MUTEX_SLEEP",
                      {"SNAP_ID", "DBID", "INSTANCE_NUMBER", "MUTEX_TYPE", "LOCATION", "SLEEPS", "WAIT_TIME"});
    iostat = make("STATS$IOSTAT_FUNCTION",
                  {"SNAP_ID", "DBID", "INSTANCE_NUMBER", "FUNCTION_ID", "SMALL_READ_MEGABYTES", "SMALL_WRITE_MEGABYTES",
                   "LARGE_READ_MEGABYTES", "LARGE_WRITE_MEGABYTES", "SMALL_READ_REQS", "SMALL_WRITE_REQS",
                   "LARGE_READ_REQS", "LARGE_WRITE_REQS", "NUMBER_OF_WAITS", "WAIT_TIME"});
    memoryComps = make("STATS$MEMORY_DYNAMIC_COMPS",
                       {"SNAP_ID", "DBID", "INSTANCE_NUMBER", "COMPONENT", "CURRENT_SIZE", "MIN_SIZE", "MAX_SIZE",
                        "USER_SPECIFIED_SIZE", "OPER_COUNT", "LAST_OPER_TYPE", "LAST_OPER_MODE", "LAST_OPER_TIME",
                        "GRANULE_SIZE"});
    memoryResize = make("STATS$MEMORY_RESIZE_OPS",
                        {"SNAP_ID", "DBID", "INSTANCE_NUMBER", "COMPONENT", "OPER_TYPE", "OPER_MODE", "START_TIME",
                         "INITIAL_SIZE", "TARGET_SIZE", "FINAL_SIZE", "STATUS", "END_TIME", "PARAMETER", "NUM_OPS"});
    dlmMisc = make("STATS$DLM_MISC", {"SNAP_ID", "DBID", "INSTANCE_NUMBER", "STATISTIC#", "NAME", "VALUE"});
    crServer = make("STATS$CR_BLOCK_SERVER",
                    {"SNAP_ID", "DBID", "INSTANCE_NUMBER", "CR_REQUESTS", "CURRENT_REQUESTS", "DATA_REQUESTS",
                     "UNDO_REQUESTS", "TX_REQUESTS", "CURRENT_RESULTS", "PRIVATE_RESULTS", "ZERO_RESULTS",
                     "DISK_READ_RESULTS", "FAIL_RESULTS", "FAIRNESS_DOWN_CONVERTS", "FAIRNESS_CLEARS",
                     "FREE_GC_ELEMENTS", "FLUSHES", "FLUSHES_QUEUED", "FLUSH_QUEUE_FULL", "FLUSH_MAX_TIME",
                     "LIGHT_WORKS", "ERRORS"});
    currentServer = make("STATS$CURRENT_BLOCK_SERVER",
                         {"SNAP_ID", "DBID", "INSTANCE_NUMBER", "PIN1", "PIN10", "PIN100", "PIN1000", "PIN10000",
                          "FLUSH1", "FLUSH10", "FLUSH100", "FLUSH1000", "FLUSH10000", "WRITE1", "WRITE10", "WRITE100",
                          "WRITE1000", "WRITE10000"});
    cacheTransfer = make("STATS$INSTANCE_CACHE_TRANSFER",
                         {"SNAP_ID", "DBID", "INSTANCE_NUMBER", "INSTANCE", "CLASS", "CR_BLOCK", "CR_BUSY",
                          "CR_CONGESTED", "CURRENT_BLOCK", "CURRENT_BUSY", "CURRENT_CONGESTED"});
    remaster = make("STATS$DYNAMIC_REMASTER_STATS",
                    {"SNAP_ID", "DBID", "INSTANCE_NUMBER", "REMASTER_OPS", "REMASTER_TIME", "REMASTERED_OBJECTS",
                     "QUIESCE_TIME", "FREEZE_TIME", "CLEANUP_TIME", "REPLAY_TIME", "FIXWRITE_TIME", "SYNC_TIME",
                     "RESOURCES_CLEANED", "REPLAYED_LOCKS_SENT", "REPLAYED_LOCKS_RECEIVED", "CURRENT_OBJECTS"});
    pings = make("STATS$INTERCONNECT_PINGS", {"SNAP_ID", "DBID", "INSTANCE_NUMBER", "TARGET_INSTANCE", "ITER_500B",
                                              "WAIT_500B", "WAITSQ_500B", "ITER_8K", "WAIT_8K", "WAITSQ_8K"});
}

int smallDatabaseDays(int days)
{
    return std::clamp(days, 1, 7);
}

std::string demoUsage()
{
    return "usage: sennavik-demo OUT_FILE [--seed N] [--days N] [--user NAME --password TEXT] [--force]\n"
           "  --seed N      numbers of the generated history (default 1); the same seed gives the same rows\n"
           "  --days N      days of hourly snapshots of PRD11, the Oracle 11 single instance (default 14;\n"
           "                365 for a benchmark-sized repository); ERPRAC and ACCT9 get up to 7, CRMRAC up to 3\n"
           "  --user NAME   owner account of the repository (default PERFSTAT)\n"
           "  --password T  its password (default perfstat)\n"
           "  --force       replace OUT_FILE when it exists\n";
}

std::optional<DemoOptions> parseDemoArguments(const std::vector<std::string>& args, std::string& error)
{
    DemoOptions o;
    bool haveOut = false, haveUser = false, havePassword = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--seed" || a == "--days") {
            const std::string* v = value();
            if (!v)
                return std::nullopt;
            const auto n = parseNumber(*v);
            if (!n || *n < (a == "--days" ? 1 : 0) || (a == "--days" && *n > 3660)) {
                error = a + " wants a whole number" + (a == "--days" ? " from 1 to 3660" : "") + ", not '" + *v + "'";
                return std::nullopt;
            }
            if (a == "--seed")
                o.seed = static_cast<std::uint64_t>(*n);
            else
                o.days = static_cast<int>(*n);
        } else if (a == "--user" || a == "--password") {
            const std::string* v = value();
            if (!v)
                return std::nullopt;
            if (v->empty()) {
                error = a + " must not be empty";
                return std::nullopt;
            }
            (a == "--user" ? o.user : o.password) = *v;
            (a == "--user" ? haveUser : havePassword) = true;
        } else if (a == "--force") {
            o.force = true;
        } else if (!a.empty() && a[0] == '-') {
            error = "unknown option " + a;
            return std::nullopt;
        } else if (!haveOut) {
            o.outFile = a;
            haveOut = true;
        } else {
            error = "only one output file, not also '" + a + "'";
            return std::nullopt;
        }
    }
    if (!haveOut) {
        error = "no output file given";
        return std::nullopt;
    }
    if (haveUser != havePassword) {
        error = "--user and --password go together";
        return std::nullopt;
    }
    return o;
}

std::string demoProgressLine(long long written, long long total)
{
    const long long percent = total > 0 ? written * 100 / total : 100;
    return "sennavik-demo: " + std::to_string(written) + " of " + std::to_string(total) + " snapshots ("
           + std::to_string(percent) + "%)";
}

void generateDemoRepository(const DemoOptions& options)
{
    namespace fs = std::filesystem;
    const fs::path out = options.outFile;
    if (fs::exists(out) && !options.force)
        throw std::runtime_error(out.string() + " exists; use --force to replace it");
    if (out.has_parent_path())
        fs::create_directories(out.parent_path());
    // Build beside the target and move it into place when complete.
    const fs::path temp = out.string() + ".part" + std::to_string(::getpid());
    const fs::path packed = temp.string() + "-packed";
    fs::remove(temp);

    sqlite3* db = nullptr;
    if (sqlite3_open(temp.c_str(), &db) != SQLITE_OK) {
        const std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw std::runtime_error("cannot create " + temp.string() + ": " + message);
    }
    try {
        // A file written once and then only read: no journal, and a cache that
        // holds the indexes being filled.
        execSql(db, "PRAGMA journal_mode = OFF");
        execSql(db, "PRAGMA cache_size = -131072");
        execSql(db, "PRAGMA synchronous = OFF");
        oradb::createRepositorySchema(db, options.columnTypes);
        oradb::writeRepositoryAccountHash(db, options.user,
                                          oradb::hashRepositoryPassword(options.password, options.passwordCost));

        DemoRandom root(options.seed);
        DemoRandom defRng = root.fork(1);
        std::vector<DatabaseDef> databases = defineDatabases(options, defRng);
        RepositoryState repo;
        bool any11 = false;
        long long total = 0;
        for (const DatabaseDef& d : databases) {
            any11 = any11 || d.release == Release::V11;
            total += static_cast<long long>(d.snapshots) * static_cast<long long>(d.instances.size());
        }
        long long written = 0;
        std::function<void()> snapshotWritten;
        if (options.progress)
            snapshotWritten = [&] { options.progress(++written, total); };
        execSql(db, "BEGIN");
        writeNameLists(db, any11);
        execSql(db, "COMMIT");
        for (const DatabaseDef& d : databases) {
            Writers w(db, d.release);
            DatabaseState state;
            state.lastSnapOfStatement.assign(d.statements.size(), -1);
            state.addressOfStatement.assign(d.statements.size(), {});
            for (std::size_t i = 0; i < d.instances.size(); ++i) {
                // One transaction per instance keeps a year of snapshots quick to write.
                execSql(db, "BEGIN");
                simulateInstance(d, i, w, state, repo,
                                 root.fork(static_cast<std::uint64_t>(d.dbid) * 16 + static_cast<std::uint64_t>(i)),
                                 snapshotWritten);
                execSql(db, "COMMIT");
            }
            execSql(db, "BEGIN");
            writeSharedRows(db, d, state, repo);
            execSql(db, "COMMIT");
        }
        // No ANALYZE: the planner's statistics are the fixed ones the schema
        // was written with, and the program refuses a file holding others.
        // The snapshots went in one after another across every table, which
        // strews each table's pages over the whole file: reading one table
        // over a year (a row's series) from a file not in the page cache then
        // costs a random read per snapshot. The copy writes each table and
        // index in one piece, in key order, so such a read runs through the
        // file front to back.
        fs::remove(packed);
        if (const auto fault = oradb::packRepository(db, packed))
            throw std::runtime_error("cannot lay out the repository: " + *fault);
    } catch (...) {
        sqlite3_close(db);
        fs::remove(temp);
        fs::remove(packed);
        throw;
    }
    sqlite3_close(db);
    fs::remove(temp);
    if (fs::exists(out) && !options.force) {
        fs::remove(packed);
        throw std::runtime_error(out.string() + " exists; use --force to replace it");
    }
    fs::rename(packed, out);
}

} // namespace demo
