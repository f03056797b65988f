#pragma once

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

    static constexpr section::FieldDef kRecord[] = {
        {"GCBR_SEC"}, {"GCBR_TRAN"}, {"GCBS_SEC"}, {"GCBS_TRAN"}, {"GGMR_SEC"}, {"GGMR_TRAN"}, {"GGMS_SEC"},
        {"GGMS_TRAN"}, {"DFW_SEC"}, {"DFW_TRAN"}, {"EITKB_SEC"},
    };

    bool getALL(int pair);
    bool getGCBR_SEC(int pair);
    bool getGCBR_TRAN(int pair);
    bool getGCBS_SEC(int pair);
    bool getGCBS_TRAN(int pair);
    bool getGGMR_SEC(int pair);
    bool getGGMR_TRAN(int pair);
    bool getGGMS_SEC(int pair);
    bool getGGMS_TRAN(int pair);
    bool getDFW_SEC(int pair);
    bool getDFW_TRAN(int pair);
    bool getEITKB_SEC(int pair);
};
