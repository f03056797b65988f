#pragma once

#include "sections/common/MetricTable.h"
#include "sections/common/BindKeys.h"
#include "sections/common/SectionData.h"

// "Rollback Segment Stats": every rollback segment present at both snapshots
// of a pair, with the growth of its gets, waits (as a percentage of the gets),
// undo bytes written, wraps, shrinks and extends in STATS$ROLLSTAT. The same
// statements on 9, 10 and 11.
class clsRollbackSegmentStats : public section::SectionData {
public:
    clsRollbackSegmentStats();
    static const section::ClassDescriptor& descriptor();

    // The grid's columns, the key first; the record is their fields.
    static constexpr section::Column kColumns[] = {
        {"RBS NO", "USN"},
        {"TRANS TABLE GETS", "GETS"},
        {"PCT WAITS", "WAITS"},
        {"UNDO BYTES WRITTEN", "WRITES"},
        {"WRAPS", "WRAPS"},
        {"SHRINKS", "SHRINKS"},
        {"EXTENDS", "EXTENDS"},
    };
    static constexpr auto kRecord = section::recordOf(kColumns);

    // The key bound after B1..B4.
    struct Keys {
        [[no_unique_address]] section::NamedOnly<Keys> named = {};
        section::Key<"B5"> usn; // the segment number of the keyed statement; "0" for the interval grid
    };
    bool getROLLBACK_SEGMENT_STATS_ALL(int pair);
    bool getROLLBACK_SEGMENT_STATS_COL(int pair);
};
