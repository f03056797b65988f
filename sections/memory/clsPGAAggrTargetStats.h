#pragma once

#include "sections/common/SectionData.h"

// "PGA Aggr Target Stats[1]" and "[2]": the PGA cache hit figures of a pair
// (end minus begin, so nothing for a "DB RESTART" pair) and the PGA memory at
// its begin and end snapshot (each row describes one snapshot, shown whatever
// the pair's status). One object serves one of the two sections.
class clsPGAAggrTargetStats : public section::SectionData {
public:
    clsPGAAggrTargetStats();
    static const section::ClassDescriptor& descriptor();

    static constexpr section::FieldDef kRecord[] = {
        {"PGA_CACHE_HIT_PAR"},
        {"W_A_MB_PROCESSED"},
        {"EXTRA_W_A_MB_READ_WRITTEN"},
        {"SNAP", true},
        {"PGA_AGGR_TARGET_MB", true},
        {"AUTO_PGA_TARGET_MB", true},
        {"PGA_MEM_ALLOC_MB", true},
        {"W_A_PGA_USED_MB", true},
        {"PAR_PGA_W_A_MEM", true},
        {"PAR_AUTO_W_A_MEM", true},
        {"PAR_MAN_W_A_MEM", true},
        {"GLOBAL_MEM_BOUND_KB", true},
    };

    // B1 to B4 of the pair and the snapshot key ("B", "E" or "").

    bool getPGA_AGGR_TARGET_STATS_1_ALL(int pair);
    bool getPGA_AGGR_TARGET_STATS_1_COL(int pair);
    bool getPGA_AGGR_TARGET_STATS_2_ALL(int pair);
    bool getPGA_AGGR_TARGET_STATS_2_COL(int pair);
};
