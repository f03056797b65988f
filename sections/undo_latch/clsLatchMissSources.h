#pragma once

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

    static constexpr section::FieldDef kRecord[] = {
        {"LATCH_NAME"}, {"WHERE_FROM"}, {"NOWAIT_MISSES"}, {"SLEEPS"}, {"WAITER_SLEEPS"},
    };

    // B5: the latch name, B6: the location of the keyed statement (both ""
    // for the interval grid).
    bool getLATCH_MISS_SOURCES_ALL(int pair);
    bool getLATCH_MISS_SOURCES_COL(int pair);
};
