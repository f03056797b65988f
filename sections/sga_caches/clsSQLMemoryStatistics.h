#pragma once

#include "sections/common/SectionData.h"

// "SQL Memory Statistics": four figures of STATS$SQL_STATISTICS at the pair's
// two snapshots and their change relative to the end value. A single-row class
// with one getter per figure; a figure whose divisor is 0 shows a blank.
class clsSQLMemoryStatistics : public section::SectionData {
public:
    clsSQLMemoryStatistics();
    static const section::ClassDescriptor& descriptor();

    static constexpr section::FieldDef kRecord[] = {
        {"AVG_CURSOR_SIZE_KB_BIGIN"},     {"AVG_CURSOR_SIZE_KB_END"},     {"AVG_CURSOR_SIZE_KB_DIFF"},
        {"CURSOR_TO_PARENT_RATIO_BIGIN"}, {"CURSOR_TO_PARENT_RATIO_END"}, {"CURSOR_TO_PARENT_RATIO_DIFF"},
        {"TOTAL_CURSORS_BIGIN"},          {"TOTAL_CURSORS_END"},          {"TOTAL_CURSORS_DIFF"},
        {"TOTAL_PARENTS_BIGIN"},          {"TOTAL_PARENTS_END"},          {"TOTAL_PARENTS_DIFF"},
    };

    bool getALL(int pair);
    bool getAVG_CURSOR_SIZE_KB(int pair);
    bool getCURSOR_TO_PARENT_RATIO(int pair);
    bool getTOTAL_CURSORS(int pair);
    bool getTOTAL_PARENTS(int pair);
};
