#pragma once

#include <string>

#include "sections/common/SectionData.h"

// "Wait Events": every event whose waits grew over the interval, non-idle
// events first; the timers and 'rdbms ipc message' are never listed. With
// timed statistics unchanged over the interval (TIMSTAT 'TRUE') an event must
// also have waited a millisecond; TRAN gives the waits per transaction.
class clsWaitEvents : public section::SectionData {
public:
    clsWaitEvents();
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
    bool getWAIT_EVENTS(int pair);
    bool getT_WAIT_EVENTS(int pair);
};
