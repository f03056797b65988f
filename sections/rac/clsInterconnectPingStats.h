#pragma once

#include <string>

#include "sections/common/SectionData.h"

// "Interconnect Ping Stats": per target instance, the 500-byte and 8 KB pings
// of a pair with their total time in seconds, average time in milliseconds
// and standard deviation, from STATS$INTERCONNECT_PINGS; a target without a
// begin row counts from 0. Oracle 11 RAC.
class clsInterconnectPingStats : public section::SectionData {
public:
    clsInterconnectPingStats();
    static const section::ClassDescriptor& descriptor();

    static constexpr section::FieldDef kRecord[] = {
        {"TARGET_INSTANCE"}, {"CNT500B"}, {"WAIT500B"}, {"AV500B"}, {"SD500B"},
        {"CNT8K"},           {"WAIT8K"},  {"AV8K"},     {"SD8K"},
    };

    // B5 is the target instance's number (empty for the interval grid).
    bool setBAIND_VALUE(const std::string& b1, const std::string& b2, const std::string& b3, const std::string& b4,
                        const std::string& key)
    {
        return bind({b1, b2, b3, b4, key});
    }
    bool getINTERCONNECT_PING_STATS_ALL(int pair);
    bool getINTERCONNECT_PING_STATS_COL(int pair);
};
