#pragma once

#include "sections/common/MetricTable.h"
#include "sections/common/SectionData.h"

// "Latch Sleep Breakdown": every latch that slept during a pair, with the
// growth of its gets, misses, sleeps and spin gets in STATS$LATCH. The same
// statements on 9, 10 and 11.
class clsLatchSleepBreakdown : public section::SectionData {
public:
    clsLatchSleepBreakdown();
    static const section::ClassDescriptor& descriptor();

    // The grid's columns, the key first; the record is their fields.
    static constexpr section::Column kColumns[] = {
        {"LATCH NAME", "LATCH_NAME"},
        {"GET REQUESTS", "GET_REQUESTS"},
        {"MISSES", "MISSES"},
        {"SLEEPS", "SLEEPS"},
        {"SPIN GETS", "SPIN_GETS"},
    };
    static constexpr auto kRecord = section::recordOf(kColumns);

    // B5: the latch name of the keyed statement ("" for the interval grid).
    bool getLATCH_SLEEP_BREAKDOWN_ALL(int pair);
    bool getLATCH_SLEEP_BREAKDOWN_COL(int pair);
};
