#pragma once

#include <string>

#include "sections/common/SectionData.h"

// "Latch Sleep Breakdown": every latch that slept during a pair, with the
// growth of its gets, misses, sleeps and spin gets in STATS$LATCH. The same
// statements on 9, 10 and 11.
class clsLatchSleepBreakdown : public section::SectionData {
public:
    clsLatchSleepBreakdown();
    static const section::ClassDescriptor& descriptor();

    static constexpr section::FieldDef kRecord[] = {
        {"LATCH_NAME"}, {"GET_REQUESTS"}, {"MISSES"}, {"SLEEPS"}, {"SPIN_GETS"},
    };

    // B5: the latch name of the keyed statement ("" for the interval grid).
    bool setBAIND_VALUE(const std::string& b1, const std::string& b2, const std::string& b3, const std::string& b4,
                        const std::string& b5)
    {
        return bind({b1, b2, b3, b4, b5});
    }
    bool getLATCH_SLEEP_BREAKDOWN_ALL(int pair);
    bool getLATCH_SLEEP_BREAKDOWN_COL(int pair);
};
