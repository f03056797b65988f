#pragma once

#include "sections/common/MetricTable.h"
#include "sections/common/BindKeys.h"
#include "sections/common/SectionData.h"

// "Rollback Segment Storage": the size, average active size, optimal size
// and high-water size of every rollback segment as the end snapshot of a pair
// recorded them, for the segments present at both snapshots (STATS$ROLLSTAT).
// The same statements on 9, 10 and 11.
class clsRollbackSegmentStorage : public section::SectionData {
public:
    clsRollbackSegmentStorage();
    static const section::ClassDescriptor& descriptor();

    // The grid's columns, the key first; the record is their fields.
    static constexpr section::Column kColumns[] = {
        {"RBS NO", "USN"},
        {"SEGMENT SIZE", "RSSIZE"},
        {"AVG ACTIVE", "ACTIVE"},
        {"OPTIMAL SIZE", "OPTSIZE"},
        {"MAXIMUM SIZE", "HWMSIZE"},
    };
    static constexpr auto kRecord = section::recordOf(kColumns);

    // The key bound after B1..B4.
    struct Keys {
        [[no_unique_address]] section::NamedOnly<Keys> named = {};
        section::Key<"B5"> usn; // the segment number of the keyed statement; "0" for the interval grid
    };
    bool getROLLBACK_SEGMENT_STORAGE_ALL(int pair);
    bool getROLLBACK_SEGMENT_STORAGE_COL(int pair);
};
