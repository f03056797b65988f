#pragma once

#include "sections/common/MetricTable.h"
#include "sections/common/SectionData.h"

// "Enqueue Activity": every enqueue type waited for during a pair, with its
// requests, gets, waits and wait times, differences between the two
// snapshots (a type new at the end snapshot counts from 0). On 10 and 11 one
// row per type and request reason of STATS$ENQUEUE_STATISTICS, named from the
// instance's v$lock_type; on 9 one row per type of STATS$ENQUEUE_STAT.
//
// Its failure messages name the class "clsEnqueueActivity". For a version
// other than 9, 10 and 11 the getters fail through their failure path.
class clsEnqueueactivity : public section::SectionData {
public:
    clsEnqueueactivity();
    static const section::ClassDescriptor& descriptor();

    // The grid's columns on 10 and 11, the key first; the record is their
    // fields.
    static constexpr section::Column kColumns[] = {
        {"ENQUEUE TYPE (REQUEST REASON)", "ENQUEUE_TYPE"},
        {"REQUESTS", "REQUESTS"},
        {"SUCCESS GETS", "SUCC_GETS"},
        {"FAILED GETS", "FAILED_GETS"},
        {"WAITS", "WAITS"},
        {"WAIT TIME(S)", "WT_TIME_SEC"},
        {"AVG WAIT TIME(MS)", "AV_WT_TIME_MS"},
    };
    static constexpr auto kRecord = section::recordOf(kColumns);

    // B5: the enqueue type text of the keyed statement ("" for the interval grid).
    bool getENQUEUE_ACTIVITY_ALL(int pair);
    bool getENQUEUE_ACTIVITY_COL(int pair);
};
