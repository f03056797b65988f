#pragma once

#include "sections/common/MetricTable.h"
#include "sections/common/SectionData.h"

// "SGA Memory Summary": each STATS$SGA region present at both snapshots of
// the pair, its size in MB at each and the change. A row-set class keyed by
// the region name (B5).
class clsSGAMemorySummary : public section::SectionData {
public:
    clsSGAMemorySummary();
    static const section::ClassDescriptor& descriptor();

    // The grid's columns, the key first; the record is their fields.
    static constexpr section::Column kColumns[] = {
        {"SGA REGIONS", "SGA_REGIONS"},
        {"START SIZE(MB)", "START_SIZE_MB"},
        {"END SIZE(MB)", "END_SIZE_MB"},
        {"DIFF SIZE(MB)", "DIFF_SIZE_MB"},
    };
    static constexpr auto kRecord = section::recordOf(kColumns);

    bool getSGA_MEMORY_SUMMARY_ALL(int pair);
    bool getSGA_MEMORY_SUMMARY_COL(int pair);
};
