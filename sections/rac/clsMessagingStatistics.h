#pragma once

#include "sections/common/MetricTable.h"
#include "sections/common/SectionData.h"

// "GCS/GES Messaging Statistics": average message queue and process times in
// milliseconds and the shares of direct, indirect and flow-controlled messages,
// each from the growth of STATS$DLM_MISC statistics over a pair; a zero
// denominator shows a blank. Oracle 10 and 11 RAC.
class clsMessagingStatistics : public section::SectionData {
public:
    clsMessagingStatistics();
    static const section::ClassDescriptor& descriptor();

    // Each figure's source names the one-row inputs its statement crosses, in
    // order: the growths of the statistics.
    static constexpr section::Metric kMetrics[] = {
        section::metric("Avg message sent queue time (ms):", "getAMSQT", "DECODE(msgsq, 0, ' ', ROUND(msgsqt / msgsq,1))")
            .reads(section::Inputs{"msgsq msgsqt"}),
        section::metric("Avg message sent queue time on ksxp (ms):", "getAMSQTOK",
                        "DECODE(msgsqk, 0, ' ', ROUND(msgsqtk / msgsqk,1))")
            .reads(section::Inputs{"msgsqk msgsqtk"}),
        section::metric("Avg message received queue time (ms):", "getAMRQT", "DECODE(msgrq, 0, ' ', ROUND(msgrqt / msgrq,1))")
            .reads(section::Inputs{"msgrq msgrqt"}),
        section::metric("Avg GCS message process time (ms):", "getAGCMPT", "DECODE(pmrv, 0, ' ', ROUND(pmpt / pmrv,1))")
            .reads(section::Inputs{"pmrv pmpt"}),
        section::metric("Avg GES message process time (ms):", "getAGEMPT", "DECODE(npmrv, 0, ' ', ROUND(npmpt / npmrv,1))")
            .reads(section::Inputs{"npmrv npmpt"}),
        section::metric("% of direct sent messages:", "getPODSM",
                        "DECODE((dmsd + dmsi + dmfc), 0 , ' ', ROUND((100 * dmsd) / (dmsd + dmsi + dmfc),2))")
            .reads(section::Inputs{"dmsd dmsi dmfc"}),
        section::metric("% of indirect sent messages:", "getPOISM",
                        "DECODE((dmsd + dmsi + dmfc), 0, ' ', ROUND((100 * dmsi) / (dmsd + dmsi + dmfc),2))")
            .reads(section::Inputs{"dmsd dmsi dmfc"}),
        section::metric("% of flow controlled messages:", "getPOFCM",
                        "DECODE((dmsd+dmsi+dmfc), 0, ' ', ROUND(100 * dmfc / (dmsd+dmsi+dmfc),2))")
            .reads(section::Inputs{"dmsd dmsi dmfc"}),
    };
    static constexpr auto kRecord = section::recordOf<section::fieldCount(kMetrics)>(kMetrics);

    bool getALL(int pair) { return fetchTable(kMetrics, pair); }
};
