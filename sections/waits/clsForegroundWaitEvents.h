#pragma once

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
    bool getFOREGROUND_WAIT_EVENTS_ALL(int pair);
    bool getFOREGROUND_WAIT_EVENTS_COL(int pair);
};
