#pragma once

#include "sections/common/MetricTable.h"
#include "sections/common/SectionData.h"

// "Wait Events": every event whose waits grew over the interval, non-idle
// events first; the timers and 'rdbms ipc message' are never listed. With
// timed statistics unchanged over the interval (TIMSTAT 'TRUE') an event must
// also have waited a millisecond; TRAN gives the waits per transaction.
class clsWaitEvents : public section::SectionData {
public:
    clsWaitEvents();
    // The grid's columns, the key first; the record is their fields.
    static constexpr section::Column kColumns[] = {
        {"EVENT", "EVENT_NAME"},
        {"WAITS", "WAITS_VALUE"},
        {"%TIME-OUTS", "TIME_OUTS_VALUE"},
        {"TOTAL WAIT TIME(S)", "TOTAL_WAIT_TIME_VALUSE"},
        {"AVG WAIT(MS)", "AVG_WAIT_VALUE"},
        {"WAITS/TXN", "WAITS_TXN_VALUE"},
    };
    static constexpr auto kRecord = section::recordOf(kColumns);
    static const section::ClassDescriptor& descriptor();

    // ENAME: the event of the series ("" for the interval grid); TIMSTAT and
    // TRAN are computed after it.
    bool getWAIT_EVENTS(int pair);
    bool getT_WAIT_EVENTS(int pair);
};
