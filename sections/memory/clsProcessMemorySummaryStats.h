#pragma once

#include "sections/common/MetricTable.h"
#include "sections/common/SectionData.h"

// "Process Memory Summary Stats": the instance-wide PGA summary (pid -9 rows
// of STATS$PROCESS_ROLLUP and STATS$PROCESS_MEMORY_ROLLUP) at the begin ("B")
// and the end ("E") snapshot of a pair. Every value describes one snapshot,
// so a "DB RESTART" pair is queried and shown like any other. 10 and 11.
class clsProcessMemorySummaryStats : public section::SectionData {
public:
    clsProcessMemorySummaryStats();
    static const section::ClassDescriptor& descriptor();

    // The grid's columns, the 2 key columns (snapshot side, category) first;
    // the record is their fields, each describing one snapshot.
    static constexpr section::Column kColumns[] = {
        {"SNAP", "SNAP"},
        {"CATEGORY", "CATEGORY"},
        {"ALLOC(MB)", "ALLOC_MB"},
        {"USED(MB)", "USED_MB"},
        {"FREEABL(MB)", "FREE_MB"},
        {"AVG ALLOC(MB)", "AVG_ALLOC_MB"},
        {"STD DEV ALLOC(MB)", "STDDEV_ALLOC_MB"},
        {"MAX ALLOC(MB)", "MAX_ALLOC_MB"},
        {"HIST MAX ALLOC(MB)", "HIST_MAX_ALLOC_MB"},
        {"NUM PROCS OR ALLOCS", "NUM_PROCS_OR_ALLOCS"},
    };
    static constexpr auto kRecord = section::pointInTime(section::recordOf(kColumns));

    // B5, B6: the snapshot side ("B" or "E") and the category of the keyed
    // statement ("" and "" for the interval grid).
    bool getPROCESS_MEMORY_SUMMARY_STATS_ALL(int pair);
    bool getPROCESS_MEMORY_SUMMARY_STATS_COL(int pair);
};
