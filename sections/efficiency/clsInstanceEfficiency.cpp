#include "clsInstanceEfficiency.h"

#include <string>

#include "sections/common/SqlText.h"

namespace {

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
        joinKeys(t, lead, std::string(1, 'i').append(std::to_string(i)));
    t << kAtSnapshot;
    return std::move(t).str();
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

// The stats$sgastat rows of the shared pool.
constexpr std::string_view kSharedPool = "pool in ('shared pool', 'all pools')";

// The share of the shared pool in use: its free memory against its size,
// which `poolSize` (a side of :B3 with SHARED_POOL_SIZE) reads.
std::string memoryUsage(std::string_view poolSize)
{
    return sqlJoin({sqlLines(R"(select a.DBID, a.INSTANCE_NUMBER, a.SNAP_ID,
DECODE(b.SHARED_POOL_SIZE,0,' ',ROUND(100 * ( 1 - a.FREE_MEM_SIZE / b.SHARED_POOL_SIZE),2)) AS MEMORY_USAGE
from
(
)"), joinedSide("sga.NAME, sga.BYTES AS FREE_MEM_SIZE", "stats$sgastat sga", {"NAME = 'free memory'", kSharedPool}),
        ") a, ( ", poolSize, sqlLines(R"() b
where a.DBID = b.DBID
and   a.INSTANCE_NUMBER = b.INSTANCE_NUMBER
and   a.SNAP_ID = b.SNAP_ID
)")});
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

// The Oracle 9 form of the buffer hit ratio.
constexpr std::string_view kBufferHit9 = R"(DECODE((B.BUFFER_GETS - A.BUFFER_GETS),0,' ',
ROUND(100 * ( 1 - ( (B.PHYSICAL_READS - A.PHYSICAL_READS) -
(B.PHYSICAL_READS_DIRECT - A.PHYSICAL_READS_DIRECT) -
(B.PHYSICAL_READS_DIRECT_LOB - A.PHYSICAL_READS_DIRECT_LOB)) /
(B.BUFFER_GETS - A.BUFFER_GETS) ),2)) AS BUFFER_HIT
)";

// A row's text: its select list over the sides or inputs it reads, in the
// form m.variant names ("9": the Oracle 9 form).
std::string text(const section::Metric& m)
{
    const bool v9 = m.variant == "9";
    const std::string_view g = m.member;
    auto ratio = [&m](std::initializer_list<Input> inputs) {
        return section::beginEndSql(section::selectList(m), inputsSide(inputs));
    };
    auto startAndEnd = [&m](std::string_view side) { return section::beginEndSql(section::selectList(m), side); };
    if (g == "getBUFFER_NOWAIT")
        return ratio({{kBufferWaits, {}, "stats$waitstat"}, {"SUM(VALUE) AS BUFFER_GETS", v9 ? kBuffersGot9 : kBuffersGot10}});
    if (g == "getREDO_NOWAIT")
        return ratio({{"VALUE AS REDO_LOG_SPAC_REQUESTS", "NAME = 'redo log space requests'"},
                      {"VALUE AS REDO_ENTRIES", "NAME = 'redo entries'"}});
    if (g == "getBUFFER_HIT" && v9)
        return section::beginEndSql(sqlLines(kBufferHit9),
                                    inputsSide({{"VALUE AS PHYSICAL_READS", "NAME = 'physical reads'"},
                                                {"VALUE AS PHYSICAL_READS_DIRECT", "NAME = 'physical reads direct'"},
                                                {"VALUE AS PHYSICAL_READS_DIRECT_LOB", "NAME = 'physical reads direct (lob)'"},
                                                {"SUM(VALUE) AS BUFFER_GETS", kBuffersGot9}}));
    if (g == "getBUFFER_HIT")
        return ratio({{"VALUE AS PHYSICAL_READS_CACHE", "NAME = 'physical reads cache'"},
                      {"SUM(VALUE) AS BUFFER_GETS", kBuffersGot10}});
    if (g == "getIN_MEMORY_SORT")
        return ratio({{"VALUE AS SORTS_MEMORY", "NAME = 'sorts (memory)'"}, {"VALUE AS SORTS_DISK", "NAME = 'sorts (disk)'"}});
    if (g == "getOPTIMAL_WA_EXEC")
        return section::selectFrom(m, sqlJoin({"from ( ", workareaSum("optimal_executions", "OPT_EXEC"), ") o, ( ",
                                               workareaSum("total_executions", "TOTAL_EXEC"), ") t "}));
    if (g == "getLIBRARY_HIT")
        return ratio({{"SUM(PINS) AS PINS", {}, "stats$librarycache"}, {"SUM(PINHITS) AS PINHITS", {}, "stats$librarycache"}});
    if (g == "getSOFT_PARSE")
        return ratio({{"VALUE AS PARSE_COUNT_HARD", "NAME = 'parse count (hard)'"}, {kParseTotal, "NAME = 'parse count (total)'"}});
    if (g == "getEXECUTE_TO_PARSE")
        return ratio({{kParseTotal, "NAME = 'parse count (total)'"}, {"VALUE AS EXECUTE_COUNT", "NAME = 'execute count'"}});
    if (g == "getLATCH_HIT")
        return ratio({{"SUM(GETS) AS GETS", {}, "stats$latch"}, {"SUM(MISSES) AS MISSES", {}, "stats$latch"}});
    if (g == "getPARSE_CPU_TO_PARSE_ELAPSD")
        return ratio({{kParseTimeCpu, "NAME = 'parse time cpu'"}, {"VALUE AS PARSE_TIME_ELAPSED", "NAME = 'parse time elapsed'"}});
    if (g == "getNON_PARSE_CPU")
        return ratio({{kParseTimeCpu, "NAME = 'parse time cpu'"},
                      {"VALUE AS CPU_USED_BY_THIS_SESSION", "NAME = 'CPU used by this session'"}});
    if (g == "getMEMORY_USAGE")
        return startAndEnd(memoryUsage(
            v9 ? joinedSide("SUM(sga.bytes) AS SHARED_POOL_SIZE", "stats$sgastat sga", {kSharedPool}, true)
               : joinedSide("MAX(to_number(pa.value)) AS SHARED_POOL_SIZE", "stats$parameter pa",
                            {"NAME in ('__' || 'shared_pool_size','shared_pool_size')"}, true)));
    if (g == "getSQL_WITH_EXECUTIONS")
        return startAndEnd(joinedSide("DECODE(sta.TOTAL_SQL,0,' ',ROUND(100 * ( 1 - sta.SINGLE_USE_SQL / sta.TOTAL_SQL),2)) AS SQL_WITH_EXECUTIONS",
                                      "stats$sql_statistics sta"));
    if (g == "getMEMORY_FOR_SQL_WEXEC")
        return startAndEnd(joinedSide("DECODE(sta.TOTAL_SQL_MEM,0,' ',ROUND(100 * ( 1 - sta.SINGLE_USE_SQL_MEM / sta.TOTAL_SQL_MEM ),2)) AS  MEMORY_FOR_SQL_WEXEC",
                                      "stats$sql_statistics sta"));
    return {};
}

const section::MetricStatements kStatements{clsInstanceEfficiency::kMetrics, text};

const section::ClassDescriptor kClass{"clsInstanceEfficiency", section::Kind::SingleRow, section::kPairBinds,
                                      clsInstanceEfficiency::kRecord, kStatements.all()};

} // namespace

clsInstanceEfficiency::clsInstanceEfficiency() : SectionData(kClass) {}

const section::ClassDescriptor& clsInstanceEfficiency::descriptor() { return kClass; }
