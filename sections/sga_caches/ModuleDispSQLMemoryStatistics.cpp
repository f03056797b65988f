#include "ModuleDispSQLMemoryStatistics.h"

#include "clsSQLMemoryStatistics.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispSQLMemoryStatistics {
namespace {

using C = clsSQLMemoryStatistics;
constexpr section::FieldNames F{C::kRecord};

constexpr std::string_view kHeaders[] = {"NO", "NAME", "BEGIN", "END", "% DIFF"};
constexpr section::LabelledRow kRows[] = {
    {"Avg Cursor Size (KB):",
     {F("AVG_CURSOR_SIZE_KB_BIGIN"), F("AVG_CURSOR_SIZE_KB_END"), F("AVG_CURSOR_SIZE_KB_DIFF")},
     {section::getter<&C::getAVG_CURSOR_SIZE_KB>}},
    {"Cursor to Parent ratio:",
     {F("CURSOR_TO_PARENT_RATIO_BIGIN"), F("CURSOR_TO_PARENT_RATIO_END"), F("CURSOR_TO_PARENT_RATIO_DIFF")},
     {section::getter<&C::getCURSOR_TO_PARENT_RATIO>}},
    {"Total Cursors:",
     {F("TOTAL_CURSORS_BIGIN"), F("TOTAL_CURSORS_END"), F("TOTAL_CURSORS_DIFF")},
     {section::getter<&C::getTOTAL_CURSORS>}},
    {"Total Parents:",
     {F("TOTAL_PARENTS_BIGIN"), F("TOTAL_PARENTS_END"), F("TOTAL_PARENTS_DIFF")},
     {section::getter<&C::getTOTAL_PARENTS>}},
};
constexpr section::IntervalLayout kLayout{kHeaders, kRows};
constexpr auto kLayouts = section::ByVersion<const section::IntervalLayout*>::all(&kLayout);

} // namespace

const section::SectionEntry kSection{section::Availability::V10_11, false, {&C::descriptor()},
                                     section::intervalGrid(&C::getALL, kLayouts), section::rowMap<C>(kLayouts)};

} // namespace ModuleDispSQLMemoryStatistics
