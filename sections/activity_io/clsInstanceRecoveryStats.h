#pragma once

#include "sections/common/SectionData.h"

// "Instance Recovery Stats": the recovery estimates of STATS$INSTANCE_RECOVERY
// as they stood at a pair's start ("B") and end ("E") snapshot. Values of one
// snapshot each, so nothing here tests for "DB RESTART": a pair across a
// restart is queried and shown like any other.
class clsInstanceRecoveryStats : public section::SectionData {
public:
    clsInstanceRecoveryStats();
    static const section::ClassDescriptor& descriptor();

    static constexpr section::FieldDef kRecord[] = {
        {"SNAP", true},
        {"TARGT_MTTR_SEC", true},
        {"ESTD_MTTR_SEC", true},
        {"RECOVERY_ESTD_IOS", true},
        {"ACTUAL_REDO_BLKS", true},
        {"TARGET_REDO_BLKS", true},
        {"LOG_FILE_SIZE_REDO_BLKS", true},
        {"LOG_CKPT_TIMEOUT_REDO_BLKS", true},
        {"LOG_CKPT_INTERVAL_REDO_BLKS", true},
    };

    // B1 to B4 of the pair and B5, the row letter "B" or "E" ("" in the grid).

    bool getINSTANCE_RECOVERY_STATS_ALL(int pair);
    bool getINSTANCE_RECOVERY_STATS_COL(int pair);
};
