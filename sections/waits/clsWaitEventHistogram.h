#pragma once

#include "sections/common/MetricTable.h"
#include "sections/common/SectionData.h"

// "Wait Event Histogram": for every event that waited over the interval, its
// waits in a compact form and the share of them in each wait-time bucket.
class clsWaitEventHistogram : public section::SectionData {
public:
    clsWaitEventHistogram();
    // The grid's columns, the key first; the record is their fields.
    static constexpr section::Column kColumns[] = {
        {"EVENT", "EVENT_NAME"},
        {"TOTAL WAITS", "TOTAL_WAITS"},
        {"<1ms", "COL01MS"},
        {"<2ms", "COL02MS"},
        {"<4ms", "COL04MS"},
        {"<8ms", "COL08MS"},
        {"<16ms", "COL16MS"},
        {"<32ms", "COL32MS"},
        {"<=1s", "COL01S"},
        {">1s", "COL01SOVER"},
    };
    static constexpr auto kRecord = section::recordOf(kColumns);
    static const section::ClassDescriptor& descriptor();

    // ENAME: the event of the series ("" for the interval grid).
    bool getWAIT_EVENT_HISTOGRAM(int pair);
    bool getT_WAIT_EVENT_HISTOGRAM(int pair);
};
