#pragma once

#include <string>

#include "sections/common/SectionData.h"

// "Foreground Wait Events" (Oracle 11): "Wait Events" over the foreground
// columns of STATS$SYSTEM_EVENT, with the share of the total call time (TWT
// plus TCPU, over all sessions) and the idle marker that orders the rows.
class clsForegroundWaitEvents : public section::SectionData {
public:
    clsForegroundWaitEvents();
    static constexpr section::FieldDef kRecord[] = {
        {"EVENT_NAME"}, {"WAITS"}, {"PCTTO"}, {"TIME_SEC"}, {"AVWT_FMT"}, {"TXWAITS"}, {"PCTTCT"}, {"IDLE"},
    };
    static const section::ClassDescriptor& descriptor();

    // B5: the event of the series ("" for the interval grid); TRAN, TIMSTAT,
    // TWT and TCPU are computed after it.
    bool setBAIND_VALUE(const std::string& b1, const std::string& b2, const std::string& b3,
                        const std::string& b4, const std::string& b5)
    {
        return bind({b1, b2, b3, b4, b5});
    }
    bool getFOREGROUND_WAIT_EVENTS_ALL(int pair);
    bool getFOREGROUND_WAIT_EVENTS_COL(int pair);
};
