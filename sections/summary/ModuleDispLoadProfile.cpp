#include "ModuleDispLoadProfile.h"

#include "clsLoadProfile.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispLoadProfile {
namespace {

using section::getter;
using section::kEmpty;
using section::LabelledRow;
using C = clsLoadProfile;

constexpr section::FieldNames F{C::kRecord};

// Each row names the getter of its series; the series shows the row's own
// cells under their grid headers.
constexpr std::string_view kHeaders9and10[] = {"NO", "NAME", "PER SECOND", "PER TRANSACTION", "OTHER VALUE"};
constexpr LabelledRow kRows9and10[] = {
    {"Redo size:", {F("REDO_SIZE_S"), F("REDO_SIZE_T")}, {getter<&C::getREDO_SIZE>}},
    {"Logical reads:", {F("LOGICAL_READS_S"), F("LOGICAL_READS_T")}, {getter<&C::getLOGICAL_READS>}},
    {"Block changes:", {F("DB_BLOCK_CHANGES_S"), F("DB_BLOCK_CHANGES_T")}, {getter<&C::getDB_BLOCK_CHANGES>}},
    {"Physical reads:", {F("PHYSICAL_READS_S"), F("PHYSICAL_READS_T")}, {getter<&C::getPHYSICAL_READS>}},
    {"Physical writes:", {F("PHYSICAL_WRITES_S"), F("PHYSICAL_WRITES_T")}, {getter<&C::getPHYSICAL_WRITES>}},
    {"User calls:", {F("USER_CALLS_S"), F("USER_CALLS_T")}, {getter<&C::getUSER_CALLS>}},
    {"Parses:", {F("PARSE_S"), F("PARSE_T")}, {getter<&C::getPARSE>}},
    {"Hard parses:", {F("PARSE_HARD_S"), F("PARSE_HARD_T")}, {getter<&C::getPARSE_HARD>}},
    {"Sorts:", {F("SORTS_S"), F("SORTS_T")}, {getter<&C::getSORTS>}},
    {"Logons:", {F("LOGONS_S"), F("LOGONS_T")}, {getter<&C::getLOGONS>}},
    {"Executes:", {F("EXECUTES_S"), F("EXECUTES_T")}, {getter<&C::getEXECUTES>}},
    {"Transactions:", {F("TRANSACTIONS_S")}, {getter<&C::getTRANSACTIONS>}},
    {"% Blocks changed per Read:", {kEmpty, kEmpty, F("BLOCKS_CHANGED_P_READ")}, {getter<&C::getBLOCKS_CHANGED_P_READ>}},
    {"Rollback per transaction %:", {kEmpty, kEmpty, F("ROLLBACK_P_TRAN")}, {getter<&C::getROLLBACK_P_TRAN>}},
    {"Recursive Call %:", {kEmpty, kEmpty, F("RECURSIVE_CALL")}, {getter<&C::getRECURSIVE_CALL>}},
    {"Rows per Sort:", {kEmpty, kEmpty, F("ROWS_P_SORT")}, {getter<&C::getROWS_P_SORT>}},
};
constexpr section::IntervalLayout kLayout9and10{kHeaders9and10, kRows9and10};

constexpr std::string_view kHeaders11[] = {"NO", "NAME", "PER SECOND", "PER TRANSACTION", "PER EXEC", "PER CALL"};
constexpr LabelledRow kRows11[] = {
    {"DB time(s):", {F("DB_TIME_S"), F("DB_TIME_T"), F("DB_TIME_E"), F("DB_TIME_C")}, {getter<&C::getDB_TIME>}},
    {"DB CPU(s):", {F("DB_CPU_S"), F("DB_CPU_T"), F("DB_CPU_E"), F("DB_CPU_C")}, {getter<&C::getDB_CPU>}},
    {"Redo size:", {F("REDO_SIZE_S"), F("REDO_SIZE_T")}, {getter<&C::getREDO_SIZE>}},
    {"Logical reads:", {F("LOGICAL_READS_S"), F("LOGICAL_READS_T")}, {getter<&C::getLOGICAL_READS>}},
    {"Block changes:", {F("DB_BLOCK_CHANGES_S"), F("DB_BLOCK_CHANGES_T")}, {getter<&C::getDB_BLOCK_CHANGES>}},
    {"Physical reads:", {F("PHYSICAL_READS_S"), F("PHYSICAL_READS_T")}, {getter<&C::getPHYSICAL_READS>}},
    {"Physical writes:", {F("PHYSICAL_WRITES_S"), F("PHYSICAL_WRITES_T")}, {getter<&C::getPHYSICAL_WRITES>}},
    {"User calls:", {F("USER_CALLS_S"), F("USER_CALLS_T")}, {getter<&C::getUSER_CALLS>}},
    {"Parses:", {F("PARSE_S"), F("PARSE_T")}, {getter<&C::getPARSE>}},
    {"Hard parses:", {F("PARSE_HARD_S"), F("PARSE_HARD_T")}, {getter<&C::getPARSE_HARD>}},
    {"W/A MB processed:", {F("WA_MB_PROCESSED_S"), F("WA_MB_PROCESSED_T")}, {getter<&C::getWA_MB_PROCESSED>}},
    {"Logons:", {F("LOGONS_S"), F("LOGONS_T")}, {getter<&C::getLOGONS>}},
    {"Executes:", {F("EXECUTES_S"), F("EXECUTES_T")}, {getter<&C::getEXECUTES>}},
    {"Rollbacks:", {F("ROLLBACK_S"), F("ROLLBACK_T")}, {getter<&C::getROLLBACKS>}},
    {"Transactions:", {F("TRANSACTIONS_S")}, {getter<&C::getTRANSACTIONS>}},
};
constexpr section::IntervalLayout kLayout11{kHeaders11, kRows11};

constexpr section::ByVersion<const section::IntervalLayout*> kLayouts{&kLayout9and10, &kLayout9and10, &kLayout11};

} // namespace

const section::SectionEntry kSection{
    section::Availability::All, false, {&C::descriptor()},
    section::intervalGrid(&C::getALL, kLayouts),
    section::rowMap<C>(kLayouts),
};

} // namespace ModuleDispLoadProfile
