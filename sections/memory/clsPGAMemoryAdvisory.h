#pragma once

#include "sections/common/SectionData.h"

// "PGA Memory Advisory": the PGA target advice STATSPACK kept with a pair's
// end snapshot (STATS$PGA_TARGET_ADVICE), and one advice row, named by its
// rounded estimate size and factor, for one pair.
class clsPGAMemoryAdvisory : public section::SectionData {
public:
    clsPGAMemoryAdvisory();
    static const section::ClassDescriptor& descriptor();

    static constexpr section::FieldDef kRecord[] = {
        {"PGA_TARGET_EST_MB"},           {"SIZE_FACTR"},    {"W_A_MB_PROCESSED"},
        {"W_A_MB_READ_WRITTEN_TO_DISK"}, {"CACHE_HIT_PAR"}, {"OVERALLOC_COUNT"},
    };

    // B1 to B4 of the pair, the estimate size and the size factor.

    bool getPGA_MEMORY_ADVISORY_ALL(int pair);
    bool getPGA_MEMORY_ADVISORY_COL(int pair);
};
