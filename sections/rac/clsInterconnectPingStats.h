#pragma once

#include "sections/common/MetricTable.h"
#include "sections/common/SectionData.h"

// "Interconnect Ping Stats": per target instance, the 500-byte and 8 KB pings
// of a pair with their total time in seconds, average time in milliseconds
// and standard deviation, from STATS$INTERCONNECT_PINGS; a target without a
// begin row counts from 0. Oracle 11 RAC.
class clsInterconnectPingStats : public section::SectionData {
public:
    clsInterconnectPingStats();
    static const section::ClassDescriptor& descriptor();

    // The grid's columns, the key first; the record is their fields.
    static constexpr section::Column kColumns[] = {
        {"TARGET INSTANCE", "TARGET_INSTANCE"},
        {"[500B]PING COUNT", "CNT500B"},
        {"[500B]TIME(S)", "WAIT500B"},
        {"[500B]AVG TIME(MS)", "AV500B"},
        {"[500B]STD DEV", "SD500B"},
        {"[8KB]PING COUNT", "CNT8K"},
        {"[8KB]TIME(S)", "WAIT8K"},
        {"[8KB]AVG TIME(MS)", "AV8K"},
        {"[8KB]STD DEV", "SD8K"},
    };
    static constexpr auto kRecord = section::recordOf(kColumns);

    // B5 is the target instance's number (empty for the interval grid).
    bool getINTERCONNECT_PING_STATS_ALL(int pair);
    bool getINTERCONNECT_PING_STATS_COL(int pair);
};
