#pragma once

#include "sections/common/MetricTable.h"
#include "sections/common/SectionData.h"

// "Foreground Wait Events" (Oracle 11): "Wait Events" over the foreground
// columns of STATS$SYSTEM_EVENT, with the share of the total call time (TWT
// plus TCPU, over all sessions) and the idle marker that orders the rows.
class clsForegroundWaitEvents : public section::SectionData {
public:
    clsForegroundWaitEvents();
    // The grid's columns, the key first; IDLE orders the rows and is not shown.
    static constexpr section::Column kColumns[] = {
        {"EVENT", "EVENT_NAME"},
        {"WAITS", "WAITS"},
        {"%TIMEOUT", "PCTTO"},
        {"TOTAL WAIT TIME(S)", "TIME_SEC"},
        {"AVG WAIT(MS)", "AVWT_FMT"},
        {"WAITS/TXN", "TXWAITS"},
        {"%TOTAL CALL TIME", "PCTTCT"},
    };
    static constexpr auto kRecord = section::recordOf(kColumns, {"IDLE"});
    static const section::ClassDescriptor& descriptor();

    // B5: the event of the series ("" for the interval grid); TRAN, TIMSTAT,
    // TWT and TCPU are computed after it.
    bool getFOREGROUND_WAIT_EVENTS_ALL(int pair);
    bool getFOREGROUND_WAIT_EVENTS_COL(int pair);
};
