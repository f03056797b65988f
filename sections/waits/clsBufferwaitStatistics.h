#pragma once

#include <string>

#include "sections/common/SectionData.h"

// "Buffer wait Statistics": the buffer classes of STATS$WAITSTAT whose wait
// count grew over the interval, with their waits, seconds and average
// milliseconds, the most wait time first.
class clsBufferwaitStatistics : public section::SectionData {
public:
    clsBufferwaitStatistics();
    static constexpr section::FieldDef kRecord[] = {{"CLASSNAME"}, {"ICNT"}, {"ITIM"}, {"IAVG"}};
    static const section::ClassDescriptor& descriptor();

    // B5: the class of the series ("" for the interval grid).
    bool setBAIND_VALUE(const std::string& b1, const std::string& b2, const std::string& b3,
                        const std::string& b4, const std::string& b5)
    {
        return bind({b1, b2, b3, b4, b5});
    }
    bool getBUFFER_WAIT_STATISTICS_ALL(int pair);
    bool getBUFFER_WAIT_STATISTICS_COL(int pair);
};
