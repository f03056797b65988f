#pragma once

#include <string>

#include "sections/common/SectionData.h"

// "Wait Event Histogram": for every event that waited over the interval, its
// waits in a compact form and the share of them in each wait-time bucket.
class clsWaitEventHistogram : public section::SectionData {
public:
    clsWaitEventHistogram();
    static constexpr section::FieldDef kRecord[] = {
        {"EVENT_NAME"}, {"TOTAL_WAITS"}, {"COL01MS"}, {"COL02MS"}, {"COL04MS"},
        {"COL08MS"},    {"COL16MS"},     {"COL32MS"}, {"COL01S"},  {"COL01SOVER"},
    };
    static const section::ClassDescriptor& descriptor();

    // ENAME: the event of the series ("" for the interval grid).
    bool setBAIND_VALUE(const std::string& b1, const std::string& b2, const std::string& b3,
                        const std::string& b4, const std::string& ename)
    {
        return bind({b1, b2, b3, b4, ename});
    }
    bool getWAIT_EVENT_HISTOGRAM(int pair);
    bool getT_WAIT_EVENT_HISTOGRAM(int pair);
};
