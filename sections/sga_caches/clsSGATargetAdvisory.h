#pragma once

#include "sections/common/MetricTable.h"
#include "sections/common/SectionData.h"

// "SGA Target Advisory": the STATS$SGA_TARGET_ADVICE rows stored with the
// pair's end snapshot, one per candidate SGA target size. A row-set class
// keyed by the size (B5) and the rounded size factor (B6).
class clsSGATargetAdvisory : public section::SectionData {
public:
    clsSGATargetAdvisory();
    static const section::ClassDescriptor& descriptor();

    // The grid's columns, the 2 key columns first; the record is their fields.
    static constexpr section::Column kColumns[] = {
        {"SGA TARGET SIZE(MB)", "SGA_TARGET_SIZE_MB"},
        {"SGA SIZE FACTOR", "SGA_SIZE_FACTOR"},
        {"EST DB TIME(S)", "EST_DB_TIME_SEC"},
        {"EST DB TIME FACTOR", "EST_DB_TIME_FACTOR"},
        {"EST PHYSICAL READS", "EST_PHYSICAL_READS"},
    };
    static constexpr auto kRecord = section::recordOf(kColumns);

    bool getSGA_TARGET_ADVISORY_ALL(int pair);
    bool getSGA_TARGET_ADVISORY_COL(int pair);
};
