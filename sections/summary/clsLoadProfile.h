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

    // Each row divides the growth of its inputs from the start side A (:B3)
    // to the end side B (:B4): A.START_<V> and B.END_<V> are the value V of an
    // input at either snapshot, beside the snapshot's time. The row's source
    // names its inputs (the class's input table gives each one's statistic,
    // alias and value), the first driving the others. A rate cell is the
    // first input's growth per elapsed second, transaction, execution or user
    // call; a pair where that did not grow shows a blank.
    using Per = section::Per;
    static constexpr section::Metric kMetrics[] = {
        section::metric("DB time(s):", "getDB_TIME",
                        {section::rate("DB_TIME_S", Per::Second),
                         section::rate("DB_TIME_T", Per::Transaction),
                         section::rate("DB_TIME_E", Per::Execution),
                         section::rate("DB_TIME_C", Per::Call)})
            .reads(section::Inputs{"DB_TIME TRANSACTIONS_X EXECUTE_COUNT_AT_SNAPSHOT USER_CALLS_AT_SNAPSHOT"})
            .on(section::kOn11),
        section::metric("DB CPU(s):", "getDB_CPU",
                        {section::rate("DB_CPU_S", Per::Second),
                         section::rate("DB_CPU_T", Per::Transaction),
                         section::rate("DB_CPU_E", Per::Execution),
                         section::rate("DB_CPU_C", Per::Call)})
            .reads(section::Inputs{"DB_CPU TRANSACTIONS_X EXECUTE_COUNT_AT_SNAPSHOT USER_CALLS_AT_SNAPSHOT"})
            .on(section::kOn11),
        section::metric("Redo size:", "getREDO_SIZE",
                        {section::rate("REDO_SIZE_S", Per::Second),
                         section::rate("REDO_SIZE_T", Per::Transaction)})
            .reads(section::Inputs{"REDO_WRITE_SIZE TRANSACTIONS"}),
        section::metric("Logical reads:", "getLOGICAL_READS",
                        {section::rate("LOGICAL_READS_S", Per::Second),
                         section::rate("LOGICAL_READS_T", Per::Transaction)})
            .reads(section::Inputs{"LOGICAL_READS TRANSACTIONS"}),
        section::metric("Block changes:", "getDB_BLOCK_CHANGES",
                        {section::rate("DB_BLOCK_CHANGES_S", Per::Second),
                         section::rate("DB_BLOCK_CHANGES_T", Per::Transaction)})
            .reads(section::Inputs{"DB_BLOCK_CHANGES TRANSACTIONS"}),
        section::metric("Physical reads:", "getPHYSICAL_READS",
                        {section::rate("PHYSICAL_READS_S", Per::Second),
                         section::rate("PHYSICAL_READS_T", Per::Transaction)})
            .reads(section::Inputs{"PHYSICAL_READS TRANSACTIONS"}),
        section::metric("Physical writes:", "getPHYSICAL_WRITES",
                        {section::rate("PHYSICAL_WRITES_S", Per::Second),
                         section::rate("PHYSICAL_WRITES_T", Per::Transaction)})
            .reads(section::Inputs{"PHYSICAL_WRITES TRANSACTIONS"}),
        section::metric("User calls:", "getUSER_CALLS",
                        {section::rate("USER_CALLS_S", Per::Second),
                         section::rate("USER_CALLS_T", Per::Transaction)})
            .reads(section::Inputs{"USER_CALLS TRANSACTIONS"}),
        section::metric("Parses:", "getPARSE",
                        {section::rate("PARSE_S", Per::Second),
                         section::rate("PARSE_T", Per::Transaction)})
            .reads(section::Inputs{"PARSE_COUNT_TOTAL TRANSACTIONS"}),
        section::metric("Hard parses:", "getPARSE_HARD",
                        {section::rate("PARSE_HARD_S", Per::Second),
                         section::rate("PARSE_HARD_T", Per::Transaction)})
            .reads(section::Inputs{"PARSE_COUNT_HARD TRANSACTIONS"}),
        section::metric("Sorts:", "getSORTS",
                        {section::rate("SORTS_S", Per::Second),
                         section::rate("SORTS_T", Per::Transaction)})
            .reads(section::Inputs{"SORTS_MEMORY TRANSACTIONS"})
            .on(section::kOn9 | section::kOn10),
        section::metric("W/A MB processed:", "getWA_MB_PROCESSED",
                        {section::rate("WA_MB_PROCESSED_S", Per::Second),
                         section::rate("WA_MB_PROCESSED_T", Per::Transaction)})
            .reads(section::Inputs{"WORKAREA_BYTES TRANSACTIONS_X"})
            .on(section::kOn11),
        section::metric("Logons:", "getLOGONS",
                        {section::rate("LOGONS_S", Per::Second),
                         section::rate("LOGONS_T", Per::Transaction)})
            .reads(section::Inputs{"LOGONS_CUMULATIVE TRANSACTIONS"}),
        section::metric("Executes:", "getEXECUTES",
                        {section::rate("EXECUTES_S", Per::Second),
                         section::rate("EXECUTES_T", Per::Transaction)})
            .reads(section::Inputs{"EXECUTE_COUNT TRANSACTIONS"}),
        section::metric("Rollbacks:", "getROLLBACKS",
                        {section::rate("ROLLBACK_S", Per::Second),
                         section::rate("ROLLBACK_T", Per::Transaction)})
            .reads(section::Inputs{"USER_ROLLBACKS TRANSACTIONS"})
            .on(section::kOn11),
        section::metric("Transactions:", "getTRANSACTIONS",
                        {section::rate("TRANSACTIONS_S", Per::Second)})
            .reads(section::Inputs{"TRANSACTIONS"}),
        section::metric("% Blocks changed per Read:", "getBLOCKS_CHANGED_P_READ",
                        {{}, {}, {"BLOCKS_CHANGED_P_READ", "DECODE((B.END_LOGICAL_READS - A.START_LOGICAL_READS),0,' ',ROUND(100 * (B.END_DB_BLOCK_CHANGES - A.START_DB_BLOCK_CHANGES) / (B.END_LOGICAL_READS - A.START_LOGICAL_READS),2))"}})
            .reads(section::Inputs{"LOGICAL_READS DB_BLOCK_CHANGES"})
            .on(section::kOn9 | section::kOn10),
        section::metric("Rollback per transaction %:", "getROLLBACK_P_TRAN",
                        {{}, {}, {"ROLLBACK_P_TRAN", "DECODE((B.END_TRANSACTIONS - A.START_TRANSACTIONS),0,' ',ROUND(100 * (B.END_USER_ROLLBACKS - A.START_USER_ROLLBACKS) / (B.END_TRANSACTIONS - A.START_TRANSACTIONS),2))"}})
            .reads(section::Inputs{"USER_ROLLBACKS TRANSACTIONS"})
            .on(section::kOn9 | section::kOn10),
        section::metric("Recursive Call %:", "getRECURSIVE_CALL",
                        {{}, {}, {"RECURSIVE_CALL", "DECODE(((B.END_RECURSIVE_CALLS - A.START_RECURSIVE_CALLS) + (B.END_USER_CALLS - A.START_USER_CALLS)),0,' ',ROUND(100 * (B.END_RECURSIVE_CALLS - A.START_RECURSIVE_CALLS) / ((B.END_RECURSIVE_CALLS - A.START_RECURSIVE_CALLS) + (B.END_USER_CALLS - A.START_USER_CALLS)),2))"}})
            .reads(section::Inputs{"USER_CALLS RECURSIVE_CALLS"})
            .on(section::kOn9 | section::kOn10),
        section::metric("Rows per Sort:", "getROWS_P_SORT",
                        {{}, {}, {"ROWS_P_SORT", "DECODE(((B.END_SORTS_MEMORY - A.START_SORTS_MEMORY) + (B.END_SORTS_DISK - A.START_SORTS_DISK)),0,' ',ROUND((B.END_SORTS_ROWS - A.START_SORTS_ROWS) / ((B.END_SORTS_MEMORY - A.START_SORTS_MEMORY) + (B.END_SORTS_DISK - A.START_SORTS_DISK)),2))"}})
            .reads(section::Inputs{"SORTS_MEMORY SORTS_ROWS SORTS_DISK"})
            .on(section::kOn9 | section::kOn10),
    };
    static constexpr auto kRecord = section::recordOf<section::fieldCount(kMetrics)>(kMetrics);

    // The rows of the major version ("9", "10", "11"); any other version runs
    // nothing and succeeds.
    bool getALL(int pair) { return section::versionBit(version()) == 0 || fetchTable(kMetrics, pair); }
};
