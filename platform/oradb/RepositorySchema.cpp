#include "RepositorySchema.h"
#include "OraText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <vector>

#include <fcntl.h>
#include <sodium.h>
#include <sqlite3.h>
#include <unistd.h>

#include "OraError.h"
#include "SchemaCatalog.h"
#include "xlate/OraFormat.h"

namespace oradb {
namespace {

// The idle events STATSPACK 11.2 seeds. EVENT is compared case-sensitively:
// "Null event" and "null event" are both present.
constexpr std::string_view kIdleEvents[] = {
    "smon timer", "pmon timer", "rdbms ipc message", "Null event", "parallel query dequeue", "pipe get",
    "client message", "SQL*Net message to client", "SQL*Net message from client",
    "SQL*Net more data from client", "dispatcher timer", "virtual circuit status",
    "lock manager wait for remote message", "PX Idle Wait", "PX Deq: Execution Msg", "PX Deq: Table Q Normal",
    "wakeup time manager", "slave wait", "i/o slave wait", "jobq slave wait", "null event",
    "gcs remote message", "gcs for action", "ges remote message", "queue messages",
    "wait for unread message on broadcast channel", "PX Deq Credit: send blkd", "PX Deq: Execute Reply",
    "PX Deq: Signal ACK", "PX Deque wait", "PX Deq Credit: need buffer",
    "STREAMS apply coord waiting for slave message", "STREAMS apply slave waiting for coord message",
    "Queue Monitor Wait", "Queue Monitor Slave Wait", "wakeup event for builder", "wakeup event for preparer",
    "wakeup event for reader", "wait for activate message", "PX Deq: Par Recov Execute",
    "PX Deq: Table Q Sample", "STREAMS apply slave idle wait",
    "STREAMS capture process filter callback wait for ruleset", "STREAMS fetch slave waiting for txns",
    "STREAMS waiting for subscribers to catch up", "Queue Monitor Shutdown Wait", "AQ Proxy Cleanup Wait",
    "knlqdeq", "class slave wait", "master wait", "DIAG idle wait", "ASM background timer", "KSV master wait",
    "EMON idle wait", "Streams AQ: RAC qmn coordinator idle wait", "Streams AQ: qmn coordinator idle wait",
    "Streams AQ: qmn slave idle wait", "Streams AQ: waiting for time management or cleanup tasks",
    "Streams AQ: waiting for messages in the queue", "Streams fetch slave: waiting for txns",
    "Streams AQ: deallocate messages from Streams Pool", "Streams AQ: delete acknowledged messages",
    "LNS ASYNC archive log", "LNS ASYNC dest activation", "LNS ASYNC end of log",
    "LogMiner: client waiting for transaction", "LogMiner: slave waiting for activate message",
    "LogMiner: wakeup event for builder", "LogMiner: wakeup event for preparer",
    "LogMiner: wakeup event for reader", "LogMiner: generic process sleep",
    "LogMiner: reader waiting for more redo", "LogMiner: waiting for processes to soft detach",
    "Space Manager: slave idle wait", "Streams capture: waiting for archive log",
    "parallel recovery coordinator waits for slave cleanup", "parallel recovery slave idle wait",
    "watchdog main loop", "DBRM Logical Idle Wait", "EMON slave idle wait", "IORM Scheduler Slave Idle Wait",
    "pool server timer", "cmon timer", "fbar timer", "PING", "MRP redo arrival",
    "parallel recovery slave next change", "parallel recovery slave wait for change", "JOX Jit Process Sleep",
    "HS message to agent", "JS external job", "LGWR real time apply sync", "LogMiner reader: log (idle)",
    "LogMiner reader: redo (idle)", "LogMiner: activate", "LogMiner: find session", "LogMiner: internal",
    "LogMiner: other", "LogMiner: reset", "Logical Standby Apply Delay", "PX Deq: Index Merge Close",
    "PX Deq: Index Merge Execute", "PX Deq: Index Merge Reply", "PX Deq: Join ACK", "PX Deq: Metadata Update",
    "PX Deq: Msg Fragment", "PX Deq: Parse Reply", "PX Deq: Txn Recovery Reply", "PX Deq: Txn Recovery Start",
    "PX Deq: kdcph_mai", "PX Deq: kdcphc_ack", "SGA: MMAN sleep for component shrink",
    "SQL*Net vector message from client", "SQL*Net vector message from dblink",
    "Streams AQ: emn coordinator idle wait", "Streams: waiting for messages", "VKRM Idle",
    "VKTM Init Wait for GSGA", "VKTM Logical Idle Wait", "WCR: replay client notify", "WCR: replay clock",
    "WCR: replay paused", "auto-sqltune: wait graph update", "heartbeat monitor sleep",
    "shared server idle wait", "simulated log write delay", "single-task message",
    "wait for unread message on multiple broadcast channels", "cell worker idle", "GCR sleep",
    "LogMiner builder: branch", "LogMiner builder: idle", "LogMiner client: transaction",
    "LogMiner preparer: idle", "parallel recovery control message reply",
};

struct LevelDescription {
    int level;
    std::string_view description;
};

// Each level includes everything of the levels below it.
constexpr LevelDescription kLevels[] = {
    {0, "This level captures general statistics, including rollback segment, row cache, SGA, system events, "
        "background events, session events, system statistics, wait statistics, lock statistics, and Latch "
        "information"},
    {5, "This level includes capturing high resource usage SQL Statements, along with all data captured by "
        "lower levels"},
    {6, "This level includes capturing SQL plan and SQL plan usage information for high resource usage SQL "
        "Statements, along with all data captured by lower levels"},
    {7, "This level captures segment level statistics, including logical and physical reads, row lock, itl "
        "and buffer busy waits, along with all data captured by lower levels"},
    {10, "This level includes capturing Child Latch statistics, along with all data captured by lower levels"},
};

// 9.2 keyed statements by HASH_VALUE; from 10g that value lives in
// OLD_HASH_VALUE. A key column that 9.2 rows cannot fill takes its 9.2
// counterpart when it is NULL.
constexpr std::pair<std::string_view, std::string_view> kKeyFallbacks[] = {
    {"OLD_HASH_VALUE", "HASH_VALUE"},
};

struct Table {
    std::string_view name;
    std::vector<const CatalogColumn*> columns;
};

void exec(sqlite3* db, const std::string& sql)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::string message = err ? err : sqlite3_errmsg(db);
        sqlite3_free(err);
        throw OraError(0, "repository schema: " + message + " in: " + sql.substr(0, 200));
    }
}

std::string quoted(std::string_view name)
{
    std::string out;
    out.reserve(name.size() + 2);
    out.append(1, '"').append(name).append(1, '"');
    return out;
}

std::string sqliteType(std::string_view oraType)
{
    if (oraType == "DATE")
        return "DATE"; // NUMERIC affinity: whole seconds stay integers
    if (oraType.starts_with("VARCHAR2") || oraType.starts_with("CHAR") || oraType.starts_with("RAW"))
        return "TEXT"; // RAW as upper-case hex text
    return "NUMERIC";
}

// A RAW(n) column's check. The text functions and GLOB read a text up to
// its first NUL, so its bytes are counted as a blob's: a NUL and anything
// after it fail the count or ltrim, which reads every byte. A value of the
// full size, every one the demo writes, is settled by one GLOB of 2n classes
// anchored at both ends (a pattern led by '*' tries every position) and the
// count; a shorter one by the count and ltrim, which costs more.
std::string rawCheck(const std::string& column, std::size_t bytes)
{
    std::string classes;
    for (std::size_t i = 0; i < 2 * bytes; ++i)
        classes += "[0-9A-F]";
    const std::string length = "length(CAST(" + column + " AS BLOB))";
    return "CHECK (" + column + " > '' AND " + column + " < x'' AND (" + column + " GLOB '" + classes + "' AND "
         + length + " = " + std::to_string(2 * bytes) + " OR " + length + " % 2 = 0 AND " + length + " < "
         + std::to_string(2 * bytes) + " AND ltrim(" + column + ", '0123456789ABCDEF') = ''))";
}

// The CHECK that holds a column to what the Oracle column of its type
// holds, or NULL (NOT NULL is the column's own constraint). The affinity has
// already turned a numeric text into its number in a NUMBER or DATE column
// ('1e999' into an infinity) and kept any other text or blob as it is, and a
// number into its text in a TEXT column; the engine stores a NaN as NULL.
// Comparisons do nearly all of it, an engine instruction each where a
// function call costs several times more: the engine orders every number
// before every text and every text before every blob, and '' before every
// other text.
// - NUMBER: 0, or a magnitude from 1e-130 (Oracle stores 0 below it) to
//   below 1e126. A text or a blob fails "< 1e126", an infinity one bound.
//   A positive value, the common one, is settled by the first two.
// - DATE: whole seconds from kFirstDate to kLastDate; the cast drops a
//   fraction of a second, so a value that holds one differs from it.
// - VARCHAR2, CHAR: a text, which is below every blob, other than '' (Oracle
//   stores '' as NULL).
// - RAW(n): a text of upper-case hexadecimal digits, of even length, from 2
//   to 2n of them (rawCheck).
// No abs(): abs() of the smallest 64-bit integer is an error. What these
// cost against a check-free write: platform/oradb/README.md.
std::string valueCheck(const std::string& column, std::string_view oraType)
{
    if (oraType == "DATE")
        return "CHECK (" + column + " >= " + std::to_string(xlate::kFirstDate) + " AND " + column
             + " <= " + std::to_string(xlate::kLastDate) + " AND CAST(" + column + " AS INTEGER) = " + column + ")";
    if (oraType.starts_with("VARCHAR2") || oraType.starts_with("CHAR"))
        return "CHECK (" + column + " > '' AND " + column + " < x'')";
    if (oraType.starts_with("RAW"))
        return rawCheck(column, rawColumnBytes(oraType));
    return "CHECK (" + column + " < 1e126 AND (" + column + " >= 1e-130 OR " + column + " = 0 OR (" + column
         + " <= -1e-130 AND " + column + " > -1e126)))";
}

// The form before's check, which let '' into a text or RAW column and a NUL
// into a RAW (length() and GLOB stop at it): the RAW check cost 1.5 times
// rawCheck's.
std::string earlierValueCheck(const std::string& column, std::string_view oraType)
{
    if (oraType.starts_with("VARCHAR2") || oraType.starts_with("CHAR"))
        return "CHECK (" + column + " < x'')";
    if (oraType.starts_with("RAW"))
        return "CHECK (" + column + " < x'' AND length(" + column + ") % 2 = 0 AND length(" + column
             + ") <= " + std::to_string(2 * rawColumnBytes(oraType)) + " AND " + column + " NOT GLOB '*[^0-9A-F]*')";
    return valueCheck(column, oraType);
}

// The last form's check: a NUMBER or DATE column within Oracle's range.
std::string rangeCheck(const std::string& column, bool date)
{
    if (date)
        return "CHECK (" + column + " >= " + std::to_string(xlate::kFirstDate) + " AND " + column
             + " <= " + std::to_string(xlate::kLastDate) + ")";
    return "CHECK (" + column + " > -1e126 AND " + column + " < 1e126)";
}

std::vector<Table> tables()
{
    std::vector<Table> out;
    for (const CatalogColumn& c : catalogColumns()) {
        if (out.empty() || out.back().name != c.table)
            out.push_back({c.table, {}});
        out.back().columns.push_back(&c);
    }
    return out;
}

bool hasColumn(const Table& t, std::string_view column)
{
    return std::any_of(t.columns.begin(), t.columns.end(),
                       [&](const CatalogColumn* c) { return c->column == column; });
}

std::string joined(const std::vector<std::string>& parts)
{
    std::string out;
    for (const auto& p : parts)
        out += (out.empty() ? "" : ", ") + p;
    return out;
}

void createTable(sqlite3* db, const Table& t, ColumnTypes types)
{
    const bool tableIn92 = std::any_of(t.columns.begin(), t.columns.end(), [](auto* c) { return c->in92; });
    const bool tableIn112 = std::any_of(t.columns.begin(), t.columns.end(), [](auto* c) { return c->in112; });

    std::vector<const CatalogColumn*> key;
    for (const CatalogColumn* c : t.columns)
        if (c->keyPosition > 0)
            key.push_back(c);
    std::sort(key.begin(), key.end(), [](auto* a, auto* b) { return a->keyPosition < b->keyPosition; });

    std::vector<std::string> defs;
    std::vector<std::string> keyParts;
    std::vector<std::string> checks;
    bool keyNeedsFallback = false;
    for (const CatalogColumn* c : t.columns) {
        // NOT NULL only where every version that has the table fills the column.
        const bool everywhere = (c->in92 || !tableIn92) && (c->in112 || !tableIn112);
        const std::string type = sqliteType(c->oraType);
        std::string def = quoted(c->column) + " " + type;
        if (!c->nullable && everywhere)
            def += " NOT NULL";
        if (types == ColumnTypes::Enforced)
            def += " " + valueCheck(quoted(c->column), c->oraType);
        else if (types == ColumnTypes::NoEmptyOrNulCheck)
            def += " " + earlierValueCheck(quoted(c->column), c->oraType);
        else if (types == ColumnTypes::NumberDateRange && type != "TEXT")
            def += " " + rangeCheck(quoted(c->column), type == "DATE");
        defs.push_back(def);
    }
    for (const CatalogColumn* c : key) {
        if (c->in92 || !tableIn92) {
            keyParts.push_back(quoted(c->column));
            continue;
        }
        auto fb = std::find_if(std::begin(kKeyFallbacks), std::end(kKeyFallbacks),
                               [&](auto& f) { return f.first == c->column; });
        if (fb == std::end(kKeyFallbacks) || !hasColumn(t, fb->second))
            throw OraError(0, "repository schema: no 9.2 key for " + std::string(t.name) + "." + std::string(c->column));
        keyNeedsFallback = true;
        keyParts.push_back("ifnull(" + quoted(c->column) + ", " + quoted(fb->second) + ")");
        checks.push_back("CHECK (" + quoted(c->column) + " IS NOT NULL OR " + quoted(fb->second) + " IS NOT NULL)");
    }

    const std::string name = quoted(t.name);
    const std::string indexBase = std::string(t.name.substr(t.name.find('$') + 1));
    std::string sql = "CREATE TABLE " + name + " (" + joined(defs);
    // Keyed on the columns as they are: no rowid (the translator's passes ask
    // the same question of plainPrimaryKey).
    const bool plainKey = !plainPrimaryKey(t.name).empty();
    if (plainKey)
        sql += ", PRIMARY KEY (" + joined(keyParts) + ")";
    for (const auto& check : checks)
        sql += ", " + check;
    sql += plainKey ? ") WITHOUT ROWID" : ")";
    exec(db, sql);

    if (keyNeedsFallback) {
        exec(db, "CREATE UNIQUE INDEX \"" + indexBase + "_PK\" ON " + name + " (" + joined(keyParts) + ")");
        for (const auto& [renamed, old] : kKeyFallbacks) {
            if (hasColumn(t, renamed))
                exec(db, "CREATE INDEX \"" + indexBase + "_" + std::string(renamed) + "\" ON " + name + " ("
                             + quoted(renamed) + ")");
            if (hasColumn(t, old))
                exec(db, "CREATE INDEX \"" + indexBase + "_" + std::string(old) + "\" ON " + name + " ("
                             + quoted(old) + ")");
        }
    }

    // STATS$SGASTAT: unique with a NULL POOL counted as a value, as Oracle does.
    if (key.empty() && hasColumn(t, "POOL") && hasColumn(t, "NAME"))
        exec(db, "CREATE UNIQUE INDEX \"" + indexBase + "_UK\" ON " + name
                     + " (\"SNAP_ID\", \"DBID\", \"INSTANCE_NUMBER\", \"NAME\", ifnull(\"POOL\", ''))");

    // One interval's rows must be an index range whatever the key starts with.
    const bool snapshotKeyed = hasColumn(t, "SNAP_ID") && hasColumn(t, "DBID") && hasColumn(t, "INSTANCE_NUMBER");
    const auto leads = [&](std::string_view col) {
        return std::any_of(key.begin(), key.end(), [&](auto* c) { return c->keyPosition <= 3 && c->column == col; });
    };
    const bool keyLeadsWithSnapshot = leads("SNAP_ID") && leads("DBID") && leads("INSTANCE_NUMBER");
    if (snapshotKeyed && !keyLeadsWithSnapshot && !key.empty())
        exec(db, "CREATE INDEX \"" + indexBase + "_SNAP\" ON " + name + " (\"SNAP_ID\", \"DBID\", \"INSTANCE_NUMBER\")");
}

std::string sqlText(std::string_view s)
{
    std::string out = "'";
    for (char c : s) {
        if (c == '\'')
            out += '\'';
        out += c;
    }
    return out + "'";
}

void ensureSodium()
{
    if (sodium_init() < 0)
        throw OraError(0, "repository account: the password library failed to start");
}

class Statement {
public:
    Statement(sqlite3* db, const std::string& sql)
    {
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &m_stmt, nullptr) != SQLITE_OK)
            throw OraError(0, std::string("repository account: ") + sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return m_stmt; }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

} // namespace

// The planner's statistics every repository carries, whatever rows it
// holds: those ANALYZE gave the demo's year of hourly snapshots. The engine
// plans each statement by them, so a statement takes the plan it was
// measured with on a file of ten snapshots as on one of a year, and no
// figures a file brings of its own (every one 1, or huge) can steer it
// elsewhere: the log-on refuses a file whose statistics are not these.
constexpr PlannerStatistic kPlannerStatistics[] = {
    {"DUAL", nullptr, "1"},
    {"SENNAVIK_ACCOUNT", nullptr, "1"},
    {"STATS$BG_EVENT_SUMMARY", "STATS$BG_EVENT_SUMMARY", "273183 32 30 30 1"},
    {"STATS$BUFFER_POOL_STATISTICS", "STATS$BUFFER_POOL_STATISTICS", "18321 3 2 2 1"},
    {"STATS$CR_BLOCK_SERVER", "STATS$CR_BLOCK_SERVER", "484 2 1 1"},
    {"STATS$CURRENT_BLOCK_SERVER", "STATS$CURRENT_BLOCK_SERVER", "484 2 1 1"},
    {"STATS$DATABASE_INSTANCE", "DATABASE_INSTANCE_SNAP", "7 1 1 1"},
    {"STATS$DATABASE_INSTANCE", "STATS$DATABASE_INSTANCE", "7 2 2 1"},
    {"STATS$DB_CACHE_ADVICE", "STATS$DB_CACHE_ADVICE", "366420 42 39 39 20 1"},
    {"STATS$DLM_MISC", "STATS$DLM_MISC", "32912 98 68 68 1"},
    {"STATS$DYNAMIC_REMASTER_STATS", "STATS$DYNAMIC_REMASTER_STATS", "484 2 1 1"},
    {"STATS$ENQUEUE_STAT", "STATS$ENQUEUE_STAT", "2366 14 14 14 1"},
    {"STATS$ENQUEUE_STATISTICS", "STATS$ENQUEUE_STATISTICS", "157165 18 17 17 2 1"},
    {"STATS$EVENT_HISTOGRAM", "STATS$EVENT_HISTOGRAM", "2728612 312 296 296 6 1"},
    {"STATS$FILESTATXS", "STATS$FILESTATXS", "85210 10 10 10 2 1"},
    {"STATS$FILE_HISTOGRAM", "STATS$FILE_HISTOGRAM", "822108 94 89 89 10 1"},
    {"STATS$IDLE_EVENT", "STATS$IDLE_EVENT", "135 1"},
    {"STATS$INSTANCE_CACHE_TRANSFER", "STATS$INSTANCE_CACHE_TRANSFER", "1936 6 4 4 4 1"},
    {"STATS$INSTANCE_RECOVERY", "STATS$INSTANCE_RECOVERY", "9414 1 1 1"},
    {"STATS$INTERCONNECT_PINGS", "STATS$INTERCONNECT_PINGS", "292 2 2 2 1"},
    {"STATS$IOSTAT_FUNCTION", "STATS$IOSTAT_FUNCTION", "124698 15 14 14 1"},
    {"STATS$IOSTAT_FUNCTION_NAME", "STATS$IOSTAT_FUNCTION_NAME", "14 1"},
    {"STATS$JAVA_POOL_ADVICE", "STATS$JAVA_POOL_ADVICE", "46225 6 5 5 1"},
    {"STATS$LATCH", "STATS$LATCH", "330435 38 36 36 1"},
    {"STATS$LATCH_MISSES_SUMMARY", "STATS$LATCH_MISSES_SUMMARY", "141210 17 15 15 3 1"},
    {"STATS$LEVEL_DESCRIPTION", "STATS$LEVEL_DESCRIPTION", "5 1"},
    {"STATS$LIBRARYCACHE", "STATS$LIBRARYCACHE", "103554 12 11 11 1"},
    {"STATS$MEMORY_DYNAMIC_COMPS", "STATS$MEMORY_DYNAMIC_COMPS", "106884 13 12 12 1"},
    {"STATS$MEMORY_RESIZE_OPS", "MEMORY_RESIZE_OPS_END", "248 124 83 3"},
    {"STATS$MEMORY_RESIZE_OPS", "MEMORY_RESIZE_OPS_START", "248 124 83 3"},
    {"STATS$MEMORY_RESIZE_OPS", "STATS$MEMORY_RESIZE_OPS", "248 3 3 3 1 1 1 1 1 1 1 1 1"},
    {"STATS$MEMORY_TARGET_ADVICE", "STATS$MEMORY_TARGET_ADVICE", "71256 9 8 8 1"},
    {"STATS$MUTEX_SLEEP", "STATS$MUTEX_SLEEP", "64715 8 7 7 2 1"},
    {"STATS$OSSTAT", "STATS$OSSTAT", "191441 22 21 21 1"},
    {"STATS$OSSTATNAME", "STATS$OSSTATNAME", "21 1"},
    {"STATS$PARAMETER", "STATS$PARAMETER", "598102 69 64 64 1"},
    {"STATS$PGASTAT", "STATS$PGASTAT", "178528 21 19 19 1"},
    {"STATS$PGA_TARGET_ADVICE", "STATS$PGA_TARGET_ADVICE", "131796 16 14 14 1"},
    {"STATS$PROCESS_MEMORY_ROLLUP", "STATS$PROCESS_MEMORY_ROLLUP", "295840 34 32 32 4 4 1"},
    {"STATS$PROCESS_ROLLUP", "STATS$PROCESS_ROLLUP", "73960 9 8 8 1 1"},
    {"STATS$RESOURCE_LIMIT", "STATS$RESOURCE_LIMIT", "134700 16 15 15 1"},
    {"STATS$ROLLSTAT", "STATS$ROLLSTAT", "103554 12 11 11 1"},
    {"STATS$ROWCACHE_SUMMARY", "STATS$ROWCACHE_SUMMARY", "141210 17 15 15 1"},
    {"STATS$SEG_STAT", "STATS$SEG_STAT", "339008 39 37 37 1 1 1"},
    {"STATS$SEG_STAT_OBJ", "STATS$SEG_STAT_OBJ", "148 4 4 4 1"},
    {"STATS$SGA", "STATS$SGA", "37656 5 4 4 1"},
    {"STATS$SGASTAT", "SGASTAT_UK", "178528 21 19 19 2 1"},
    {"STATS$SGA_TARGET_ADVICE", "STATS$SGA_TARGET_ADVICE", "64715 8 7 7 1"},
    {"STATS$SHARED_POOL_ADVICE", "STATS$SHARED_POOL_ADVICE", "112968 13 12 12 1"},
    {"STATS$SNAPSHOT", "STATS$SNAPSHOT", "9414 1 1 1"},
    {"STATS$SQLTEXT", "SQLTEXT_HASH_VALUE", "2390 19"},
    {"STATS$SQLTEXT", "SQLTEXT_OLD_HASH_VALUE", "2390 5"},
    {"STATS$SQLTEXT", "SQLTEXT_PK", "2390 4 4 1"},
    {"STATS$SQL_PLAN", "STATS$SQL_PLAN", "3044 5 1"},
    {"STATS$SQL_PLAN_USAGE", "SQL_PLAN_USAGE_HASH_VALUE", "1838081 3009"},
    {"STATS$SQL_PLAN_USAGE", "SQL_PLAN_USAGE_OLD_HASH_VALUE", "1838081 3744"},
    {"STATS$SQL_PLAN_USAGE", "SQL_PLAN_USAGE_PK", "1838081 210 196 196 1 1 1 1"},
    {"STATS$SQL_PLAN_USAGE", "SQL_PLAN_USAGE_STATEMENT", "1838081 3744 3744 2512 1"},
    {"STATS$SQL_PLAN_USAGE", "SQL_PLAN_USAGE_STATEMENT92", "1838081 3009 3009 2158 1"},
    {"STATS$SQL_STATISTICS", "STATS$SQL_STATISTICS", "9414 1 1 1"},
    {"STATS$SQL_SUMMARY", "SQL_SUMMARY_HASH_VALUE", "1961972 3019"},
    {"STATS$SQL_SUMMARY", "SQL_SUMMARY_OLD_HASH_VALUE", "1961972 3766"},
    {"STATS$SQL_SUMMARY", "SQL_SUMMARY_PK", "1961972 224 209 209 1 1"},
    {"STATS$SQL_SUMMARY", "SQL_SUMMARY_STATEMENT", "1961972 490493 326996 209 1 1 1"},
    {"STATS$SQL_WORKAREA_HISTOGRAM", "STATS$SQL_WORKAREA_HISTOGRAM", "131796 16 14 14 1 1"},
    {"STATS$SYSSTAT", "STATS$SYSSTAT", "1564679 179 167 167 1"},
    {"STATS$SYSTEM_EVENT", "STATS$SYSTEM_EVENT", "498858 57 53 53 1"},
    {"STATS$SYS_TIME_MODEL", "STATS$SYS_TIME_MODEL", "175655 21 19 19 1"},
    {"STATS$TEMPSTATXS", "STATS$TEMPSTATXS", "9414 1 1 1 1 1"},
    {"STATS$TEMP_HISTOGRAM", "STATS$TEMP_HISTOGRAM", "2873 9 9 9 9 1"},
    {"STATS$THREAD", "STATS$THREAD", "9729 2 1 1 1"},
    {"STATS$TIME_MODEL_STATNAME", "STATS$TIME_MODEL_STATNAME", "19 1"},
    {"STATS$UNDOSTAT", "STATS$UNDOSTAT", "56481 1 1 1 1 1"},
    {"STATS$UNDOSTAT", "UNDOSTAT_BEGIN", "56481 14121 9414 1"},
    {"STATS$UNDOSTAT", "UNDOSTAT_END", "56481 14121 9414 1"},
    {"STATS$UNDOSTAT", "UNDOSTAT_LENGTH", "56481 28241"},
    {"STATS$UNDOSTAT", "UNDOSTAT_SNAP", "56481 7 6 6"},
    {"STATS$WAITSTAT", "STATS$WAITSTAT", "169452 20 18 18 1"},
    {"V$LOCK_TYPE", "V$LOCK_TYPE", "14 1"},
};

std::span<const PlannerStatistic> repositoryPlannerStatistics()
{
    return kPlannerStatistics;
}

void createRepositorySchema(sqlite3* db, ColumnTypes types)
{
    exec(db, "SAVEPOINT create_schema");
    try {
        for (const Table& t : tables())
            createTable(db, t, types);
        for (const ExtraIndex& x : extraIndexes())
            exec(db, "CREATE INDEX " + quoted(x.name) + " ON " + quoted(x.table) + " (" + std::string(x.columns) + ")");

        std::string seed = "INSERT INTO \"STATS$IDLE_EVENT\" (\"EVENT\") VALUES ";
        for (std::size_t i = 0; i < std::size(kIdleEvents); ++i)
            seed += (i ? ", (" : "(") + sqlText(kIdleEvents[i]) + ")";
        exec(db, seed);
        seed = "INSERT INTO \"STATS$LEVEL_DESCRIPTION\" (\"SNAP_LEVEL\", \"DESCRIPTION\") VALUES ";
        for (std::size_t i = 0; i < std::size(kLevels); ++i)
            seed += (i ? ", (" : "(") + std::to_string(kLevels[i].level) + ", " + sqlText(kLevels[i].description) + ")";
        exec(db, seed);

        // Stand-ins for what the sections read from the instance itself.
        exec(db, "CREATE TABLE \"V$LOCK_TYPE\" (\"TYPE\" TEXT NOT NULL PRIMARY KEY, \"NAME\" TEXT) WITHOUT ROWID");
        exec(db, "CREATE TABLE \"DUAL\" (\"DUMMY\" TEXT)");
        exec(db, "INSERT INTO \"DUAL\" VALUES ('X')");

        exec(db, "CREATE TABLE " + quoted(kAccountTable)
                     + " (\"ID\" INTEGER PRIMARY KEY CHECK (\"ID\" = 1), \"USER_NAME\" TEXT NOT NULL,"
                       " \"PASSWORD_HASH\" TEXT NOT NULL)");

        if (types != ColumnTypes::Declared) {
            // The statistics table as ANALYZE makes it, with the fixed figures.
            exec(db, "ANALYZE sqlite_schema");
            exec(db, "DELETE FROM sqlite_stat1");
            std::string rows = "INSERT INTO sqlite_stat1 (tbl, idx, stat) VALUES ";
            for (std::size_t i = 0; i < std::size(kPlannerStatistics); ++i) {
                const PlannerStatistic& p = kPlannerStatistics[i];
                rows += std::string(i ? ", (" : "(") + sqlText(p.table) + ", " + (p.index ? sqlText(p.index) : "NULL")
                      + ", " + sqlText(p.stat) + ")";
            }
            exec(db, rows);
        }
        exec(db, "PRAGMA application_id = " + std::to_string(kRepositoryApplicationId));
        exec(db, "PRAGMA user_version = " + std::to_string(kRepositorySchemaVersion));
        exec(db, "RELEASE create_schema");
    } catch (...) {
        sqlite3_exec(db, "ROLLBACK TO create_schema; RELEASE create_schema", nullptr, nullptr, nullptr);
        throw;
    }
}

std::string hashRepositoryPassword(const std::string& password, PasswordCost cost)
{
    ensureSodium();
    char out[crypto_pwhash_STRBYTES];
    const bool minimum = cost == PasswordCost::Minimum;
    if (crypto_pwhash_str(out, password.data(), password.size(),
                          minimum ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          minimum ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        throw OraError(0, "repository account: out of memory while hashing the password");
    return out;
}

void writeRepositoryAccountHash(sqlite3* db, const std::string& user, const std::string& passwordHash)
{
    Statement st(db, "INSERT OR REPLACE INTO " + quoted(kAccountTable)
                         + " (\"ID\", \"USER_NAME\", \"PASSWORD_HASH\") VALUES (1, ?1, ?2)");
    const std::string name = upperAscii(user);
    sqlite3_bind_text(st.get(), 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(st.get(), 2, passwordHash.data(), static_cast<int>(passwordHash.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(st.get()) != SQLITE_DONE)
        throw OraError(0, std::string("repository account: ") + sqlite3_errmsg(db));
}

void writeRepositoryAccount(sqlite3* db, const std::string& user, const std::string& password)
{
    writeRepositoryAccountHash(db, user, hashRepositoryPassword(password));
}

bool checkRepositoryAccount(sqlite3* db, const std::string& user, const std::string& password)
{
    ensureSodium();
    Statement st(db, "SELECT \"USER_NAME\", \"PASSWORD_HASH\" FROM " + quoted(kAccountTable) + " WHERE \"ID\" = 1");
    if (sqlite3_step(st.get()) != SQLITE_ROW)
        throw OraError::ora(1017, "invalid username/password; logon denied: the repository has no owner account");
    const auto* storedUser = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
    const auto* storedHash = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 1));
    if (!storedUser || !storedHash)
        throw OraError::ora(1017, "invalid username/password; logon denied: the repository has no owner account");
    // The hash string carries its own cost: a file could ask for gigabytes or
    // an endless loop on every logon. Only the two settings this program
    // writes are verified; anything else is a damaged account.
    const std::string hash(storedHash);
    const auto isOurs = [&](unsigned long long ops, std::size_t mem) {
        return crypto_pwhash_str_needs_rehash(hash.c_str(), ops, mem) == 0;
    };
    if (!hash.starts_with(crypto_pwhash_argon2id_STRPREFIX) || hash.find(",p=1$") == std::string::npos
        || !(isOurs(crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE)
             || isOurs(crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN)))
        throw OraError(0, "the stored password hash has parameters this program does not write");
    const bool passwordOk = crypto_pwhash_str_verify(storedHash, password.data(), password.size()) == 0;
    return passwordOk && upperAscii(user) == storedUser;
}

std::optional<std::int64_t> dateTextToSeconds(std::string_view text)
{
    // 'YYYY-MM-DD HH24:MI:SS', exactly.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':'
        || text[16] != ':')
        return std::nullopt;
    const auto field = [&](std::size_t pos, std::size_t len) -> std::optional<int> {
        int v = 0;
        for (std::size_t i = pos; i < pos + len; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return std::nullopt;
            v = v * 10 + (text[i] - '0');
        }
        return v;
    };
    const auto y = field(0, 4), m = field(5, 2), d = field(8, 2), hh = field(11, 2), mi = field(14, 2),
               ss = field(17, 2);
    if (!y || !m || !d || !hh || !mi || !ss)
        return std::nullopt;
    static constexpr int kDaysIn[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (*y % 4 == 0 && *y % 100 != 0) || *y % 400 == 0;
    if (*m < 1 || *m > 12 || *d < 1 || *d > kDaysIn[*m - 1] + ((*m == 2 && leap) ? 1 : 0) || *hh > 23 || *mi > 59
        || *ss > 59)
        return std::nullopt;
    // Days from 1970-01-01 in the proleptic Gregorian calendar (civil-from-days inverse).
    const int yy = *y - (*m <= 2 ? 1 : 0);
    const int era = (yy >= 0 ? yy : yy - 399) / 400;
    const int yoe = yy - era * 400;
    const int doy = (153 * (*m + (*m > 2 ? -3 : 9)) + 2) / 5 + *d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const std::int64_t days = static_cast<std::int64_t>(era) * 146097 + doe - 719468;
    return days * 86400 + *hh * 3600 + *mi * 60 + *ss;
}

std::size_t rawColumnBytes(std::string_view oraType)
{
    const std::size_t open = oraType.find('('), close = oraType.find(')');
    if (open == std::string_view::npos || close == std::string_view::npos || close <= open + 1)
        return 2000;
    std::size_t bytes = 0;
    const auto [end, ec] = std::from_chars(oraType.data() + open + 1, oraType.data() + close, bytes);
    return ec == std::errc() && end == oraType.data() + close ? bytes : 2000;
}

std::optional<std::string> packRepository(sqlite3* db, const std::filesystem::path& to)
{
    const int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return "cannot create " + to.string();
    ::close(fd);
    sqlite3_stmt* vacuum = nullptr;
    if (sqlite3_prepare_v2(db, "VACUUM INTO ?1", -1, &vacuum, nullptr) != SQLITE_OK) {
        sqlite3_finalize(vacuum);
        return std::string(sqlite3_errmsg(db));
    }
    sqlite3_bind_text(vacuum, 1, to.c_str(), -1, SQLITE_TRANSIENT);
    const int rc = sqlite3_step(vacuum);
    sqlite3_finalize(vacuum);
    if (rc != SQLITE_DONE)
        return std::string(sqlite3_errmsg(db));
    return std::nullopt;
}

} // namespace oradb
