#pragma once

#include "sections/common/MetricTable.h"
#include "sections/common/SectionData.h"
#include "sections/waits/clsWaitEvents.h"

// "Background Wait Events": "Wait Events" over the background processes'
// summary, with no event left out by name.
class clsBackgroundWaitEvents : public section::SectionData {
public:
    clsBackgroundWaitEvents();
    // The grid's columns are Wait Events' own.
    static constexpr const auto& kColumns = clsWaitEvents::kColumns;
    static constexpr auto kRecord = section::recordOf(kColumns);
    static const section::ClassDescriptor& descriptor();

    // ENAME: the event of the series ("" for the interval grid); TIMSTAT and
    // TRAN are computed after it.
    bool getBACKGROUND_WAIT_EVENTS(int pair);
    bool getT_BACKGROUND_WAIT_EVENTS(int pair);
};
