#pragma once

#include <string>

#include "sections/common/SectionData.h"

// "Load Profile": how fast the instance's main statistics grew over one
// snapshot pair, per second and per transaction, with four ratios on 9 and 10
// and DB time / DB CPU on 11. A single-row class: one row per bound pair.
class clsLoadProfile : public section::SectionData {
public:
    clsLoadProfile();
    // The row record: one text per column, in the order of the columns.
    static constexpr section::FieldDef kRecord[] = {
        {"REDO_SIZE_S"}, {"REDO_SIZE_T"}, {"LOGICAL_READS_S"},
        {"LOGICAL_READS_T"}, {"DB_BLOCK_CHANGES_S"}, {"DB_BLOCK_CHANGES_T"},
        {"PHYSICAL_READS_S"}, {"PHYSICAL_READS_T"}, {"PHYSICAL_WRITES_S"},
        {"PHYSICAL_WRITES_T"}, {"USER_CALLS_S"}, {"USER_CALLS_T"},
        {"PARSE_S"}, {"PARSE_T"}, {"PARSE_HARD_S"},
        {"PARSE_HARD_T"}, {"SORTS_S"}, {"SORTS_T"},
        {"LOGONS_S"}, {"LOGONS_T"}, {"EXECUTES_S"},
        {"EXECUTES_T"}, {"TRANSACTIONS_S"}, {"BLOCKS_CHANGED_P_READ"},
        {"RECURSIVE_CALL"}, {"ROLLBACK_P_TRAN"}, {"ROWS_P_SORT"},
        {"DB_TIME_S"}, {"DB_TIME_T"}, {"DB_TIME_E"},
        {"DB_TIME_C"}, {"DB_CPU_S"}, {"DB_CPU_T"},
        {"DB_CPU_E"}, {"DB_CPU_C"}, {"WA_MB_PROCESSED_S"},
        {"WA_MB_PROCESSED_T"}, {"ROLLBACK_S"}, {"ROLLBACK_T"},
    };

    static const section::ClassDescriptor& descriptor();

    // Initialize, setBAIND_VALUE, unsetBAIND_VALUE and rownum come from SectionData.

    // The getters of the major version's layout ("9"/"10" or "11"); any other
    // version runs nothing and succeeds.
    bool getALL(int pair);
    bool getREDO_SIZE(int pair);
    bool getLOGICAL_READS(int pair);
    bool getDB_BLOCK_CHANGES(int pair);
    bool getPHYSICAL_READS(int pair);
    bool getPHYSICAL_WRITES(int pair);
    bool getUSER_CALLS(int pair);
    bool getPARSE(int pair);
    bool getPARSE_HARD(int pair);
    bool getSORTS(int pair);
    bool getLOGONS(int pair);
    bool getEXECUTES(int pair);
    bool getTRANSACTIONS(int pair);
    bool getBLOCKS_CHANGED_P_READ(int pair);
    bool getRECURSIVE_CALL(int pair);
    bool getROLLBACK_P_TRAN(int pair);
    bool getROWS_P_SORT(int pair);
    bool getDB_TIME(int pair);
    bool getDB_CPU(int pair);
    bool getWA_MB_PROCESSED(int pair);
    bool getROLLBACKS(int pair);

};
