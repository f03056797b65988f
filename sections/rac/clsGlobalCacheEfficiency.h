#pragma once

#include "sections/common/MetricTable.h"
#include "sections/common/SectionData.h"

// "Global Cache Efficiency": the buffer gets of a pair served from the local
// cache, from another instance's cache and from disk, in percent, from STATS$SYSSTAT.
// Gets that did not move show a blank instead of a failed division. Oracle 10 and 11
// RAC.
class clsGlobalCacheEfficiency : public section::SectionData {
public:
    clsGlobalCacheEfficiency();
    static const section::ClassDescriptor& descriptor();

    // Each figure's source names the one-row inputs its statement crosses, in
    // order (the growths of the statistics, gets: the buffer gets).
    static constexpr section::Metric kMetrics[] = {
        section::metric("Buffer access -  local cache %:", "getLOCAL_CACHE",
                        "DECODE(gets,0,' ',ROUND(100 * (1 - (phyrc + gccrrv + gccurv) / gets),2))")
            .reads(section::Inputs{"phyrc gccrrv gccurv gets"}),
        section::metric("Buffer access - remote cache %:", "getREMOTE_CACHE",
                        "DECODE(gets,0,' ',ROUND(100 * (gccurv + gccrrv) / gets,2))")
            .reads(section::Inputs{"gccrrv gccurv gets"}),
        section::metric("Buffer access -         disk %:", "getDISK", "DECODE(gets,0,' ',ROUND(100 * phyrc / gets,2))")
            .reads(section::Inputs{"phyrc gets"}),
    };
    static constexpr auto kRecord = section::recordOf<section::fieldCount(kMetrics)>(kMetrics);

    bool getALL(int pair) { return fetchTable(kMetrics, pair); }
};
