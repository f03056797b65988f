#pragma once

#include "sections/common/MetricTable.h"
#include "sections/common/SectionData.h"

// "Time Model System Stats": every time-model statistic that grew over the
// pair, in seconds and as a share of DB time (none for DB time and the two
// background statistics). A row-set class: the getters append the rows.
class clsTimeModelSystemStats : public section::SectionData {
public:
    clsTimeModelSystemStats();
    // The grid's columns, the key first; the record is their fields.
    static constexpr section::Column kColumns[] = {
        {"STATISTIC", "STATISTIC"},
        {"TIME (S)", "TIME_VALUE"},
        {"% OF DB TIME", "PER_DBTIME_VALUE"},
    };
    static constexpr auto kRecord = section::recordOf(kColumns);
    static const section::ClassDescriptor& descriptor();

    // B5: the statistic of the series ("" for the interval grid).
    bool getTIME_MODEL_SYSTEM_STATS_ALL(int pair);
    bool getTIME_MODEL_SYSTEM_STATS_COL(int pair);
};
