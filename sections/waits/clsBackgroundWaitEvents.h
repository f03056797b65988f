#pragma once

#include <string>

#include "sections/common/SectionData.h"

// "Background Wait Events": "Wait Events" over the background processes'
// summary, with no event left out by name.
class clsBackgroundWaitEvents : public section::SectionData {
public:
    clsBackgroundWaitEvents();
    static constexpr section::FieldDef kRecord[] = {
        {"EVENT_NAME"}, {"WAITS_VALUE"}, {"TIME_OUTS_VALUE"}, {"TOTAL_WAIT_TIME_VALUSE"}, {"AVG_WAIT_VALUE"},
        {"WAITS_TXN_VALUE"},
    };
    static const section::ClassDescriptor& descriptor();

    // ENAME: the event of the series ("" for the interval grid); TIMSTAT and
    // TRAN are computed after it.
    bool setBAIND_VALUE(const std::string& b1, const std::string& b2, const std::string& b3,
                        const std::string& b4, const std::string& ename)
    {
        return bind({b1, b2, b3, b4, ename});
    }
    bool getBACKGROUND_WAIT_EVENTS(int pair);
    bool getT_BACKGROUND_WAIT_EVENTS(int pair);
};
