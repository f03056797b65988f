#pragma once

#include "sections/common/SectionData.h"

// "Rollback Segment Stats": every rollback segment present at both snapshots
// of a pair, with the growth of its gets, waits (as a percentage of the gets),
// undo bytes written, wraps, shrinks and extends in STATS$ROLLSTAT. The same
// statements on 9, 10 and 11.
class clsRollbackSegmentStats : public section::SectionData {
public:
    clsRollbackSegmentStats();
    static const section::ClassDescriptor& descriptor();

    static constexpr section::FieldDef kRecord[] = {
        {"USN"}, {"GETS"}, {"WAITS"}, {"WRITES"}, {"WRAPS"}, {"SHRINKS"}, {"EXTENDS"},
    };

    // B5: the segment number of the keyed statement ("0" for the interval grid).
    bool getROLLBACK_SEGMENT_STATS_ALL(int pair);
    bool getROLLBACK_SEGMENT_STATS_COL(int pair);
};
