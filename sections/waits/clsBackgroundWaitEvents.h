#pragma once

#include "sections/common/MetricTable.h"
#include "sections/common/SectionData.h"

// "Background Wait Events": "Wait Events" over the background processes'
// summary, with no event left out by name.
class clsBackgroundWaitEvents : public section::SectionData {
public:
    clsBackgroundWaitEvents();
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
    bool getBACKGROUND_WAIT_EVENTS(int pair);
    bool getT_BACKGROUND_WAIT_EVENTS(int pair);
};
