#pragma once

#include "sections/common/MetricTable.h"
#include "sections/common/SectionData.h"

// "GCS/GES Workload Characteristics": average global enqueue and global cache
// times in milliseconds and the log flush shares of the blocks served, from
// STATS$SYSSTAT, STATS$CR_BLOCK_SERVER and STATS$CURRENT_BLOCK_SERVER; each figure
// guards its own denominator. Oracle 10 and 11 RAC.
class clsWorkloadCharacteristics : public section::SectionData {
public:
    clsWorkloadCharacteristics();
    static const section::ClassDescriptor& descriptor();

    // Each figure's source names the one-row inputs its statement crosses, in
    // order: the growths of the statistics and of the blocks flushed.
    static constexpr section::Metric kMetrics[] = {
        section::metric("Avg global enqueue get time (ms):", "getAGEGT",
                        "DECODE(glag + glsg, 0, ' ', ROUND((glgt / (glag + glsg)) * 10,1))")
            .reads(section::Inputs{"glag glsg glgt"}),
        section::metric("Avg global cache cr block receive time (ms):", "getAGCCRBRT",
                        "DECODE(gccrrv, 0, ' ', ROUND(10 * gccrrt / gccrrv,1))")
            .reads(section::Inputs{"gccrrv gccrrt"}),
        section::metric("Avg global cache current block receive time (ms):", "getAGCCUBRT",
                        "DECODE(gccurv, 0, ' ', ROUND(10 * gccurt / gccurv,1))")
            .reads(section::Inputs{"gccurv gccurt"}),
        section::metric("Avg global cache cr block build time (ms):", "getAGCCRBBT",
                        "DECODE(gccrsv, 0, ' ', ROUND(10 * gccrbt / gccrsv,1))")
            .reads(section::Inputs{"gccrsv gccrbt"}),
        section::metric("Avg global cache cr block send time (ms):", "getAGCCRBST",
                        "DECODE(gccrsv, 0, ' ', ROUND(10 * gccrst / gccrsv,1))")
            .reads(section::Inputs{"gccrsv gccrst"}),
        section::metric("Avg global cache cr block flush time (ms):", "getAGCCRBFT",
                        "DECODE(gccrfl, 0, ' ', ROUND(10 * gccrft / gccrfl,1))")
            .reads(section::Inputs{"gccrfl gccrft"}),
        section::metric("Global cache log flushes for cr blocks served %:", "getGCLFFCRBS",
                        "DECODE(gccrsv, 0, ' ', ROUND(100*(gccrfl/gccrsv),1))")
            .reads(section::Inputs{"gccrsv gccrfl"}),
        section::metric("Avg global cache current block pin time (ms):", "getAGCCUBPT",
                        "DECODE(gccusv, 0, ' ', ROUND(10 * gccupt / gccusv,1))")
            .reads(section::Inputs{"gccusv gccupt"}),
        section::metric("Avg global cache current block send time (ms):", "getAGCCUBST",
                        "DECODE(gccusv, 0, ' ', ROUND(10 * gccust / gccusv,1))")
            .reads(section::Inputs{"gccusv gccust"}),
        section::metric("Avg global cache current block flush time (ms):", "getAGCCUBFT",
                        "DECODE(gccufl, 0, ' ', ROUND(10 * gccuft / gccufl,1))")
            .reads(section::Inputs{"gccufl gccuft"}),
        section::metric("Global cache log flushes for current blocks served %:", "getGCLFFCUBS",
                        "DECODE(gccusv, 0, ' ', ROUND(100*(gccufl/gccusv),1))")
            .reads(section::Inputs{"gccusv gccufl"}),
    };
    static constexpr auto kRecord = section::recordOf<section::fieldCount(kMetrics)>(kMetrics);

    bool getALL(int pair) { return fetchTable(kMetrics, pair); }
};
