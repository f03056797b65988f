#pragma once

#include "sections/common/MetricTable.h"
#include "sections/common/SectionData.h"

// "Mutex Sleep": every mutex type and location whose sleeps grew during a
// pair, with its sleeps and wait time, differences of STATS$MUTEX_SLEEP; a
// pair new at the end snapshot counts from 0. Oracle 10 and 11.
//
// The keyed statement finds one row by its type and its location together
// (the pair is unique in an interval), so a series shows the row that was
// double-clicked and no other location or type.
class clsMutexSleep : public section::SectionData {
public:
    clsMutexSleep();
    static const section::ClassDescriptor& descriptor();

    // The grid's columns, the key first; the record is their fields.
    static constexpr section::Column kColumns[] = {
        {"MUTEX TYPE", "MUTEX_TYPE"},
        {"LOCATION", "LOCATION"},
        {"SLEEPS", "SLEEPS"},
        {"WAIT TIME(S)", "WAIT_TIME_SEC"},
    };
    static constexpr auto kRecord = section::recordOf(kColumns);

    // B5: the mutex type, B6: the location (both "" for the interval grid).
    bool getMUTEX_SLEEP_ALL(int pair);
    bool getMUTEX_SLEEP_COL(int pair);
};
