#include "ModuleDispInstanceEfficiency.h"

#include "clsInstanceEfficiency.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispInstanceEfficiency {
namespace {

using section::getter;
using section::kEmpty;
using C = clsInstanceEfficiency;

constexpr section::FieldNames F{C::kRecord};

constexpr std::string_view kHeaders[] = {"NO", "NAME", "START", "END", "OTHER VALUE"};
// Row 4: In-memory Sort on "9" and "10", Optimal W/A Exec on "11".
constexpr section::LabelledRow kRows9and10[] = {
    {"Buffer Nowait %:", {kEmpty, kEmpty, F("BUFFER_NOWAIT")}, {getter<&C::getBUFFER_NOWAIT>}},
    {"Redo NoWait %:", {kEmpty, kEmpty, F("REDO_NOWAIT")}, {getter<&C::getREDO_NOWAIT>}},
    {"Buffer  Hit   %:", {kEmpty, kEmpty, F("BUFFER_HIT")}, {getter<&C::getBUFFER_HIT>}},
    {"In-memory Sort %:", {kEmpty, kEmpty, F("IN_MEMORY_SORT")}, {getter<&C::getIN_MEMORY_SORT>}},
    {"Library Hit   %:", {kEmpty, kEmpty, F("LIBRARY_HIT")}, {getter<&C::getLIBRARY_HIT>}},
    {"Soft Parse %:", {kEmpty, kEmpty, F("SOFT_PARSE")}, {getter<&C::getSOFT_PARSE>}},
    {"Execute to Parse %:", {kEmpty, kEmpty, F("EXECUTE_TO_PARSE")}, {getter<&C::getEXECUTE_TO_PARSE>}},
    {"Latch Hit %:", {kEmpty, kEmpty, F("LATCH_HIT")}, {getter<&C::getLATCH_HIT>}},
    {"Parse CPU to Parse Elapsd %:", {kEmpty, kEmpty, F("PARSE_CPU_TO_PARSE_ELAPSD")}, {getter<&C::getPARSE_CPU_TO_PARSE_ELAPSD>}},
    {"% Non-Parse CPU:", {kEmpty, kEmpty, F("NON_PARSE_CPU")}, {getter<&C::getNON_PARSE_CPU>}},
    {"Memory Usage %:", {F("MEMORY_USAGE_START"), F("MEMORY_USAGE_END")}, {getter<&C::getMEMORY_USAGE>}},
    {"% SQL with executions>1:", {F("SQL_WITH_EXECUTIONS_START"), F("SQL_WITH_EXECUTIONS_END")}, {getter<&C::getSQL_WITH_EXECUTIONS>}},
    {"% Memory for SQL w/exec>1:", {F("MEMORY_FOR_SQL_WEXEC_START"), F("MEMORY_FOR_SQL_WEXEC_END")}, {getter<&C::getMEMORY_FOR_SQL_WEXEC>}},
};
constexpr section::LabelledRow kRows11[] = {
    {"Buffer Nowait %:", {kEmpty, kEmpty, F("BUFFER_NOWAIT")}, {getter<&C::getBUFFER_NOWAIT>}},
    {"Redo NoWait %:", {kEmpty, kEmpty, F("REDO_NOWAIT")}, {getter<&C::getREDO_NOWAIT>}},
    {"Buffer  Hit   %:", {kEmpty, kEmpty, F("BUFFER_HIT")}, {getter<&C::getBUFFER_HIT>}},
    {"Optimal W/A Exec %:", {kEmpty, kEmpty, F("OPTIMAL_WA_EXEC")}, {getter<&C::getOPTIMAL_WA_EXEC>}},
    {"Library Hit   %:", {kEmpty, kEmpty, F("LIBRARY_HIT")}, {getter<&C::getLIBRARY_HIT>}},
    {"Soft Parse %:", {kEmpty, kEmpty, F("SOFT_PARSE")}, {getter<&C::getSOFT_PARSE>}},
    {"Execute to Parse %:", {kEmpty, kEmpty, F("EXECUTE_TO_PARSE")}, {getter<&C::getEXECUTE_TO_PARSE>}},
    {"Latch Hit %:", {kEmpty, kEmpty, F("LATCH_HIT")}, {getter<&C::getLATCH_HIT>}},
    {"Parse CPU to Parse Elapsd %:", {kEmpty, kEmpty, F("PARSE_CPU_TO_PARSE_ELAPSD")}, {getter<&C::getPARSE_CPU_TO_PARSE_ELAPSD>}},
    {"% Non-Parse CPU:", {kEmpty, kEmpty, F("NON_PARSE_CPU")}, {getter<&C::getNON_PARSE_CPU>}},
    {"Memory Usage %:", {F("MEMORY_USAGE_START"), F("MEMORY_USAGE_END")}, {getter<&C::getMEMORY_USAGE>}},
    {"% SQL with executions>1:", {F("SQL_WITH_EXECUTIONS_START"), F("SQL_WITH_EXECUTIONS_END")}, {getter<&C::getSQL_WITH_EXECUTIONS>}},
    {"% Memory for SQL w/exec>1:", {F("MEMORY_FOR_SQL_WEXEC_START"), F("MEMORY_FOR_SQL_WEXEC_END")}, {getter<&C::getMEMORY_FOR_SQL_WEXEC>}},
};
constexpr section::IntervalLayout kLayout9and10{kHeaders, kRows9and10};
constexpr section::IntervalLayout kLayout11{kHeaders, kRows11};
constexpr section::ByVersion<const section::IntervalLayout*> kLayouts{&kLayout9and10, &kLayout9and10, &kLayout11};

} // namespace

const section::SectionEntry kSection{
    section::Availability::All, false, {&C::descriptor()},
    section::intervalGrid(&C::getALL, kLayouts),
    section::rowMap<C>(kLayouts),
};

} // namespace ModuleDispInstanceEfficiency
