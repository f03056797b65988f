#pragma once

#include "sections/common/MetricTable.h"
#include "sections/common/SectionData.h"

// "Load Profile": how fast the instance's main statistics grew over one
// snapshot pair, per second and per transaction, with four ratios on 9 and 10
// and DB time / DB CPU on 11. A single-row class: one row per bound pair.
class clsLoadProfile : public section::SectionData {
public:
    clsLoadProfile();
    static const section::ClassDescriptor& descriptor();

    // Each row's cells divide the growth of its inputs from the start side A
    // (:B3) to the end side B (:B4): A.START_<V> and B.END_<V> are input V at
    // either snapshot, with the snapshot's time and, where an input gives
    // them, its TRANSACTIONS, EXECUTE_COUNT, USER_CALLS. The row's source
    // names its inputs, one a line, the first driving the others: its kind
    // (statistic: a STATS$SYSSTAT value; snapshot: the same joined through the
    // snapshot's own keys; timemodel: a STATS$SYS_TIME_MODEL value;
    // transactions: 'user commits' plus 'user rollbacks'; workarea: the PGA's
    // bytes processed), its alias, then V and the statistic's quoted name.
    // A pair of no elapsed second, transaction, execution or call shows a
    // blank.
    static constexpr section::Metric kMetrics[] = {
        section::metric("DB time(s):", "getDB_TIME",
                        {{"DB_TIME_S", "DECODE((B.END_SNAP_TIME - A.START_SNAP_TIME),0,' ',ROUND((B.END_TOTAL_DB_TIME - A.START_TOTAL_DB_TIME) / 1000000 / ((B.END_SNAP_TIME - A.START_SNAP_TIME) * 1440 * 60),2))"},
                         {"DB_TIME_T", "DECODE((B.END_TRANSACTIONS - A.START_TRANSACTIONS),0,' ',ROUND((B.END_TOTAL_DB_TIME - A.START_TOTAL_DB_TIME) / 1000000 / (B.END_TRANSACTIONS - A.START_TRANSACTIONS),2))"},
                         {"DB_TIME_E", "DECODE((B.END_EXECUTE_COUNT - A.START_EXECUTE_COUNT),0,' ',ROUND((B.END_TOTAL_DB_TIME - A.START_TOTAL_DB_TIME) / 1000000 / (B.END_EXECUTE_COUNT - A.START_EXECUTE_COUNT),2))"},
                         {"DB_TIME_C", "DECODE((B.END_USER_CALLS - A.START_USER_CALLS),0,' ',ROUND((B.END_TOTAL_DB_TIME - A.START_TOTAL_DB_TIME) / 1000000 / (B.END_USER_CALLS - A.START_USER_CALLS),2))"}})
            .from(R"(timemodel a TOTAL_DB_TIME 'DB time'
transactions x
snapshot y EXECUTE_COUNT 'execute count'
snapshot z USER_CALLS 'user calls'
)")
            .on(section::kOn11),
        section::metric("DB CPU(s):", "getDB_CPU",
                        {{"DB_CPU_S", "DECODE((B.END_SNAP_TIME - A.START_SNAP_TIME),0,' ',ROUND((B.END_TOTAL_DB_CPU - A.START_TOTAL_DB_CPU) / 1000000 / ((B.END_SNAP_TIME - A.START_SNAP_TIME) * 1440 * 60),2))"},
                         {"DB_CPU_T", "DECODE((B.END_TRANSACTIONS - A.START_TRANSACTIONS),0,' ',ROUND((B.END_TOTAL_DB_CPU - A.START_TOTAL_DB_CPU) / 1000000 / (B.END_TRANSACTIONS - A.START_TRANSACTIONS),2))"},
                         {"DB_CPU_E", "DECODE((B.END_EXECUTE_COUNT - A.START_EXECUTE_COUNT),0,' ',ROUND((B.END_TOTAL_DB_CPU - A.START_TOTAL_DB_CPU) / 1000000 / (B.END_EXECUTE_COUNT - A.START_EXECUTE_COUNT),2))"},
                         {"DB_CPU_C", "DECODE((B.END_USER_CALLS - A.START_USER_CALLS),0,' ',ROUND((B.END_TOTAL_DB_CPU - A.START_TOTAL_DB_CPU) / 1000000 / (B.END_USER_CALLS - A.START_USER_CALLS),2))"}})
            .from(R"(timemodel a TOTAL_DB_CPU 'DB CPU'
transactions x
snapshot y EXECUTE_COUNT 'execute count'
snapshot z USER_CALLS 'user calls'
)")
            .on(section::kOn11),
        section::metric("Redo size:", "getREDO_SIZE",
                        {{"REDO_SIZE_S", "DECODE((B.END_SNAP_TIME - A.START_SNAP_TIME),0,' ',ROUND((B.END_REDO_WRITE_SIZE - A.START_REDO_WRITE_SIZE) / ((B.END_SNAP_TIME - A.START_SNAP_TIME) * 1440 * 60),2))"},
                         {"REDO_SIZE_T", "DECODE((B.END_TRANSACTIONS - A.START_TRANSACTIONS),0,' ',ROUND((B.END_REDO_WRITE_SIZE - A.START_REDO_WRITE_SIZE) / (B.END_TRANSACTIONS - A.START_TRANSACTIONS),2))"}})
            .from(R"(statistic a REDO_WRITE_SIZE 'redo size'
transactions z
)"),
        section::metric("Logical reads:", "getLOGICAL_READS",
                        {{"LOGICAL_READS_S", "DECODE((B.END_SNAP_TIME - A.START_SNAP_TIME),0,' ',ROUND((B.END_LOGICAL_READS - A.START_LOGICAL_READS) / ((B.END_SNAP_TIME - A.START_SNAP_TIME) * 1440 * 60),2))"},
                         {"LOGICAL_READS_T", "DECODE((B.END_TRANSACTIONS - A.START_TRANSACTIONS),0,' ',ROUND((B.END_LOGICAL_READS - A.START_LOGICAL_READS) / (B.END_TRANSACTIONS - A.START_TRANSACTIONS),2))"}})
            .from(R"(statistic b LOGICAL_READS 'session logical reads'
transactions z
)"),
        section::metric("Block changes:", "getDB_BLOCK_CHANGES",
                        {{"DB_BLOCK_CHANGES_S", "DECODE((B.END_SNAP_TIME - A.START_SNAP_TIME),0,' ',ROUND((B.END_DB_BLOCK_CHANGES - A.START_DB_BLOCK_CHANGES) / ((B.END_SNAP_TIME - A.START_SNAP_TIME) * 1440 * 60),2))"},
                         {"DB_BLOCK_CHANGES_T", "DECODE((B.END_TRANSACTIONS - A.START_TRANSACTIONS),0,' ',ROUND((B.END_DB_BLOCK_CHANGES - A.START_DB_BLOCK_CHANGES) / (B.END_TRANSACTIONS - A.START_TRANSACTIONS),2))"}})
            .from(R"(statistic c DB_BLOCK_CHANGES 'db block changes'
transactions z
)"),
        section::metric("Physical reads:", "getPHYSICAL_READS",
                        {{"PHYSICAL_READS_S", "DECODE((B.END_SNAP_TIME - A.START_SNAP_TIME),0,' ',ROUND((B.END_PHYSICAL_READS - A.START_PHYSICAL_READS) / ((B.END_SNAP_TIME - A.START_SNAP_TIME) * 1440 * 60),2))"},
                         {"PHYSICAL_READS_T", "DECODE((B.END_TRANSACTIONS - A.START_TRANSACTIONS),0,' ',ROUND((B.END_PHYSICAL_READS - A.START_PHYSICAL_READS) / (B.END_TRANSACTIONS - A.START_TRANSACTIONS),2))"}})
            .from(R"(statistic d PHYSICAL_READS 'physical reads'
transactions z
)"),
        section::metric("Physical writes:", "getPHYSICAL_WRITES",
                        {{"PHYSICAL_WRITES_S", "DECODE((B.END_SNAP_TIME - A.START_SNAP_TIME),0,' ',ROUND((B.END_PHYSICAL_WRITES - A.START_PHYSICAL_WRITES) / ((B.END_SNAP_TIME - A.START_SNAP_TIME) * 1440 * 60),2))"},
                         {"PHYSICAL_WRITES_T", "DECODE((B.END_TRANSACTIONS - A.START_TRANSACTIONS),0,' ',ROUND((B.END_PHYSICAL_WRITES - A.START_PHYSICAL_WRITES) / (B.END_TRANSACTIONS - A.START_TRANSACTIONS),2))"}})
            .from(R"(statistic e PHYSICAL_WRITES 'physical writes'
transactions z
)"),
        section::metric("User calls:", "getUSER_CALLS",
                        {{"USER_CALLS_S", "DECODE((B.END_SNAP_TIME - A.START_SNAP_TIME),0,' ',ROUND((B.END_USER_CALLS - A.START_USER_CALLS) / ((B.END_SNAP_TIME - A.START_SNAP_TIME) * 1440 * 60),2))"},
                         {"USER_CALLS_T", "DECODE((B.END_TRANSACTIONS - A.START_TRANSACTIONS),0,' ',ROUND((B.END_USER_CALLS - A.START_USER_CALLS) / (B.END_TRANSACTIONS - A.START_TRANSACTIONS),2))"}})
            .from(R"(statistic f USER_CALLS 'user calls'
transactions z
)"),
        section::metric("Parses:", "getPARSE",
                        {{"PARSE_S", "DECODE((B.END_SNAP_TIME - A.START_SNAP_TIME),0,' ',ROUND((B.END_PARSE_COUNT_TOTAL - A.START_PARSE_COUNT_TOTAL) / ((B.END_SNAP_TIME - A.START_SNAP_TIME) * 1440 * 60),2))"},
                         {"PARSE_T", "DECODE((B.END_TRANSACTIONS - A.START_TRANSACTIONS),0,' ',ROUND((B.END_PARSE_COUNT_TOTAL - A.START_PARSE_COUNT_TOTAL) / (B.END_TRANSACTIONS - A.START_TRANSACTIONS),2))"}})
            .from(R"(statistic g PARSE_COUNT_TOTAL 'parse count (total)'
transactions z
)"),
        section::metric("Hard parses:", "getPARSE_HARD",
                        {{"PARSE_HARD_S", "DECODE((B.END_SNAP_TIME - A.START_SNAP_TIME),0,' ',ROUND((B.END_PARSE_COUNT_HARD - A.START_PARSE_COUNT_HARD) / ((B.END_SNAP_TIME - A.START_SNAP_TIME) * 1440 * 60),2))"},
                         {"PARSE_HARD_T", "DECODE((B.END_TRANSACTIONS - A.START_TRANSACTIONS),0,' ',ROUND((B.END_PARSE_COUNT_HARD - A.START_PARSE_COUNT_HARD) / (B.END_TRANSACTIONS - A.START_TRANSACTIONS),2))"}})
            .from(R"(statistic h PARSE_COUNT_HARD 'parse count (hard)'
transactions z
)"),
        section::metric("Sorts:", "getSORTS",
                        {{"SORTS_S", "DECODE((B.END_SNAP_TIME - A.START_SNAP_TIME),0,' ',ROUND((B.END_SORTS_MEMORY - A.START_SORTS_MEMORY) / ((B.END_SNAP_TIME - A.START_SNAP_TIME) * 1440 * 60),2))"},
                         {"SORTS_T", "DECODE((B.END_TRANSACTIONS - A.START_TRANSACTIONS),0,' ',ROUND((B.END_SORTS_MEMORY - A.START_SORTS_MEMORY) / (B.END_TRANSACTIONS - A.START_TRANSACTIONS),2))"}})
            .from(R"(statistic i SORTS_MEMORY 'sorts (memory)'
transactions z
)")
            .on(section::kOn9 | section::kOn10),
        section::metric("W/A MB processed:", "getWA_MB_PROCESSED",
                        {{"WA_MB_PROCESSED_S", "DECODE((B.END_SNAP_TIME - A.START_SNAP_TIME),0,' ',ROUND((B.END_BYTE_PROCESSED - A.START_BYTE_PROCESSED) / 1024 / 1024 / ((B.END_SNAP_TIME - A.START_SNAP_TIME) * 1440 * 60),2))"},
                         {"WA_MB_PROCESSED_T", "DECODE((B.END_TRANSACTIONS - A.START_TRANSACTIONS),0,' ',ROUND((B.END_BYTE_PROCESSED - A.START_BYTE_PROCESSED) / 1024 / 1024 / (B.END_TRANSACTIONS - A.START_TRANSACTIONS),2))"}})
            .from(R"(workarea a
transactions x
)")
            .on(section::kOn11),
        section::metric("Logons:", "getLOGONS",
                        {{"LOGONS_S", "DECODE((B.END_SNAP_TIME - A.START_SNAP_TIME),0,' ',ROUND((B.END_LOGONS_CUMULATIVE - A.START_LOGONS_CUMULATIVE) / ((B.END_SNAP_TIME - A.START_SNAP_TIME) * 1440 * 60),2))"},
                         {"LOGONS_T", "DECODE((B.END_TRANSACTIONS - A.START_TRANSACTIONS),0,' ',ROUND((B.END_LOGONS_CUMULATIVE - A.START_LOGONS_CUMULATIVE) / (B.END_TRANSACTIONS - A.START_TRANSACTIONS),2))"}})
            .from(R"(statistic j LOGONS_CUMULATIVE 'logons cumulative'
transactions z
)"),
        section::metric("Executes:", "getEXECUTES",
                        {{"EXECUTES_S", "DECODE((B.END_SNAP_TIME - A.START_SNAP_TIME),0,' ',ROUND((B.END_EXECUTE_COUNT - A.START_EXECUTE_COUNT) / ((B.END_SNAP_TIME - A.START_SNAP_TIME) * 1440 * 60),2))"},
                         {"EXECUTES_T", "DECODE((B.END_TRANSACTIONS - A.START_TRANSACTIONS),0,' ',ROUND((B.END_EXECUTE_COUNT - A.START_EXECUTE_COUNT) / (B.END_TRANSACTIONS - A.START_TRANSACTIONS),2))"}})
            .from(R"(statistic k EXECUTE_COUNT 'execute count'
transactions z
)"),
        section::metric("Rollbacks:", "getROLLBACKS",
                        {{"ROLLBACK_S", "DECODE((B.END_SNAP_TIME - A.START_SNAP_TIME),0,' ',ROUND((B.END_USER_ROLLBACKS - A.START_USER_ROLLBACKS) / ((B.END_SNAP_TIME - A.START_SNAP_TIME) * 1440 * 60),2))"},
                         {"ROLLBACK_T", "DECODE((B.END_TRANSACTIONS - A.START_TRANSACTIONS),0,' ',ROUND((B.END_USER_ROLLBACKS - A.START_USER_ROLLBACKS) / (B.END_TRANSACTIONS - A.START_TRANSACTIONS),2))"}})
            .from(R"(statistic m USER_ROLLBACKS 'user rollbacks'
transactions z
)")
            .on(section::kOn11),
        section::metric("Transactions:", "getTRANSACTIONS",
                        {{"TRANSACTIONS_S", "DECODE((B.END_SNAP_TIME - A.START_SNAP_TIME),0,' ',ROUND((B.END_TRANSACTIONS - A.START_TRANSACTIONS) / ((B.END_SNAP_TIME - A.START_SNAP_TIME) * 1440 * 60),2))"}})
            .from(R"(transactions z
)"),
        section::metric("% Blocks changed per Read:", "getBLOCKS_CHANGED_P_READ",
                        {{}, {}, {"BLOCKS_CHANGED_P_READ", "DECODE((B.END_LOGICAL_READS - A.START_LOGICAL_READS),0,' ',ROUND(100 * (B.END_DB_BLOCK_CHANGES - A.START_DB_BLOCK_CHANGES) / (B.END_LOGICAL_READS - A.START_LOGICAL_READS),2))"}})
            .from(R"(statistic b LOGICAL_READS 'session logical reads'
statistic c DB_BLOCK_CHANGES 'db block changes'
)")
            .on(section::kOn9 | section::kOn10),
        section::metric("Rollback per transaction %:", "getROLLBACK_P_TRAN",
                        {{}, {}, {"ROLLBACK_P_TRAN", "DECODE((B.END_TRANSACTIONS - A.START_TRANSACTIONS),0,' ',ROUND(100 * (B.END_USER_ROLLBACKS - A.START_USER_ROLLBACKS) / (B.END_TRANSACTIONS - A.START_TRANSACTIONS),2))"}})
            .from(R"(statistic m USER_ROLLBACKS 'user rollbacks'
transactions z
)")
            .on(section::kOn9 | section::kOn10),
        section::metric("Recursive Call %:", "getRECURSIVE_CALL",
                        {{}, {}, {"RECURSIVE_CALL", "DECODE(((B.END_RECURSIVE_CALLS - A.START_RECURSIVE_CALLS) + (B.END_USER_CALLS - A.START_USER_CALLS)),0,' ',ROUND(100 * (B.END_RECURSIVE_CALLS - A.START_RECURSIVE_CALLS) / ((B.END_RECURSIVE_CALLS - A.START_RECURSIVE_CALLS) + (B.END_USER_CALLS - A.START_USER_CALLS)),2))"}})
            .from(R"(statistic f USER_CALLS 'user calls'
statistic l RECURSIVE_CALLS 'recursive calls'
)")
            .on(section::kOn9 | section::kOn10),
        section::metric("Rows per Sort:", "getROWS_P_SORT",
                        {{}, {}, {"ROWS_P_SORT", "DECODE(((B.END_SORTS_MEMORY - A.START_SORTS_MEMORY) + (B.END_SORTS_DISK - A.START_SORTS_DISK)),0,' ',ROUND((B.END_SORTS_ROWS - A.START_SORTS_ROWS) / ((B.END_SORTS_MEMORY - A.START_SORTS_MEMORY) + (B.END_SORTS_DISK - A.START_SORTS_DISK)),2))"}})
            .from(R"(statistic i SORTS_MEMORY 'sorts (memory)'
statistic n SORTS_ROWS 'sorts (rows)'
statistic o SORTS_DISK 'sorts (disk)'
)")
            .on(section::kOn9 | section::kOn10),
    };
    static constexpr auto kRecord = section::recordOf<section::fieldCount(kMetrics)>(kMetrics);

    // The rows of the major version ("9", "10", "11"); any other version runs
    // nothing and succeeds.
    bool getALL(int pair) { return section::versionBit(version()) == 0 || fetchTable(kMetrics, pair); }
};
