#pragma once

#include "sections/common/MetricTable.h"
#include "sections/common/SectionData.h"

// "Global Cache Load Profile": blocks received and served through the global
// cache, GCS/GES messages received and sent and DBWR fusion writes, per second and
// per transaction, and the estimated interconnect traffic in KB per second. Each
// figure is one statement over the differences of STATS$SYSSTAT and
// STATS$DLM_MISC between the snapshots of a pair; an interval of no elapsed second
// or no transaction shows a blank instead of a failed division. Oracle 10 and 11 RAC.
class clsGlobalCacheLoadProfile : public section::SectionData {
public:
    clsGlobalCacheLoadProfile();
    static const section::ClassDescriptor& descriptor();

    // Each figure is its own getter; its source names the one-row inputs its
    // statement crosses, in order (the growths of the statistics, ela: the
    // elapsed seconds, tran: the transactions, bs: the block size).
    static constexpr section::Metric kMetrics[] = {
        section::metricPerCell("Global Cache blocks received:",
                               {{"GCBR_SEC", "DECODE(ela,0,' ',ROUND((gccurv + gccrrv) / ela,2))", section::Inputs{"gccurv gccrrv ela"}},
                                {"GCBR_TRAN", "DECODE(tran,0,' ',ROUND((gccurv + gccrrv) / tran,2))", section::Inputs{"gccurv gccrrv tran"}}}),
        section::metricPerCell("Global Cache blocks served:",
                               {{"GCBS_SEC", "DECODE(ela,0,' ',ROUND((gccusv + gccrsv) / ela,2))", section::Inputs{"gccusv gccrsv ela"}},
                                {"GCBS_TRAN", "DECODE(tran,0,' ',ROUND((gccusv + gccrsv) / tran,2))", section::Inputs{"gccusv gccrsv tran"}}}),
        section::metricPerCell("GCS/GES messages received:",
                               {{"GGMR_SEC", "DECODE(ela,0,' ',ROUND((pmrv + npmrv) / ela,2))", section::Inputs{"pmrv npmrv ela"}},
                                {"GGMR_TRAN", "DECODE(tran,0,' ',ROUND((pmrv + npmrv) / tran,2))", section::Inputs{"pmrv npmrv tran"}}}),
        section::metricPerCell("GCS/GES messages sent:",
                               {{"GGMS_SEC", "DECODE(ela,0,' ',ROUND((dpms + dnpms) / ela,2))", section::Inputs{"dpms dnpms ela"}},
                                {"GGMS_TRAN", "DECODE(tran,0,' ',ROUND((dpms + dnpms) / tran,2))", section::Inputs{"dpms dnpms tran"}}}),
        section::metricPerCell("DBWR Fusion writes:",
                               {{"DFW_SEC", "DECODE(ela,0,' ',ROUND(dbfr / ela,2))", section::Inputs{"dbfr ela"}},
                                {"DFW_TRAN", "DECODE(tran,0,' ',ROUND(dbfr / tran,2))", section::Inputs{"dbfr tran"}}}),
        section::metricPerCell(
            "Estd Interconnect traffic (KB):",
            {{"EITKB_SEC",
              "DECODE(ela,0,' ',ROUND((((gccrrv + gccurv + gccrsv + gccusv) * bs) + ((dpms + dnpms + pmrv + npmrv) * 200)) / 1024 / ela,2))",
              section::Inputs{"gccrrv gccurv gccrsv gccusv dpms dnpms pmrv npmrv bs ela"}}}),
    };
    static constexpr auto kRecord = section::recordOf<section::fieldCount(kMetrics)>(kMetrics);

    bool getALL(int pair) { return fetchTable(kMetrics, pair); }
};
