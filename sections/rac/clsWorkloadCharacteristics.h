#pragma once

#include "sections/common/SectionData.h"

// "GCS/GES Workload Characteristics": average global enqueue and global cache
// times in milliseconds and the log flush shares of the blocks served, from
// STATS$SYSSTAT, STATS$CR_BLOCK_SERVER and STATS$CURRENT_BLOCK_SERVER; each figure
// guards its own denominator. Oracle 10 and 11 RAC.
class clsWorkloadCharacteristics : public section::SectionData {
public:
    clsWorkloadCharacteristics();
    static const section::ClassDescriptor& descriptor();

    static constexpr section::FieldDef kRecord[] = {
        {"AGEGT"}, {"AGCCRBRT"}, {"AGCCUBRT"}, {"AGCCRBBT"}, {"AGCCRBST"}, {"AGCCRBFT"}, {"GCLFFCRBS"},
        {"AGCCUBPT"}, {"AGCCUBST"}, {"AGCCUBFT"}, {"GCLFFCUBS"},
    };

    bool getALL(int pair);
    bool getAGEGT(int pair);
    bool getAGCCRBRT(int pair);
    bool getAGCCUBRT(int pair);
    bool getAGCCRBBT(int pair);
    bool getAGCCRBST(int pair);
    bool getAGCCRBFT(int pair);
    bool getGCLFFCRBS(int pair);
    bool getAGCCUBPT(int pair);
    bool getAGCCUBST(int pair);
    bool getAGCCUBFT(int pair);
    bool getGCLFFCUBS(int pair);
};
