#pragma once

#include "sections/common/MetricTable.h"
#include "sections/common/SectionData.h"

// "Global Enqueue Stats": every STATS$DLM_MISC statistic recorded at both
// snapshots of a pair, with its growth, per second and per transaction. The
// rates divide by ELA and TRAN, which the class computes while it binds; 0
// seconds or 0 transactions show a blank. Oracle 10 and 11 RAC.
class clsGlobalEnqueueStats : public section::SectionData {
public:
    clsGlobalEnqueueStats();
    static const section::ClassDescriptor& descriptor();

    // The grid's columns, the key first; the record is their fields.
    static constexpr section::Column kColumns[] = {
        {"STATISTIC", "STATISTIC"},
        {"TOTAL", "TOTAL"},
        {"PER SECOND", "PER_SECOND"},
        {"PER TRANS", "PER_TRANS"},
    };
    static constexpr auto kRecord = section::recordOf(kColumns);

    // B5 is the statistic's name (empty for the interval grid).
    bool getGLOBAL_ENQUEUE_STATS_ALL(int pair);
    bool getGLOBAL_ENQUEUE_STATS_COL(int pair);
};
