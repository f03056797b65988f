#pragma once

#include <string>

#include "sections/common/MetricTable.h"
#include "sections/common/BindKeys.h"
#include "sections/common/SectionData.h"

// "Top 5 Timed Events": the non-idle wait events whose waits grew over the
// interval, and "CPU time", ranked by time; the share is of the total call
// time (TWT wait time plus TCPU CPU time, both computed while binding).
class clsTopNWaitEvents : public section::SectionData {
public:
    clsTopNWaitEvents();
    // The grid's columns, the key first; the record is their fields.
    static constexpr section::Column kColumns[] = {
        {"EVENT", "EVENT_NAME"},
        {"WAITS", "WAITS_VALUE"},
        {"TIME (S)", "TIME_SECOND"},
        {"AVG WAIT (MS)", "AVWAIT_VALUE"},
        {"%TOTAL CALL TIME", "PCTWTT_VALUE"},
    };
    static constexpr auto kRecord = section::recordOf(kColumns);
    static const section::ClassDescriptor& descriptor();

    // The keys bound after B1..B4; the computed TWT and TCPU follow.
    struct Keys {
        [[no_unique_address]] section::NamedOnly<Keys> named = {};
        section::Key<"B5"> rowLimit; // 5 for the interval grid, 0 for the series
        section::Key<"B6"> event;    // the event of the series, "" for the interval grid
    };
    // The same keys, the row limit as a number.
    bool setBAIND_VALUE(const std::string& b1, const std::string& b2, const std::string& b3,
                        const std::string& b4, int b5, const std::string& b6)
    {
        return bind({b1, b2, b3, b4, std::to_string(b5), b6});
    }
    bool getTOP_N_WAIT_EVENTS(int pair);
    bool getTOP_T_WAIT_EVENTS(int pair);
};
