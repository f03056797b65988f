#include "clsInstanceEfficiency.h"

#include <string>

#include "sections/common/SqlText.h"

namespace {

using section::Fetch;
using section::Statement;

using section::SqlBuilder;
using section::sqlJoin;
using section::sqlLines;

// The interval ratios: the begin side A (:B3) and the end side B (:B4) each
// join the snapshot row to its inputs, every input restricted to the
// snapshot; a denominator that did not move gives ' '. The begin and end
// percentages guard their divisors the same way. The shared pool size is the
// larger of the two parameters taken as numbers, not as texts. The texts are
// assembled when the program starts.

// One input of a side, restricted to the snapshot: `value` of `table`, of the
// rows `names` selects (none: every row); a SUM is grouped by snapshot.
struct Input {
    std::string_view value; // "VALUE AS REDO_ENTRIES", "SUM(GETS) AS GETS"
    std::string_view names = {};
    std::string_view table = "stats$sysstat";
};

// The snapshot row st met with `alias` on its three keys, `lead` opening
// the first condition ("where ", then "and   ").
void joinKeys(SqlBuilder& t, std::string_view& lead, std::string_view alias)
{
    for (std::string_view key : {"DBID", "INSTANCE_NUMBER", "SNAP_ID"}) {
        t << sqlJoin({lead, "st.", key, " = ", alias, ".", key});
        lead = "and   ";
    }
}

// The snapshot row st restricted to :B3 of the pair's instance.
constexpr std::string_view kAtSnapshot = "and   st.DBID = :B1 and   st.INSTANCE_NUMBER = :B2 and   st.SNAP_ID = :B3";

// The snapshot row of :B3 with its inputs as i1, i2, ..., carrying each
// input's value under its alias.
std::string inputsSide(std::initializer_list<Input> inputs)
{
    std::string columns;
    int k = 0;
    for (const Input& in : inputs)
        columns += sqlJoin({k ? ", i" : "i", std::to_string(++k), ".", in.value.substr(in.value.rfind(' ') + 1)});
    SqlBuilder t;
    t << sqlJoin({"select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, ", columns}) << "from" << "stats$snapshot st,";
    k = 0;
    for (const Input& in : inputs) {
        t << "(" << sqlJoin({"select DBID, INSTANCE_NUMBER, SNAP_ID, ", in.value}) << sqlJoin({"from ", in.table});
        if (!in.names.empty())
            t << sqlJoin({"where ", in.names}) << "and   DBID = :B1";
        else
            t << "where DBID = :B1";
        t << "and   INSTANCE_NUMBER = :B2" << "and   SNAP_ID = :B3";
        if (in.value.starts_with("SUM("))
            t << "group by DBID, INSTANCE_NUMBER, SNAP_ID";
        ++k;
        t << sqlJoin({") i", std::to_string(k), k < static_cast<int>(inputs.size()) ? "," : ""});
    }
    std::string_view lead = "where ";
    for (int i = 1; i <= k; ++i)
        joinKeys(t, lead, "i" + std::to_string(i));
    t << kAtSnapshot;
    return std::move(t).str();
}

std::string ratio(std::string_view selectList, std::initializer_list<Input> inputs)
{
    return section::beginEndSql(sqlLines(selectList), inputsSide(inputs));
}

// The snapshot row of :B3 joined to `table` ("stats$sgastat sga") on its
// keys: the keys, then `columns`; the table's rows `conditions` keep (each
// written without the alias); grouped by snapshot when `grouped`.
std::string joinedSide(std::string_view columns, std::string_view table,
                       std::initializer_list<std::string_view> conditions = {}, bool grouped = false)
{
    const std::string_view alias = table.substr(table.rfind(' ') + 1);
    SqlBuilder t;
    t << sqlJoin({"select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, ", columns})
      << sqlJoin({"from stats$snapshot st, ", table});
    std::string_view lead = "where ";
    joinKeys(t, lead, alias);
    for (std::string_view c : conditions)
        t << sqlJoin({"and   ", alias, ".", c});
    t << kAtSnapshot;
    if (grouped)
        t << "group by st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID";
    return std::move(t).str();
}

// The figure `name` of `side` on each snapshot, as name_START and name_END.
std::string startAndEnd(std::string_view name, std::string_view side)
{
    return section::beginEndSql(sqlJoin({"A.", name, " AS ", name, "_START, B.", name, " AS ", name, "_END "}), side);
}

// The stats$sgastat rows of the shared pool.
constexpr std::string_view kSharedPool = "pool in ('shared pool', 'all pools')";

// The share of the shared pool in use: its free memory against its size,
// which `poolSize` (a side of :B3 with SHARED_POOL_SIZE) reads.
std::string memoryUsage(std::string_view poolSize)
{
    return startAndEnd("MEMORY_USAGE", sqlJoin({sqlLines(R"(select a.DBID, a.INSTANCE_NUMBER, a.SNAP_ID,
DECODE(b.SHARED_POOL_SIZE,0,' ',ROUND(100 * ( 1 - a.FREE_MEM_SIZE / b.SHARED_POOL_SIZE),2)) AS MEMORY_USAGE
from
(
)"), joinedSide("sga.NAME, sga.BYTES AS FREE_MEM_SIZE", "stats$sgastat sga", {"NAME = 'free memory'", kSharedPool}),
        ") a, ( ", poolSize, sqlLines(R"() b
where a.DBID = b.DBID
and   a.INSTANCE_NUMBER = b.INSTANCE_NUMBER
and   a.SNAP_ID = b.SNAP_ID
)")}));
}

// The interval's sum of the work-area histogram's `column` as `alias`,
// end minus begin.
std::string workareaSum(std::string_view column, std::string_view alias)
{
    return sqlJoin({"select sum(e.", column, " - nvl(b.", column, ",0)) AS ", alias, " ", sqlLines(R"(from stats$sql_workarea_histogram b, stats$sql_workarea_histogram e
where e.SNAP_ID = :B4
and   e.DBID = :B1
and   e.INSTANCE_NUMBER = :B2
and   b.SNAP_ID(+) = :B3
and   b.DBID(+) = :B1
and   b.INSTANCE_NUMBER(+) = :B2
and   b.LOW_OPTIMAL_SIZE(+) = e.LOW_OPTIMAL_SIZE
and   b.HIGH_OPTIMAL_SIZE(+) = e.HIGH_OPTIMAL_SIZE
)")});
}

constexpr std::string_view kBuffersGot10 = "NAME in ('consistent gets from cache','db block gets from cache')";
constexpr std::string_view kBuffersGot9 = "NAME in ('session logical reads')";
constexpr std::string_view kBufferWaits = "SUM(WAIT_COUNT) AS BUFFER_WAITS";
constexpr std::string_view kParseTotal = "VALUE AS PARSE_COUNT_TOTAL";
constexpr std::string_view kParseTimeCpu = "VALUE AS PARSE_TIME_CPU";

const std::string kBufferNowait10Sql = ratio(R"(DECODE((B.BUFFER_GETS - A.BUFFER_GETS),0,' ',ROUND(100 * ( 1 - (B.BUFFER_WAITS - A.BUFFER_WAITS) / (B.BUFFER_GETS - A.BUFFER_GETS) ),2)) AS BUFFER_NOWAIT
)",
    {{kBufferWaits, {}, "stats$waitstat"},
     {"SUM(VALUE) AS BUFFER_GETS", kBuffersGot10}});
const std::string kBufferNowait9Sql = ratio(R"(DECODE((B.BUFFER_GETS - A.BUFFER_GETS),0,' ',ROUND(100 * ( 1 - (B.BUFFER_WAITS - A.BUFFER_WAITS) / (B.BUFFER_GETS - A.BUFFER_GETS) ),2)) AS BUFFER_NOWAIT
)",
    {{kBufferWaits, {}, "stats$waitstat"},
     {"SUM(VALUE) AS BUFFER_GETS", kBuffersGot9}});
const std::string kRedoNowaitSql = ratio(R"(DECODE((B.REDO_ENTRIES - A.REDO_ENTRIES),0,' ',ROUND( 100 * ( 1 - (B.REDO_LOG_SPAC_REQUESTS - A.REDO_LOG_SPAC_REQUESTS) / (B.REDO_ENTRIES - A.REDO_ENTRIES) ),2)) AS REDO_NOWAIT
)",
    {{"VALUE AS REDO_LOG_SPAC_REQUESTS", "NAME = 'redo log space requests'"},
     {"VALUE AS REDO_ENTRIES", "NAME = 'redo entries'"}});
const std::string kBufferHit10Sql = ratio(R"(DECODE((B.BUFFER_GETS - A.BUFFER_GETS),0,' ',ROUND(100 * ( 1 - (B.PHYSICAL_READS_CACHE - A.PHYSICAL_READS_CACHE) / (B.BUFFER_GETS - A.BUFFER_GETS) ),2)) AS BUFFER_HIT
)",
    {{"VALUE AS PHYSICAL_READS_CACHE", "NAME = 'physical reads cache'"},
     {"SUM(VALUE) AS BUFFER_GETS", kBuffersGot10}});
const std::string kBufferHit9Sql = ratio(R"(DECODE((B.BUFFER_GETS - A.BUFFER_GETS),0,' ',
ROUND(100 * ( 1 - ( (B.PHYSICAL_READS - A.PHYSICAL_READS) -
(B.PHYSICAL_READS_DIRECT - A.PHYSICAL_READS_DIRECT) -
(B.PHYSICAL_READS_DIRECT_LOB - A.PHYSICAL_READS_DIRECT_LOB)) /
(B.BUFFER_GETS - A.BUFFER_GETS) ),2)) AS BUFFER_HIT
)",
    {{"VALUE AS PHYSICAL_READS", "NAME = 'physical reads'"},
     {"VALUE AS PHYSICAL_READS_DIRECT", "NAME = 'physical reads direct'"},
     {"VALUE AS PHYSICAL_READS_DIRECT_LOB", "NAME = 'physical reads direct (lob)'"},
     {"SUM(VALUE) AS BUFFER_GETS", kBuffersGot9}});
const std::string kInMemorySortSql = ratio(R"(DECODE((B.SORTS_DISK - A.SORTS_DISK) + (B.SORTS_MEMORY - A.SORTS_MEMORY),0,' ',ROUND(100 * (B.SORTS_MEMORY - A.SORTS_MEMORY) / ((B.SORTS_DISK - A.SORTS_DISK) + (B.SORTS_MEMORY - A.SORTS_MEMORY)),2)) AS IN_MEMORY_SORT
)",
    {{"VALUE AS SORTS_MEMORY", "NAME = 'sorts (memory)'"},
     {"VALUE AS SORTS_DISK", "NAME = 'sorts (disk)'"}});
const std::string kLibraryHitSql = ratio(R"(DECODE((B.PINS - A.PINS),0,' ',ROUND(100 * (B.PINHITS - A.PINHITS) / (B.PINS - A.PINS),2)) AS LIBRARY_HIT
)",
    {{"SUM(PINS) AS PINS", {}, "stats$librarycache"},
     {"SUM(PINHITS) AS PINHITS", {}, "stats$librarycache"}});
const std::string kSoftParseSql = ratio(R"(DECODE((B.PARSE_COUNT_TOTAL - A.PARSE_COUNT_TOTAL),0,' ',ROUND(100 * ( 1 - (B.PARSE_COUNT_HARD - A.PARSE_COUNT_HARD) / (B.PARSE_COUNT_TOTAL - A.PARSE_COUNT_TOTAL) ),2)) AS SOFT_PARSE
)",
    {{"VALUE AS PARSE_COUNT_HARD", "NAME = 'parse count (hard)'"},
     {kParseTotal, "NAME = 'parse count (total)'"}});
const std::string kExecuteToParseSql = ratio(R"(DECODE((B.EXECUTE_COUNT - A.EXECUTE_COUNT),0,' ',ROUND(100 * ( 1 - (B.PARSE_COUNT_TOTAL - A.PARSE_COUNT_TOTAL) / (B.EXECUTE_COUNT - A.EXECUTE_COUNT) ),2)) AS EXECUTE_TO_PARSE
)",
    {{kParseTotal, "NAME = 'parse count (total)'"},
     {"VALUE AS EXECUTE_COUNT", "NAME = 'execute count'"}});
const std::string kLatchHitSql = ratio(R"(DECODE((B.GETS - A.GETS),0,' ',ROUND(100 * ( 1 - ( (B.MISSES - A.MISSES) / (B.GETS - A.GETS) ) ),2)) AS LATCH_HIT
)",
    {{"SUM(GETS) AS GETS", {}, "stats$latch"},
     {"SUM(MISSES) AS MISSES", {}, "stats$latch"}});
const std::string kParseCpuToParseElapsdSql = ratio(R"(DECODE((B.PARSE_TIME_ELAPSED - A.PARSE_TIME_ELAPSED),0,' ',ROUND(100 * (B.PARSE_TIME_CPU - A.PARSE_TIME_CPU) / (B.PARSE_TIME_ELAPSED - A.PARSE_TIME_ELAPSED),2)) AS PARSE_CPU_TO_PARSE_ELAPSD
)",
    {{kParseTimeCpu, "NAME = 'parse time cpu'"},
     {"VALUE AS PARSE_TIME_ELAPSED", "NAME = 'parse time elapsed'"}});
const std::string kNonParseCpuSql = ratio(R"(DECODE((B.CPU_USED_BY_THIS_SESSION - A.CPU_USED_BY_THIS_SESSION),0,' ',ROUND(100 * ( 1 - ( (B.PARSE_TIME_CPU - A.PARSE_TIME_CPU) / (B.CPU_USED_BY_THIS_SESSION - A.CPU_USED_BY_THIS_SESSION) ) ),2)) AS NON_PARSE_CPU
)",
    {{kParseTimeCpu, "NAME = 'parse time cpu'"},
     {"VALUE AS CPU_USED_BY_THIS_SESSION", "NAME = 'CPU used by this session'"}});
const std::string kSqlWithExecutionsSql =
    startAndEnd("SQL_WITH_EXECUTIONS",
                joinedSide("DECODE(sta.TOTAL_SQL,0,' ',ROUND(100 * ( 1 - sta.SINGLE_USE_SQL / sta.TOTAL_SQL),2)) AS SQL_WITH_EXECUTIONS",
                           "stats$sql_statistics sta"));
const std::string kMemoryForSqlWexecSql = startAndEnd(
    "MEMORY_FOR_SQL_WEXEC",
    joinedSide("DECODE(sta.TOTAL_SQL_MEM,0,' ',ROUND(100 * ( 1 - sta.SINGLE_USE_SQL_MEM / sta.TOTAL_SQL_MEM ),2)) AS  MEMORY_FOR_SQL_WEXEC",
               "stats$sql_statistics sta"));
const std::string kMemoryUsage10Sql = memoryUsage(
    joinedSide("MAX(to_number(pa.value)) AS SHARED_POOL_SIZE", "stats$parameter pa",
               {"NAME in ('__' || 'shared_pool_size','shared_pool_size')"}, true));
const std::string kMemoryUsage9Sql =
    memoryUsage(joinedSide("SUM(sga.bytes) AS SHARED_POOL_SIZE", "stats$sgastat sga", {kSharedPool}, true));
const std::string kOptimalWaExecSql = sqlJoin({sqlLines(R"(select
DECODE(TOTAL_EXEC, 0, ' ', ROUND (100 * OPT_EXEC / TOTAL_EXEC,2)) AS OPTIMAL_WA_EXEC
from
(
)"), workareaSum("optimal_executions", "OPT_EXEC"), ") o, ( ", workareaSum("total_executions", "TOTAL_EXEC"), ") t "});

constexpr std::string_view kFBUFFER_NOWAIT[] = {"BUFFER_NOWAIT"};
constexpr std::string_view kFREDO_NOWAIT[] = {"REDO_NOWAIT"};
constexpr std::string_view kFBUFFER_HIT[] = {"BUFFER_HIT"};
constexpr std::string_view kFIN_MEMORY_SORT[] = {"IN_MEMORY_SORT"};
constexpr std::string_view kFLIBRARY_HIT[] = {"LIBRARY_HIT"};
constexpr std::string_view kFSOFT_PARSE[] = {"SOFT_PARSE"};
constexpr std::string_view kFEXECUTE_TO_PARSE[] = {"EXECUTE_TO_PARSE"};
constexpr std::string_view kFLATCH_HIT[] = {"LATCH_HIT"};
constexpr std::string_view kFPARSE_CPU_TO_PARSE_ELAPSD[] = {"PARSE_CPU_TO_PARSE_ELAPSD"};
constexpr std::string_view kFNON_PARSE_CPU[] = {"NON_PARSE_CPU"};
constexpr std::string_view kFOPTIMAL_WA_EXEC[] = {"OPTIMAL_WA_EXEC"};
constexpr std::string_view kFMEMORY_USAGE[] = {"MEMORY_USAGE_START", "MEMORY_USAGE_END"};
constexpr std::string_view kFSQL_WITH_EXECUTIONS[] = {"SQL_WITH_EXECUTIONS_START", "SQL_WITH_EXECUTIONS_END"};
constexpr std::string_view kFMEMORY_FOR_SQL_WEXEC[] = {"MEMORY_FOR_SQL_WEXEC_START", "MEMORY_FOR_SQL_WEXEC_END"};

constexpr Statement kShapes[] = {
    {"getBUFFER_NOWAIT", {}, Fetch::Metric, kFBUFFER_NOWAIT, true, "10"},
    {"getBUFFER_NOWAIT", {}, Fetch::Metric, kFBUFFER_NOWAIT, true, "9"},
    {"getREDO_NOWAIT", {}, Fetch::Metric, kFREDO_NOWAIT},
    {"getBUFFER_HIT", {}, Fetch::Metric, kFBUFFER_HIT, true, "10"},
    {"getBUFFER_HIT", {}, Fetch::Metric, kFBUFFER_HIT, true, "9"},
    {"getIN_MEMORY_SORT", {}, Fetch::Metric, kFIN_MEMORY_SORT},
    {"getLIBRARY_HIT", {}, Fetch::Metric, kFLIBRARY_HIT},
    {"getSOFT_PARSE", {}, Fetch::Metric, kFSOFT_PARSE},
    {"getEXECUTE_TO_PARSE", {}, Fetch::Metric, kFEXECUTE_TO_PARSE},
    {"getLATCH_HIT", {}, Fetch::Metric, kFLATCH_HIT},
    {"getPARSE_CPU_TO_PARSE_ELAPSD", {}, Fetch::Metric, kFPARSE_CPU_TO_PARSE_ELAPSD},
    {"getNON_PARSE_CPU", {}, Fetch::Metric, kFNON_PARSE_CPU},
    {"getMEMORY_USAGE", {}, Fetch::Metric, kFMEMORY_USAGE, true, "10"},
    {"getMEMORY_USAGE", {}, Fetch::Metric, kFMEMORY_USAGE, true, "9"},
    {"getSQL_WITH_EXECUTIONS", {}, Fetch::Metric, kFSQL_WITH_EXECUTIONS},
    {"getMEMORY_FOR_SQL_WEXEC", {}, Fetch::Metric, kFMEMORY_FOR_SQL_WEXEC},
    {"getOPTIMAL_WA_EXEC", {}, Fetch::Metric, kFOPTIMAL_WA_EXEC},
};

const std::string kTexts[] = {kBufferNowait10Sql, kBufferNowait9Sql, kRedoNowaitSql, kBufferHit10Sql, kBufferHit9Sql,
                              kInMemorySortSql, kLibraryHitSql, kSoftParseSql, kExecuteToParseSql, kLatchHitSql,
                              kParseCpuToParseElapsdSql, kNonParseCpuSql, kMemoryUsage10Sql, kMemoryUsage9Sql,
                              kSqlWithExecutionsSql, kMemoryForSqlWexecSql, kOptimalWaExecSql};
const section::StatementTexts kStatements{kShapes, kTexts};

const section::ClassDescriptor kClass{"clsInstanceEfficiency", section::Kind::SingleRow, section::kPairBinds,
                                      clsInstanceEfficiency::kRecord, kStatements.all()};

constexpr section::StatementNames S{kShapes};

} // namespace

clsInstanceEfficiency::clsInstanceEfficiency() : SectionData(kClass) {}

const section::ClassDescriptor& clsInstanceEfficiency::descriptor() { return kClass; }

bool clsInstanceEfficiency::getALL(int pair)
{
    using Getter = bool (clsInstanceEfficiency::*)(int);
    // Row 4 of the grid: In-memory Sort on "9" and "10", Optimal W/A Exec on
    // "11", neither on any other version.
    Getter row4 = nullptr;
    if (version() == "9" || version() == "10")
        row4 = &clsInstanceEfficiency::getIN_MEMORY_SORT;
    else if (version() == "11")
        row4 = &clsInstanceEfficiency::getOPTIMAL_WA_EXEC;
    const Getter order[] = {
        &clsInstanceEfficiency::getBUFFER_NOWAIT,       &clsInstanceEfficiency::getREDO_NOWAIT,
        &clsInstanceEfficiency::getBUFFER_HIT,          row4,
        &clsInstanceEfficiency::getLIBRARY_HIT,         &clsInstanceEfficiency::getSOFT_PARSE,
        &clsInstanceEfficiency::getEXECUTE_TO_PARSE,    &clsInstanceEfficiency::getLATCH_HIT,
        &clsInstanceEfficiency::getPARSE_CPU_TO_PARSE_ELAPSD, &clsInstanceEfficiency::getNON_PARSE_CPU,
        &clsInstanceEfficiency::getMEMORY_USAGE,        &clsInstanceEfficiency::getSQL_WITH_EXECUTIONS,
        &clsInstanceEfficiency::getMEMORY_FOR_SQL_WEXEC,
    };
    for (Getter g : order)
        if (g && !(this->*g)(pair))
            return false;
    return true;
}

bool clsInstanceEfficiency::fetchVersioned(const Statement& form10, const Statement& form9, int pair)
{
    if (version() == "10" || version() == "11")
        return fetch(form10, pair);
    if (version() == "9")
        return fetch(form9, pair);
    // No text for this version: the read fails unless the pair is skipped.
    const Statement none{form10.member, {}, form10.fetch, form10.columns};
    return fetch(none, pair);
}

bool clsInstanceEfficiency::getBUFFER_NOWAIT(int pair) { return fetchVersioned(kStatements(S("getBUFFER_NOWAIT", "10")), kStatements(S("getBUFFER_NOWAIT", "9")), pair); }
bool clsInstanceEfficiency::getREDO_NOWAIT(int pair) { return fetch(kStatements(S("getREDO_NOWAIT")), pair); }
bool clsInstanceEfficiency::getBUFFER_HIT(int pair) { return fetchVersioned(kStatements(S("getBUFFER_HIT", "10")), kStatements(S("getBUFFER_HIT", "9")), pair); }
bool clsInstanceEfficiency::getIN_MEMORY_SORT(int pair) { return fetch(kStatements(S("getIN_MEMORY_SORT")), pair); }
bool clsInstanceEfficiency::getLIBRARY_HIT(int pair) { return fetch(kStatements(S("getLIBRARY_HIT")), pair); }
bool clsInstanceEfficiency::getSOFT_PARSE(int pair) { return fetch(kStatements(S("getSOFT_PARSE")), pair); }
bool clsInstanceEfficiency::getEXECUTE_TO_PARSE(int pair) { return fetch(kStatements(S("getEXECUTE_TO_PARSE")), pair); }
bool clsInstanceEfficiency::getLATCH_HIT(int pair) { return fetch(kStatements(S("getLATCH_HIT")), pair); }
bool clsInstanceEfficiency::getPARSE_CPU_TO_PARSE_ELAPSD(int pair) { return fetch(kStatements(S("getPARSE_CPU_TO_PARSE_ELAPSD")), pair); }
bool clsInstanceEfficiency::getNON_PARSE_CPU(int pair) { return fetch(kStatements(S("getNON_PARSE_CPU")), pair); }
bool clsInstanceEfficiency::getMEMORY_USAGE(int pair) { return fetchVersioned(kStatements(S("getMEMORY_USAGE", "10")), kStatements(S("getMEMORY_USAGE", "9")), pair); }
bool clsInstanceEfficiency::getSQL_WITH_EXECUTIONS(int pair) { return fetch(kStatements(S("getSQL_WITH_EXECUTIONS")), pair); }
bool clsInstanceEfficiency::getMEMORY_FOR_SQL_WEXEC(int pair) { return fetch(kStatements(S("getMEMORY_FOR_SQL_WEXEC")), pair); }
bool clsInstanceEfficiency::getOPTIMAL_WA_EXEC(int pair) { return fetch(kStatements(S("getOPTIMAL_WA_EXEC")), pair); }
