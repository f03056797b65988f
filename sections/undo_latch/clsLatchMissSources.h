#pragma once

#include "sections/common/MetricTable.h"
#include "sections/common/SectionData.h"

// "Latch Miss Sources": for every latch and code location whose sleeps grew
// during a pair, the growth of its no-wait misses, sleeps and waiter sleeps
// in STATS$LATCH_MISSES_SUMMARY; a location new at the end snapshot counts
// from 0. The same statements on 9, 10 and 11.
//
// The keyed statement finds one row by the latch name and the location
// together, so a series follows the location that was double-clicked.
class clsLatchMissSources : public section::SectionData {
public:
    clsLatchMissSources();
    static const section::ClassDescriptor& descriptor();

    // The grid's columns, the key first; the record is their fields.
    static constexpr section::Column kColumns[] = {
        {"LATCH NAME", "LATCH_NAME"},
        {"WHERE", "WHERE_FROM"},
        {"NOWAIT MISSES", "NOWAIT_MISSES"},
        {"SLEEPS", "SLEEPS"},
        {"WAITER SLEEPS", "WAITER_SLEEPS"},
    };
    static constexpr auto kRecord = section::recordOf(kColumns);

    // B5: the latch name, B6: the location of the keyed statement (both ""
    // for the interval grid).
    bool getLATCH_MISS_SOURCES_ALL(int pair);
    bool getLATCH_MISS_SOURCES_COL(int pair);
};
