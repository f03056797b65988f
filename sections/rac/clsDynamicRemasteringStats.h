#pragma once

#include "sections/common/MetricTable.h"
#include "sections/common/SectionData.h"

// "Dynamic Remastering Stats": remastering operations, objects, locks and times
// in seconds over a pair, and the affinity objects at both snapshots, from
// STATS$DYNAMIC_REMASTER_STATS; a pair without remastering shows a blank in every
// figure. Oracle 10 and 11 RAC.
class clsDynamicRemasteringStats : public section::SectionData {
public:
    clsDynamicRemasteringStats();
    static const section::ClassDescriptor& descriptor();

    // Each figure over the end (e) and the begin (b, none: 0) snapshot's row.
    static constexpr section::Metric kMetrics[] = {
        section::metric("Remaster Operations:", "getREMASTER_OPERATIONS", "e.remaster_ops - nvl(b.remaster_ops, 0)"),
        section::metric("Remaster Time(s):", "getREMASTER_TIME_SEC", "ROUND((e.remaster_time - nvl(b.remaster_time, 0)) / 100,1)"),
        section::metric("Remastered Objects:", "getREMASTERD_OBJECTS", "e.remastered_objects - nvl(b.remastered_objects, 0)"),
        section::metric("Quiesce Time(s):", "getQUIESCE_TIME_SEC", "ROUND((e.quiesce_time - nvl(b.quiesce_time, 0)) / 100,1)"),
        section::metric("Affinity Objects (Beg):", "getAFFINITY_OBJECTS_BEG", "b.current_objects"),
        section::metric("Freeze Time(s):", "getFREEZE_TIME_SEC", "ROUND((e.freeze_time - nvl(b.freeze_time, 0)) / 100,1)"),
        section::metric("Affinity Objects (End):", "getAFFINITY_OBJECTS_END", "e.current_objects"),
        section::metric("Cleanup Time(s):", "getCLEANUP_TIME_SEC", "ROUND((e.cleanup_time - nvl(b.cleanup_time, 0)) / 100,1)"),
        section::metric("Replayed Locks Sent:", "getREPLAYED_LOCKS_SENT", "e.replayed_locks_sent - nvl(b.replayed_locks_sent, 0)"),
        section::metric("Replay Time(s):", "getREPLAY_TIME_SEC", "ROUND((e.replay_time - nvl(b.replay_time, 0)) / 100,1)"),
        section::metric("Replayed Locks Recvd:", "getREPLAYED_LOCKS_RECVD", "e.replayed_locks_received - nvl(b.replayed_locks_received, 0)"),
        section::metric("Fixwrite Time(s):", "getFIXWRITE_TIME_SEC", "ROUND((e.fixwrite_time - nvl(b.fixwrite_time, 0)) / 100,1)"),
        section::metric("Resources Cleaned:", "getRESOURCES_CLEANED", "e.resources_cleaned - nvl(b.resources_cleaned, 0)"),
        section::metric("Sync Time(s):", "getSYNC_TIME_SEC", "ROUND((e.sync_time - nvl(b.sync_time, 0)) / 100,1)"),
    };
    static constexpr auto kRecord = section::recordOf<section::fieldCount(kMetrics)>(kMetrics);

    bool getALL(int pair) { return fetchTable(kMetrics, pair); }
};
