#pragma once

#include "sections/common/SectionData.h"

// "Instance Efficiency": ten ratios over the pair (on 11 the optimal
// work-area executions take the place of the in-memory sorts) and three
// percentages at the begin and at the end snapshot. A single-row class whose
// buffer and memory statements have an Oracle 9 form.
class clsInstanceEfficiency : public section::SectionData {
public:
    clsInstanceEfficiency();
    static constexpr section::FieldDef kRecord[] = {
        {"BUFFER_NOWAIT"},
        {"REDO_NOWAIT"},
        {"BUFFER_HIT"},
        {"IN_MEMORY_SORT"},
        {"LIBRARY_HIT"},
        {"SOFT_PARSE"},
        {"EXECUTE_TO_PARSE"},
        {"LATCH_HIT"},
        {"PARSE_CPU_TO_PARSE_ELAPSD"},
        {"NON_PARSE_CPU"},
        {"MEMORY_USAGE_START"},
        {"MEMORY_USAGE_END"},
        {"SQL_WITH_EXECUTIONS_START"},
        {"SQL_WITH_EXECUTIONS_END"},
        {"MEMORY_FOR_SQL_WEXEC_START"},
        {"MEMORY_FOR_SQL_WEXEC_END"},
        {"OPTIMAL_WA_EXEC"},
    };
    static const section::ClassDescriptor& descriptor();

    // The getters of the version's grid: In-memory Sort on "9" and "10",
    // Optimal W/A Exec on "11"; any other version fails at the first getter
    // unless the pair is "DB RESTART".
    bool getALL(int pair);
    bool getBUFFER_NOWAIT(int pair);
    bool getREDO_NOWAIT(int pair);
    bool getBUFFER_HIT(int pair);
    bool getIN_MEMORY_SORT(int pair);
    bool getLIBRARY_HIT(int pair);
    bool getSOFT_PARSE(int pair);
    bool getEXECUTE_TO_PARSE(int pair);
    bool getLATCH_HIT(int pair);
    bool getPARSE_CPU_TO_PARSE_ELAPSD(int pair);
    bool getNON_PARSE_CPU(int pair);
    bool getMEMORY_USAGE(int pair);
    bool getSQL_WITH_EXECUTIONS(int pair);
    bool getMEMORY_FOR_SQL_WEXEC(int pair);
    bool getOPTIMAL_WA_EXEC(int pair);

private:
    // The Oracle 10/11 form on "10" and "11", the Oracle 9 form on "9"; on
    // any other version the getter fails as a statement would.
    bool fetchVersioned(const section::Statement& form10, const section::Statement& form9, int pair);
};
