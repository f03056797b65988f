#pragma once

#include "sections/common/SectionData.h"

// "Dynamic Remastering Stats": remastering operations, objects, locks and times
// in seconds over a pair, and the affinity objects at both snapshots, from
// STATS$DYNAMIC_REMASTER_STATS; a pair without remastering shows a blank in every
// figure. Oracle 10 and 11 RAC.
class clsDynamicRemasteringStats : public section::SectionData {
public:
    clsDynamicRemasteringStats();
    static const section::ClassDescriptor& descriptor();

    static constexpr section::FieldDef kRecord[] = {
        {"REMASTER_OPERATIONS"}, {"REMASTER_TIME_SEC"}, {"REMASTERD_OBJECTS"}, {"QUIESCE_TIME_SEC"},
        {"AFFINITY_OBJECTS_BEG"}, {"FREEZE_TIME_SEC"}, {"AFFINITY_OBJECTS_END"}, {"CLEANUP_TIME_SEC"},
        {"REPLAYED_LOCKS_SENT"}, {"REPLAY_TIME_SEC"}, {"REPLAYED_LOCKS_RECVD"}, {"FIXWRITE_TIME_SEC"},
        {"RESOURCES_CLEANED"}, {"SYNC_TIME_SEC"},
    };

    bool getALL(int pair);
    bool getREMASTER_OPERATIONS(int pair);
    bool getREMASTER_TIME_SEC(int pair);
    bool getREMASTERD_OBJECTS(int pair);
    bool getQUIESCE_TIME_SEC(int pair);
    bool getAFFINITY_OBJECTS_BEG(int pair);
    bool getFREEZE_TIME_SEC(int pair);
    bool getAFFINITY_OBJECTS_END(int pair);
    bool getCLEANUP_TIME_SEC(int pair);
    bool getREPLAYED_LOCKS_SENT(int pair);
    bool getREPLAY_TIME_SEC(int pair);
    bool getREPLAYED_LOCKS_RECVD(int pair);
    bool getFIXWRITE_TIME_SEC(int pair);
    bool getRESOURCES_CLEANED(int pair);
    bool getSYNC_TIME_SEC(int pair);
};
