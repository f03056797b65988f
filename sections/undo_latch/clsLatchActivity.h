#pragma once

#include "sections/common/MetricTable.h"
#include "sections/common/SectionData.h"

// "Latch Activity": every latch requested during a pair, with its requests,
// miss rates, sleeps per miss and wait time, all differences of STATS$LATCH
// between the two snapshots. The same statements on 9, 10 and 11.
class clsLatchActivity : public section::SectionData {
public:
    clsLatchActivity();
    static const section::ClassDescriptor& descriptor();

    // The grid's columns, the key first; the record is their fields.
    static constexpr section::Column kColumns[] = {
        {"LATCH", "LATCH"},
        {"GET REQUESTS", "GET_REQUESTS"},
        {"PCT GET MISS", "PCT_GET_MISS"},
        {"AVG SLPS MISS", "AVG_SLPS_MISS"},
        {"WAIT TIME(S)", "WAIT_TIME_SEC"},
        {"NOWAIT REQUESTS", "NOWAIT_REQUESTS"},
        {"PCT NOWAIT MISS", "PCT_NOWAIT_MISS"},
    };
    static constexpr auto kRecord = section::recordOf(kColumns);

    bool getLATCH_ACTIVITY_ALL(int pair);
    bool getLATCH_ACTIVITY_COL(int pair);
};
