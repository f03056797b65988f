#pragma once

#include "sections/common/MetricTable.h"
#include "sections/common/SectionData.h"

// "Instance Efficiency": ten ratios over the pair (on 11 the optimal
// work-area executions take the place of the in-memory sorts) and three
// percentages at the begin and at the end snapshot. A single-row class whose
// buffer and memory statements have an Oracle 9 form.
class clsInstanceEfficiency : public section::SectionData {
public:
    clsInstanceEfficiency();
    static const section::ClassDescriptor& descriptor();

    // A ratio compares its inputs at the begin (A) and the end snapshot (B);
    // a percentage shows its value at both snapshots. A row's source names
    // what its statement reads, one piece a line, a line led by a form's
    // tag ("9", "10") belonging to that form alone:
    //   "stats$x: <value> where <condition>; <condition>": an input of the
    //   ratio (its rows of the snapshot, summed rows grouped by snapshot), or
    //   the side a percentage reads ("stats$x alias: ..."; two sides are a
    //   and b, met on the snapshot, whose value is the source's plain line);
    //   "select <list>": the form's select list in place of the row's cells;
    //   "histogram o: <column> AS <name>": the sum over the pair of a column
    //   of the work-area histogram, as a one-row input `o` of its own.
    // On a version other than 9, 10 and 11 the first getter fails.
    static constexpr section::Metric kMetrics[] = {
        section::metric("Buffer Nowait %:", "getBUFFER_NOWAIT",
                        {{}, {}, {"BUFFER_NOWAIT", "DECODE((B.BUFFER_GETS - A.BUFFER_GETS),0,' ',ROUND(100 * ( 1 - (B.BUFFER_WAITS - A.BUFFER_WAITS) / (B.BUFFER_GETS - A.BUFFER_GETS) ),2))"}})
            .from(R"(stats$waitstat: SUM(WAIT_COUNT) AS BUFFER_WAITS
10 stats$sysstat: SUM(VALUE) AS BUFFER_GETS where NAME in ('consistent gets from cache','db block gets from cache')
9 stats$sysstat: SUM(VALUE) AS BUFFER_GETS where NAME in ('session logical reads')
)")
            .forms("10 9"),
        section::metric("Redo NoWait %:", "getREDO_NOWAIT",
                        {{}, {}, {"REDO_NOWAIT", "DECODE((B.REDO_ENTRIES - A.REDO_ENTRIES),0,' ',ROUND( 100 * ( 1 - (B.REDO_LOG_SPAC_REQUESTS - A.REDO_LOG_SPAC_REQUESTS) / (B.REDO_ENTRIES - A.REDO_ENTRIES) ),2))"}})
            .from(R"(stats$sysstat: VALUE AS REDO_LOG_SPAC_REQUESTS where NAME = 'redo log space requests'
stats$sysstat: VALUE AS REDO_ENTRIES where NAME = 'redo entries'
)"),
        // The Oracle 9 form counts the reads through the cache from its
        // physical reads less the direct ones.
        section::metric("Buffer  Hit   %:", "getBUFFER_HIT",
                        {{}, {}, {"BUFFER_HIT", "DECODE((B.BUFFER_GETS - A.BUFFER_GETS),0,' ',ROUND(100 * ( 1 - (B.PHYSICAL_READS_CACHE - A.PHYSICAL_READS_CACHE) / (B.BUFFER_GETS - A.BUFFER_GETS) ),2))"}})
            .from(R"(10 stats$sysstat: VALUE AS PHYSICAL_READS_CACHE where NAME = 'physical reads cache'
10 stats$sysstat: SUM(VALUE) AS BUFFER_GETS where NAME in ('consistent gets from cache','db block gets from cache')
9 select DECODE((B.BUFFER_GETS - A.BUFFER_GETS),0,' ', ROUND(100 * ( 1 - ( (B.PHYSICAL_READS - A.PHYSICAL_READS) - (B.PHYSICAL_READS_DIRECT - A.PHYSICAL_READS_DIRECT) - (B.PHYSICAL_READS_DIRECT_LOB - A.PHYSICAL_READS_DIRECT_LOB)) / (B.BUFFER_GETS - A.BUFFER_GETS) ),2)) AS BUFFER_HIT
9 stats$sysstat: VALUE AS PHYSICAL_READS where NAME = 'physical reads'
9 stats$sysstat: VALUE AS PHYSICAL_READS_DIRECT where NAME = 'physical reads direct'
9 stats$sysstat: VALUE AS PHYSICAL_READS_DIRECT_LOB where NAME = 'physical reads direct (lob)'
9 stats$sysstat: SUM(VALUE) AS BUFFER_GETS where NAME in ('session logical reads')
)")
            .forms("10 9"),
        section::metric("In-memory Sort %:", "getIN_MEMORY_SORT",
                        {{}, {}, {"IN_MEMORY_SORT", "DECODE((B.SORTS_DISK - A.SORTS_DISK) + (B.SORTS_MEMORY - A.SORTS_MEMORY),0,' ',ROUND(100 * (B.SORTS_MEMORY - A.SORTS_MEMORY) / ((B.SORTS_DISK - A.SORTS_DISK) + (B.SORTS_MEMORY - A.SORTS_MEMORY)),2))"}})
            .from(R"(stats$sysstat: VALUE AS SORTS_MEMORY where NAME = 'sorts (memory)'
stats$sysstat: VALUE AS SORTS_DISK where NAME = 'sorts (disk)'
)")
            .on(section::kOn9 | section::kOn10),
        section::metric("Optimal W/A Exec %:", "getOPTIMAL_WA_EXEC",
                        {{}, {}, {"OPTIMAL_WA_EXEC", "DECODE(TOTAL_EXEC, 0, ' ', ROUND (100 * OPT_EXEC / TOTAL_EXEC,2))"}})
            .from(R"(histogram o: optimal_executions AS OPT_EXEC
histogram t: total_executions AS TOTAL_EXEC
)")
            .on(section::kOn11),
        section::metric("Library Hit   %:", "getLIBRARY_HIT",
                        {{}, {}, {"LIBRARY_HIT", "DECODE((B.PINS - A.PINS),0,' ',ROUND(100 * (B.PINHITS - A.PINHITS) / (B.PINS - A.PINS),2))"}})
            .from(R"(stats$librarycache: SUM(PINS) AS PINS
stats$librarycache: SUM(PINHITS) AS PINHITS
)"),
        section::metric("Soft Parse %:", "getSOFT_PARSE",
                        {{}, {}, {"SOFT_PARSE", "DECODE((B.PARSE_COUNT_TOTAL - A.PARSE_COUNT_TOTAL),0,' ',ROUND(100 * ( 1 - (B.PARSE_COUNT_HARD - A.PARSE_COUNT_HARD) / (B.PARSE_COUNT_TOTAL - A.PARSE_COUNT_TOTAL) ),2))"}})
            .from(R"(stats$sysstat: VALUE AS PARSE_COUNT_HARD where NAME = 'parse count (hard)'
stats$sysstat: VALUE AS PARSE_COUNT_TOTAL where NAME = 'parse count (total)'
)"),
        section::metric("Execute to Parse %:", "getEXECUTE_TO_PARSE",
                        {{}, {}, {"EXECUTE_TO_PARSE", "DECODE((B.EXECUTE_COUNT - A.EXECUTE_COUNT),0,' ',ROUND(100 * ( 1 - (B.PARSE_COUNT_TOTAL - A.PARSE_COUNT_TOTAL) / (B.EXECUTE_COUNT - A.EXECUTE_COUNT) ),2))"}})
            .from(R"(stats$sysstat: VALUE AS PARSE_COUNT_TOTAL where NAME = 'parse count (total)'
stats$sysstat: VALUE AS EXECUTE_COUNT where NAME = 'execute count'
)"),
        section::metric("Latch Hit %:", "getLATCH_HIT",
                        {{}, {}, {"LATCH_HIT", "DECODE((B.GETS - A.GETS),0,' ',ROUND(100 * ( 1 - ( (B.MISSES - A.MISSES) / (B.GETS - A.GETS) ) ),2))"}})
            .from(R"(stats$latch: SUM(GETS) AS GETS
stats$latch: SUM(MISSES) AS MISSES
)"),
        section::metric("Parse CPU to Parse Elapsd %:", "getPARSE_CPU_TO_PARSE_ELAPSD",
                        {{}, {}, {"PARSE_CPU_TO_PARSE_ELAPSD", "DECODE((B.PARSE_TIME_ELAPSED - A.PARSE_TIME_ELAPSED),0,' ',ROUND(100 * (B.PARSE_TIME_CPU - A.PARSE_TIME_CPU) / (B.PARSE_TIME_ELAPSED - A.PARSE_TIME_ELAPSED),2))"}})
            .from(R"(stats$sysstat: VALUE AS PARSE_TIME_CPU where NAME = 'parse time cpu'
stats$sysstat: VALUE AS PARSE_TIME_ELAPSED where NAME = 'parse time elapsed'
)"),
        section::metric("% Non-Parse CPU:", "getNON_PARSE_CPU",
                        {{}, {}, {"NON_PARSE_CPU", "DECODE((B.CPU_USED_BY_THIS_SESSION - A.CPU_USED_BY_THIS_SESSION),0,' ',ROUND(100 * ( 1 - ( (B.PARSE_TIME_CPU - A.PARSE_TIME_CPU) / (B.CPU_USED_BY_THIS_SESSION - A.CPU_USED_BY_THIS_SESSION) ) ),2))"}})
            .from(R"(stats$sysstat: VALUE AS PARSE_TIME_CPU where NAME = 'parse time cpu'
stats$sysstat: VALUE AS CPU_USED_BY_THIS_SESSION where NAME = 'CPU used by this session'
)"),
        section::metric("Memory Usage %:", "getMEMORY_USAGE",
                        {{"MEMORY_USAGE_START", "A.MEMORY_USAGE"}, {"MEMORY_USAGE_END", "B.MEMORY_USAGE"}})
            .from(R"(stats$sgastat sga: sga.NAME, sga.BYTES AS FREE_MEM_SIZE where NAME = 'free memory'; pool in ('shared pool', 'all pools')
10 stats$parameter pa: MAX(to_number(pa.value)) AS SHARED_POOL_SIZE where NAME in ('__' || 'shared_pool_size','shared_pool_size')
9 stats$sgastat sga: SUM(sga.bytes) AS SHARED_POOL_SIZE where pool in ('shared pool', 'all pools')
DECODE(b.SHARED_POOL_SIZE,0,' ',ROUND(100 * ( 1 - a.FREE_MEM_SIZE / b.SHARED_POOL_SIZE),2)) AS MEMORY_USAGE
)")
            .forms("10 9"),
        section::metric("% SQL with executions>1:", "getSQL_WITH_EXECUTIONS",
                        {{"SQL_WITH_EXECUTIONS_START", "A.SQL_WITH_EXECUTIONS"},
                         {"SQL_WITH_EXECUTIONS_END", "B.SQL_WITH_EXECUTIONS"}})
            .from(R"(stats$sql_statistics sta: DECODE(sta.TOTAL_SQL,0,' ',ROUND(100 * ( 1 - sta.SINGLE_USE_SQL / sta.TOTAL_SQL),2)) AS SQL_WITH_EXECUTIONS
)"),
        section::metric("% Memory for SQL w/exec>1:", "getMEMORY_FOR_SQL_WEXEC",
                        {{"MEMORY_FOR_SQL_WEXEC_START", "A.MEMORY_FOR_SQL_WEXEC"},
                         {"MEMORY_FOR_SQL_WEXEC_END", "B.MEMORY_FOR_SQL_WEXEC"}})
            .from(R"(stats$sql_statistics sta: DECODE(sta.TOTAL_SQL_MEM,0,' ',ROUND(100 * ( 1 - sta.SINGLE_USE_SQL_MEM / sta.TOTAL_SQL_MEM ),2)) AS  MEMORY_FOR_SQL_WEXEC
)"),
    };
    static constexpr auto kRecord = section::recordOf<section::fieldCount(kMetrics)>(kMetrics);

    bool getALL(int pair) { return fetchTable(kMetrics, pair); }
};
