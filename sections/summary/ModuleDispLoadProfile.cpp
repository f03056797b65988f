#include "ModuleDispLoadProfile.h"

#include "clsLoadProfile.h"
#include "sections/common/GridRecipes.h"

namespace ModuleDispLoadProfile {
namespace {

using section::kEmpty;
using section::LabelledRow;

consteval int F(std::string_view name) { return section::fieldIndex(clsLoadProfile::kRecord, name); }

constexpr std::string_view kHeaders9and10[] = {"NO", "NAME", "PER SECOND", "PER TRANSACTION", "OTHER VALUE"};
constexpr LabelledRow kRows9and10[] = {
    {"Redo size:", {F("REDO_SIZE_S"), F("REDO_SIZE_T")}},
    {"Logical reads:", {F("LOGICAL_READS_S"), F("LOGICAL_READS_T")}},
    {"Block changes:", {F("DB_BLOCK_CHANGES_S"), F("DB_BLOCK_CHANGES_T")}},
    {"Physical reads:", {F("PHYSICAL_READS_S"), F("PHYSICAL_READS_T")}},
    {"Physical writes:", {F("PHYSICAL_WRITES_S"), F("PHYSICAL_WRITES_T")}},
    {"User calls:", {F("USER_CALLS_S"), F("USER_CALLS_T")}},
    {"Parses:", {F("PARSE_S"), F("PARSE_T")}},
    {"Hard parses:", {F("PARSE_HARD_S"), F("PARSE_HARD_T")}},
    {"Sorts:", {F("SORTS_S"), F("SORTS_T")}},
    {"Logons:", {F("LOGONS_S"), F("LOGONS_T")}},
    {"Executes:", {F("EXECUTES_S"), F("EXECUTES_T")}},
    {"Transactions:", {F("TRANSACTIONS_S")}},
    {"% Blocks changed per Read:", {kEmpty, kEmpty, F("BLOCKS_CHANGED_P_READ")}},
    {"Rollback per transaction %:", {kEmpty, kEmpty, F("ROLLBACK_P_TRAN")}},
    {"Recursive Call %:", {kEmpty, kEmpty, F("RECURSIVE_CALL")}},
    {"Rows per Sort:", {kEmpty, kEmpty, F("ROWS_P_SORT")}},
};
constexpr section::IntervalLayout kLayout9and10{kHeaders9and10, kRows9and10};

constexpr std::string_view kHeaders11[] = {"NO", "NAME", "PER SECOND", "PER TRANSACTION", "PER EXEC", "PER CALL"};
constexpr LabelledRow kRows11[] = {
    {"DB time(s):", {F("DB_TIME_S"), F("DB_TIME_T"), F("DB_TIME_E"), F("DB_TIME_C")}},
    {"DB CPU(s):", {F("DB_CPU_S"), F("DB_CPU_T"), F("DB_CPU_E"), F("DB_CPU_C")}},
    {"Redo size:", {F("REDO_SIZE_S"), F("REDO_SIZE_T")}},
    {"Logical reads:", {F("LOGICAL_READS_S"), F("LOGICAL_READS_T")}},
    {"Block changes:", {F("DB_BLOCK_CHANGES_S"), F("DB_BLOCK_CHANGES_T")}},
    {"Physical reads:", {F("PHYSICAL_READS_S"), F("PHYSICAL_READS_T")}},
    {"Physical writes:", {F("PHYSICAL_WRITES_S"), F("PHYSICAL_WRITES_T")}},
    {"User calls:", {F("USER_CALLS_S"), F("USER_CALLS_T")}},
    {"Parses:", {F("PARSE_S"), F("PARSE_T")}},
    {"Hard parses:", {F("PARSE_HARD_S"), F("PARSE_HARD_T")}},
    {"W/A MB processed:", {F("WA_MB_PROCESSED_S"), F("WA_MB_PROCESSED_T")}},
    {"Logons:", {F("LOGONS_S"), F("LOGONS_T")}},
    {"Executes:", {F("EXECUTES_S"), F("EXECUTES_T")}},
    {"Rollbacks:", {F("ROLLBACK_S"), F("ROLLBACK_T")}},
    {"Transactions:", {F("TRANSACTIONS_S")}},
};
constexpr section::IntervalLayout kLayout11{kHeaders11, kRows11};

const section::IntervalLayout* layoutFor(const std::string& version)
{
    if (version == "10" || version == "9")
        return &kLayout9and10;
    if (version == "11")
        return &kLayout11;
    return nullptr;
}

} // namespace

void gDispLoadProfile_Grid(const std::string& version)
{
    section::showIntervalGrid(version, &clsLoadProfile::getALL, layoutFor(version));
}

// Each series shows one row of the grid under its label; the rows that both
// layouts have are taken from the 9/10 layout (their value columns agree).
void gDispLoadProfile_TimeSeries_REDO_SIZE(const std::string& version)
{
    section::showRowSeries(version, &clsLoadProfile::getREDO_SIZE, kLayout9and10, section::rowOf(kLayout9and10, "Redo size:"));
}

void gDispLoadProfile_TimeSeries_LOGICAL_READS(const std::string& version)
{
    section::showRowSeries(version, &clsLoadProfile::getLOGICAL_READS, kLayout9and10, section::rowOf(kLayout9and10, "Logical reads:"));
}

void gDispLoadProfile_TimeSeries_DB_BLOCK_CHANGES(const std::string& version)
{
    section::showRowSeries(version, &clsLoadProfile::getDB_BLOCK_CHANGES, kLayout9and10, section::rowOf(kLayout9and10, "Block changes:"));
}

void gDispLoadProfile_TimeSeries_PHYSICAL_READS(const std::string& version)
{
    section::showRowSeries(version, &clsLoadProfile::getPHYSICAL_READS, kLayout9and10, section::rowOf(kLayout9and10, "Physical reads:"));
}

void gDispLoadProfile_TimeSeries_PHYSICAL_WRITES(const std::string& version)
{
    section::showRowSeries(version, &clsLoadProfile::getPHYSICAL_WRITES, kLayout9and10, section::rowOf(kLayout9and10, "Physical writes:"));
}

void gDispLoadProfile_TimeSeries_USER_CALLS(const std::string& version)
{
    section::showRowSeries(version, &clsLoadProfile::getUSER_CALLS, kLayout9and10, section::rowOf(kLayout9and10, "User calls:"));
}

void gDispLoadProfile_TimeSeries_PARSE(const std::string& version)
{
    section::showRowSeries(version, &clsLoadProfile::getPARSE, kLayout9and10, section::rowOf(kLayout9and10, "Parses:"));
}

void gDispLoadProfile_TimeSeries_PARSE_HARD(const std::string& version)
{
    section::showRowSeries(version, &clsLoadProfile::getPARSE_HARD, kLayout9and10, section::rowOf(kLayout9and10, "Hard parses:"));
}

void gDispLoadProfile_TimeSeries_SORTS(const std::string& version)
{
    section::showRowSeries(version, &clsLoadProfile::getSORTS, kLayout9and10, section::rowOf(kLayout9and10, "Sorts:"));
}

void gDispLoadProfile_TimeSeries_LOGONS(const std::string& version)
{
    section::showRowSeries(version, &clsLoadProfile::getLOGONS, kLayout9and10, section::rowOf(kLayout9and10, "Logons:"));
}

void gDispLoadProfile_TimeSeries_EXECUTES(const std::string& version)
{
    section::showRowSeries(version, &clsLoadProfile::getEXECUTES, kLayout9and10, section::rowOf(kLayout9and10, "Executes:"));
}

void gDispLoadProfile_TimeSeries_TRANSACTIONS(const std::string& version)
{
    section::showRowSeries(version, &clsLoadProfile::getTRANSACTIONS, kLayout9and10, section::rowOf(kLayout9and10, "Transactions:"));
}

void gDispLoadProfile_TimeSeries_BLOCKS_CHANGED_P_READ(const std::string& version)
{
    section::showRowSeries(version, &clsLoadProfile::getBLOCKS_CHANGED_P_READ, kLayout9and10, section::rowOf(kLayout9and10, "% Blocks changed per Read:"));
}

void gDispLoadProfile_TimeSeries_ROLLBACK_P_TRAN(const std::string& version)
{
    section::showRowSeries(version, &clsLoadProfile::getROLLBACK_P_TRAN, kLayout9and10, section::rowOf(kLayout9and10, "Rollback per transaction %:"));
}

void gDispLoadProfile_TimeSeries_RECURSIVE_CALL(const std::string& version)
{
    section::showRowSeries(version, &clsLoadProfile::getRECURSIVE_CALL, kLayout9and10, section::rowOf(kLayout9and10, "Recursive Call %:"));
}

void gDispLoadProfile_TimeSeries_ROWS_P_SORT(const std::string& version)
{
    section::showRowSeries(version, &clsLoadProfile::getROWS_P_SORT, kLayout9and10, section::rowOf(kLayout9and10, "Rows per Sort:"));
}

void gDispLoadProfile_TimeSeries_DB_TIME(const std::string& version)
{
    section::showRowSeries(version, &clsLoadProfile::getDB_TIME, kLayout11, section::rowOf(kLayout11, "DB time(s):"));
}

void gDispLoadProfile_TimeSeries_DB_CPU(const std::string& version)
{
    section::showRowSeries(version, &clsLoadProfile::getDB_CPU, kLayout11, section::rowOf(kLayout11, "DB CPU(s):"));
}

void gDispLoadProfile_TimeSeries_WA_MB_PROCESSED(const std::string& version)
{
    section::showRowSeries(version, &clsLoadProfile::getWA_MB_PROCESSED, kLayout11, section::rowOf(kLayout11, "W/A MB processed:"));
}

void gDispLoadProfile_TimeSeries_ROLLBACKS(const std::string& version)
{
    section::showRowSeries(version, &clsLoadProfile::getROLLBACKS, kLayout11, section::rowOf(kLayout11, "Rollbacks:"));
}

} // namespace ModuleDispLoadProfile
