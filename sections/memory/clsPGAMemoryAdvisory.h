#pragma once

#include "sections/common/MetricTable.h"
#include "sections/common/SectionData.h"

// "PGA Memory Advisory": the PGA target advice STATSPACK kept with a pair's
// end snapshot (STATS$PGA_TARGET_ADVICE), and one advice row, named by its
// rounded estimate size and factor, for one pair.
class clsPGAMemoryAdvisory : public section::SectionData {
public:
    clsPGAMemoryAdvisory();
    static const section::ClassDescriptor& descriptor();

    // The grid's columns, the estimate size and factor (the keys) first; the
    // record is their fields.
    static constexpr section::Column kColumns[] = {
        {"PGA TARGET EST(MB)", "PGA_TARGET_EST_MB"},
        {"SIZE FACTR", "SIZE_FACTR"},
        {"W/A MB PROCESSED", "W_A_MB_PROCESSED"},
        {"ESTD EXTRA W/A MB READ/WRITTEN TO DISK", "W_A_MB_READ_WRITTEN_TO_DISK"},
        {"ESTD PGA CACHE HIT%", "CACHE_HIT_PAR"},
        {"ESTD PGA OVERALLOCK COUNT", "OVERALLOC_COUNT"},
    };
    static constexpr auto kRecord = section::recordOf(kColumns);

    // B5, B6: the estimate size and the size factor ("" for the grid).
    bool getPGA_MEMORY_ADVISORY_ALL(int pair);
    bool getPGA_MEMORY_ADVISORY_COL(int pair);
};
