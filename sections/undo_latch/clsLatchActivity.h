#pragma once

#include <string>

#include "sections/common/SectionData.h"

// "Latch Activity": every latch requested during a pair, with its requests,
// miss rates, sleeps per miss and wait time, all differences of STATS$LATCH
// between the two snapshots. The same statements on 9, 10 and 11.
class clsLatchActivity : public section::SectionData {
public:
    clsLatchActivity();
    static const section::ClassDescriptor& descriptor();

    static constexpr section::FieldDef kRecord[] = {
        {"LATCH"}, {"GET_REQUESTS"}, {"PCT_GET_MISS"}, {"AVG_SLPS_MISS"},
        {"WAIT_TIME_SEC"}, {"NOWAIT_REQUESTS"}, {"PCT_NOWAIT_MISS"},
    };

    // B5: the latch name of the keyed statement ("" for the interval grid).
    bool setBAIND_VALUE(const std::string& b1, const std::string& b2, const std::string& b3, const std::string& b4,
                        const std::string& b5)
    {
        return bind({b1, b2, b3, b4, b5});
    }
    bool getLATCH_ACTIVITY_ALL(int pair);
    bool getLATCH_ACTIVITY_COL(int pair);
};
