#pragma once

#include "sections/common/SectionData.h"

// "Process Memory Summary Stats": the instance-wide PGA summary (pid -9 rows
// of STATS$PROCESS_ROLLUP and STATS$PROCESS_MEMORY_ROLLUP) at the begin ("B")
// and the end ("E") snapshot of a pair. Every value describes one snapshot,
// so a "DB RESTART" pair is queried and shown like any other. 10 and 11.
class clsProcessMemorySummaryStats : public section::SectionData {
public:
    clsProcessMemorySummaryStats();
    static const section::ClassDescriptor& descriptor();

    static constexpr section::FieldDef kRecord[] = {
        {"SNAP", true},         {"CATEGORY", true},        {"ALLOC_MB", true},
        {"USED_MB", true},      {"FREE_MB", true},         {"AVG_ALLOC_MB", true},
        {"STDDEV_ALLOC_MB", true}, {"MAX_ALLOC_MB", true}, {"HIST_MAX_ALLOC_MB", true},
        {"NUM_PROCS_OR_ALLOCS", true},
    };

    // B5, B6: the snapshot side ("B" or "E") and the category of the keyed
    // statement ("" and "" for the interval grid).
    bool getPROCESS_MEMORY_SUMMARY_STATS_ALL(int pair);
    bool getPROCESS_MEMORY_SUMMARY_STATS_COL(int pair);
};
