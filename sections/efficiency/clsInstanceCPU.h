#pragma once

#include "sections/common/MetricTable.h"
#include "sections/common/SectionData.h"

// "Instance CPU": the instance's CPU time (DB CPU plus background CPU) as a
// share of the host's total and busy CPU time, and the time the Resource
// Manager made sessions wait for CPU against DB time. A single-row class.
class clsInstanceCPU : public section::SectionData {
public:
    clsInstanceCPU();
    static const section::ClassDescriptor& descriptor();

    // Each figure over its inputs (the row's source names them, in order) at
    // the begin (A) and the end snapshot (B).
    static constexpr section::Metric kMetrics[] = {
        section::metric("% of total CPU for Instance:", "getPER_OF_TOTAL_CPU_FOR_INSTANCE",
                        "DECODE(((B.BUSY-A.BUSY) + (B.IDLE - A.IDLE)),0,' ',ROUND(100 * (((B.DB_CPU - A.DB_CPU)+(B.BG_CPU - A.BG_CPU))/1000000) / (((B.BUSY-A.BUSY) + (B.IDLE - A.IDLE))/100),2))")
            .reads(section::Inputs{"DB_CPU BG_CPU BUSY IDLE"}),
        section::metric("% of busy  CPU for Instance:", "getPER_OF_BUSY_CPU_FOR_INSTANCE",
                        "DECODE((B.BUSY-A.BUSY),0,' ',ROUND((100 * ((B.DB_CPU - A.DB_CPU)+(B.BG_CPU - A.BG_CPU))/1000000) / ((B.BUSY-A.BUSY)/100),2))")
            .reads(section::Inputs{"DB_CPU BG_CPU BUSY"}),
        section::metric("%DB time waiting for CPU - Resource Mgr:", "getPER_RESOURCE_MGR",
                        "DECODE((B.RSRC_WAIT - A.RSRC_WAIT), 0, ' ', DECODE((B.DB_TIME - A.DB_TIME), 0, ' ', ROUND(100 * ((B.RSRC_WAIT - A.RSRC_WAIT) * 10000) / (B.DB_TIME - A.DB_TIME),2)))")
            .reads(section::Inputs{"DB_TIME RSRC_WAIT"}),
    };
    static constexpr auto kRecord = section::recordOf<section::fieldCount(kMetrics)>(kMetrics);

    bool getALL(int pair) { return fetchTable(kMetrics, pair); }
};
