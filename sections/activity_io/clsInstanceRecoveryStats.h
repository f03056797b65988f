#pragma once

#include "sections/common/MetricTable.h"
#include "sections/common/SectionData.h"

// "Instance Recovery Stats": the recovery estimates of STATS$INSTANCE_RECOVERY
// as they stood at a pair's start ("B") and end ("E") snapshot. Values of one
// snapshot each, so nothing here tests for "DB RESTART": a pair across a
// restart is queried and shown like any other.
class clsInstanceRecoveryStats : public section::SectionData {
public:
    clsInstanceRecoveryStats();
    static const section::ClassDescriptor& descriptor();

    // The grid's columns, the snapshot letter first; the record is their
    // fields, each of one snapshot.
    static constexpr section::Column kColumns[] = {
        {"SNAP", "SNAP"},
        {"TARGT MTTR(S)", "TARGT_MTTR_SEC"},
        {"ESTD MTTR(S)", "ESTD_MTTR_SEC"},
        {"RECOVERY ESTD IOS", "RECOVERY_ESTD_IOS"},
        {"ACTUAL REDO BLKS", "ACTUAL_REDO_BLKS"},
        {"TARGET REDO BLKS", "TARGET_REDO_BLKS"},
        {"LOG FILE SIZE_REDO BLKS", "LOG_FILE_SIZE_REDO_BLKS"},
        {"LOG CKPT TIMEOUT REDO BLKS", "LOG_CKPT_TIMEOUT_REDO_BLKS"},
        {"LOG CKPT INTERVAL REDO BLKS", "LOG_CKPT_INTERVAL_REDO_BLKS"},
    };
    static constexpr auto kRecord = section::pointInTime(section::recordOf(kColumns));

    // B1 to B4 of the pair and B5, the row letter "B" or "E" ("" in the grid).

    bool getINSTANCE_RECOVERY_STATS_ALL(int pair);
    bool getINSTANCE_RECOVERY_STATS_COL(int pair);
};
