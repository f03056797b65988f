#pragma once

#include <string>

#include "sections/common/SectionData.h"

// "Time Model System Stats": every time-model statistic that grew over the
// pair, in seconds and as a share of DB time (none for DB time and the two
// background statistics). A row-set class: the getters append the rows.
class clsTimeModelSystemStats : public section::SectionData {
public:
    clsTimeModelSystemStats();
    static constexpr section::FieldDef kRecord[] = {{"STATISTIC"}, {"TIME_VALUE"}, {"PER_DBTIME_VALUE"}};
    static const section::ClassDescriptor& descriptor();

    // B5: the statistic of the series ("" for the interval grid).
    bool setBAIND_VALUE(const std::string& b1, const std::string& b2, const std::string& b3,
                        const std::string& b4, const std::string& b5)
    {
        return bind({b1, b2, b3, b4, b5});
    }
    bool getTIME_MODEL_SYSTEM_STATS_ALL(int pair);
    bool getTIME_MODEL_SYSTEM_STATS_COL(int pair);
};
