#pragma once

#include "sections/common/SectionData.h"

// "Rollback Segment Storage": the size, average active size, optimal size
// and high-water size of every rollback segment as the end snapshot of a pair
// recorded them, for the segments present at both snapshots (STATS$ROLLSTAT).
// The same statements on 9, 10 and 11.
class clsRollbackSegmentStorage : public section::SectionData {
public:
    clsRollbackSegmentStorage();
    static const section::ClassDescriptor& descriptor();

    static constexpr section::FieldDef kRecord[] = {
        {"USN"}, {"RSSIZE"}, {"ACTIVE"}, {"OPTSIZE"}, {"HWMSIZE"},
    };

    // B5: the segment number of the keyed statement ("0" for the interval grid).
    bool getROLLBACK_SEGMENT_STORAGE_ALL(int pair);
    bool getROLLBACK_SEGMENT_STORAGE_COL(int pair);
};
