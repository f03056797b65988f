#pragma once

#include "sections/common/MetricTable.h"
#include "sections/common/SectionData.h"

// "Buffer wait Statistics": the buffer classes of STATS$WAITSTAT whose wait
// count grew over the interval, with their waits, seconds and average
// milliseconds, the most wait time first.
class clsBufferwaitStatistics : public section::SectionData {
public:
    clsBufferwaitStatistics();
    // The grid's columns, the key first; the record is their fields.
    static constexpr section::Column kColumns[] = {
        {"CLASS", "CLASSNAME"},
        {"WAITS", "ICNT"},
        {"TOTAL WAIT TIME(S)", "ITIM"},
        {"AVG TIME(MS)", "IAVG"},
    };
    static constexpr auto kRecord = section::recordOf(kColumns);
    static const section::ClassDescriptor& descriptor();

    // B5: the class of the series ("" for the interval grid).
    bool getBUFFER_WAIT_STATISTICS_ALL(int pair);
    bool getBUFFER_WAIT_STATISTICS_COL(int pair);
};
