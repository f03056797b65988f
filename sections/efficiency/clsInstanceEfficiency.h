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
    // the pieces its statement reads, in order; the class's table of pieces
    // gives each one (the inputs of a ratio, the sides of a percentage and
    // the value of two sides, the work-area sums, a form's select list in
    // place of the row's cells), a piece of one form read in that form alone.
    // On a version other than 9, 10 and 11 the first getter fails.
    static constexpr section::Metric kMetrics[] = {
        section::metric("Buffer Nowait %:", "getBUFFER_NOWAIT",
                        {{}, {}, {"BUFFER_NOWAIT", "DECODE((B.BUFFER_GETS - A.BUFFER_GETS),0,' ',ROUND(100 * ( 1 - (B.BUFFER_WAITS - A.BUFFER_WAITS) / (B.BUFFER_GETS - A.BUFFER_GETS) ),2))"}})
            .reads(section::Inputs{"BUFFER_WAITS BUFFER_GETS"})
            .forms("10 9"),
        section::metric("Redo NoWait %:", "getREDO_NOWAIT",
                        {{}, {}, {"REDO_NOWAIT", "DECODE((B.REDO_ENTRIES - A.REDO_ENTRIES),0,' ',ROUND( 100 * ( 1 - (B.REDO_LOG_SPAC_REQUESTS - A.REDO_LOG_SPAC_REQUESTS) / (B.REDO_ENTRIES - A.REDO_ENTRIES) ),2))"}})
            .reads(section::Inputs{"REDO_LOG_SPAC_REQUESTS REDO_ENTRIES"}),
        // The Oracle 9 form counts the reads through the cache from its
        // physical reads less the direct ones.
        section::metric("Buffer  Hit   %:", "getBUFFER_HIT",
                        {{}, {}, {"BUFFER_HIT", "DECODE((B.BUFFER_GETS - A.BUFFER_GETS),0,' ',ROUND(100 * ( 1 - (B.PHYSICAL_READS_CACHE - A.PHYSICAL_READS_CACHE) / (B.BUFFER_GETS - A.BUFFER_GETS) ),2))"}})
            .reads(section::Inputs{"PHYSICAL_READS_CACHE PHYSICAL_READS PHYSICAL_READS_DIRECT PHYSICAL_READS_DIRECT_LOB BUFFER_GETS BUFFER_HIT"})
            .forms("10 9"),
        section::metric("In-memory Sort %:", "getIN_MEMORY_SORT",
                        {{}, {}, {"IN_MEMORY_SORT", "DECODE((B.SORTS_DISK - A.SORTS_DISK) + (B.SORTS_MEMORY - A.SORTS_MEMORY),0,' ',ROUND(100 * (B.SORTS_MEMORY - A.SORTS_MEMORY) / ((B.SORTS_DISK - A.SORTS_DISK) + (B.SORTS_MEMORY - A.SORTS_MEMORY)),2))"}})
            .reads(section::Inputs{"SORTS_MEMORY SORTS_DISK"})
            .on(section::kOn9 | section::kOn10),
        section::metric("Optimal W/A Exec %:", "getOPTIMAL_WA_EXEC",
                        {{}, {}, {"OPTIMAL_WA_EXEC", "DECODE(TOTAL_EXEC, 0, ' ', ROUND (100 * OPT_EXEC / TOTAL_EXEC,2))"}})
            .reads(section::Inputs{"OPT_EXEC TOTAL_EXEC"})
            .on(section::kOn11),
        section::metric("Library Hit   %:", "getLIBRARY_HIT",
                        {{}, {}, {"LIBRARY_HIT", "DECODE((B.PINS - A.PINS),0,' ',ROUND(100 * (B.PINHITS - A.PINHITS) / (B.PINS - A.PINS),2))"}})
            .reads(section::Inputs{"PINS PINHITS"}),
        section::metric("Soft Parse %:", "getSOFT_PARSE",
                        {{}, {}, {"SOFT_PARSE", "DECODE((B.PARSE_COUNT_TOTAL - A.PARSE_COUNT_TOTAL),0,' ',ROUND(100 * ( 1 - (B.PARSE_COUNT_HARD - A.PARSE_COUNT_HARD) / (B.PARSE_COUNT_TOTAL - A.PARSE_COUNT_TOTAL) ),2))"}})
            .reads(section::Inputs{"PARSE_COUNT_HARD PARSE_COUNT_TOTAL"}),
        section::metric("Execute to Parse %:", "getEXECUTE_TO_PARSE",
                        {{}, {}, {"EXECUTE_TO_PARSE", "DECODE((B.EXECUTE_COUNT - A.EXECUTE_COUNT),0,' ',ROUND(100 * ( 1 - (B.PARSE_COUNT_TOTAL - A.PARSE_COUNT_TOTAL) / (B.EXECUTE_COUNT - A.EXECUTE_COUNT) ),2))"}})
            .reads(section::Inputs{"PARSE_COUNT_TOTAL EXECUTE_COUNT"}),
        section::metric("Latch Hit %:", "getLATCH_HIT",
                        {{}, {}, {"LATCH_HIT", "DECODE((B.GETS - A.GETS),0,' ',ROUND(100 * ( 1 - ( (B.MISSES - A.MISSES) / (B.GETS - A.GETS) ) ),2))"}})
            .reads(section::Inputs{"GETS MISSES"}),
        section::metric("Parse CPU to Parse Elapsd %:", "getPARSE_CPU_TO_PARSE_ELAPSD",
                        {{}, {}, {"PARSE_CPU_TO_PARSE_ELAPSD", "DECODE((B.PARSE_TIME_ELAPSED - A.PARSE_TIME_ELAPSED),0,' ',ROUND(100 * (B.PARSE_TIME_CPU - A.PARSE_TIME_CPU) / (B.PARSE_TIME_ELAPSED - A.PARSE_TIME_ELAPSED),2))"}})
            .reads(section::Inputs{"PARSE_TIME_CPU PARSE_TIME_ELAPSED"}),
        section::metric("% Non-Parse CPU:", "getNON_PARSE_CPU",
                        {{}, {}, {"NON_PARSE_CPU", "DECODE((B.CPU_USED_BY_THIS_SESSION - A.CPU_USED_BY_THIS_SESSION),0,' ',ROUND(100 * ( 1 - ( (B.PARSE_TIME_CPU - A.PARSE_TIME_CPU) / (B.CPU_USED_BY_THIS_SESSION - A.CPU_USED_BY_THIS_SESSION) ) ),2))"}})
            .reads(section::Inputs{"PARSE_TIME_CPU CPU_USED_BY_THIS_SESSION"}),
        section::metric("Memory Usage %:", "getMEMORY_USAGE",
                        {{"MEMORY_USAGE_START", "A.MEMORY_USAGE"}, {"MEMORY_USAGE_END", "B.MEMORY_USAGE"}})
            .reads(section::Inputs{"FREE_MEM_SIZE SHARED_POOL_SIZE MEMORY_USAGE"})
            .forms("10 9"),
        section::metric("% SQL with executions>1:", "getSQL_WITH_EXECUTIONS",
                        {{"SQL_WITH_EXECUTIONS_START", "A.SQL_WITH_EXECUTIONS"},
                         {"SQL_WITH_EXECUTIONS_END", "B.SQL_WITH_EXECUTIONS"}})
            .reads(section::Inputs{"SQL_WITH_EXECUTIONS"}),
        section::metric("% Memory for SQL w/exec>1:", "getMEMORY_FOR_SQL_WEXEC",
                        {{"MEMORY_FOR_SQL_WEXEC_START", "A.MEMORY_FOR_SQL_WEXEC"},
                         {"MEMORY_FOR_SQL_WEXEC_END", "B.MEMORY_FOR_SQL_WEXEC"}})
            .reads(section::Inputs{"MEMORY_FOR_SQL_WEXEC"}),
    };
    static constexpr auto kRecord = section::recordOf<section::fieldCount(kMetrics)>(kMetrics);

    bool getALL(int pair) { return fetchTable(kMetrics, pair); }
};
