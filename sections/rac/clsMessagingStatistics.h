#pragma once

#include "sections/common/SectionData.h"

// "GCS/GES Messaging Statistics": average message queue and process times in
// milliseconds and the shares of direct, indirect and flow-controlled messages,
// each from the growth of STATS$DLM_MISC statistics over a pair; a zero
// denominator shows a blank. Oracle 10 and 11 RAC.
class clsMessagingStatistics : public section::SectionData {
public:
    clsMessagingStatistics();
    static const section::ClassDescriptor& descriptor();

    static constexpr section::FieldDef kRecord[] = {
        {"AMSQT"}, {"AMSQTOK"}, {"AMRQT"}, {"AGCMPT"}, {"AGEMPT"}, {"PODSM"}, {"POISM"}, {"POFCM"},
    };

    bool getALL(int pair);
    bool getAMSQT(int pair);
    bool getAMSQTOK(int pair);
    bool getAMRQT(int pair);
    bool getAGCMPT(int pair);
    bool getAGEMPT(int pair);
    bool getPODSM(int pair);
    bool getPOISM(int pair);
    bool getPOFCM(int pair);
};
