#pragma once

#include "sections/common/MetricTable.h"
#include "sections/common/SectionData.h"

// "PGA Aggr Target Stats[1]" and "[2]": the PGA cache hit figures of a pair
// (end minus begin, so nothing for a "DB RESTART" pair) and the PGA memory at
// its begin and end snapshot (each row describes one snapshot, shown whatever
// the pair's status). One object serves one of the two sections.
class clsPGAAggrTargetStats : public section::SectionData {
public:
    clsPGAAggrTargetStats();
    static const section::ClassDescriptor& descriptor();

    // [1]'s columns: no key, one row for a pair in which work areas
    // processed anything.
    static constexpr section::Column kHitColumns[] = {
        {"PGA CACHE HIT %", "PGA_CACHE_HIT_PAR"},
        {"W/A MB PROCESSED", "W_A_MB_PROCESSED"},
        {"EXTRA W/A MB READ/WRITTEN", "EXTRA_W_A_MB_READ_WRITTEN"},
    };
    // [2]'s columns, the snapshot ("B" or "E") first: each row describes its
    // snapshot alone.
    static constexpr section::Column kMemoryColumns[] = {
        {"SNAP", "SNAP"},
        {"PGA AGGR TARGET(MB)", "PGA_AGGR_TARGET_MB"},
        {"AUTO PGA TARGET(MB)", "AUTO_PGA_TARGET_MB"},
        {"PGA MEM ALLOC(MB)", "PGA_MEM_ALLOC_MB"},
        {"W/A PGA USED(MB)", "W_A_PGA_USED_MB"},
        {"%PGA W/A MEM", "PAR_PGA_W_A_MEM"},
        {"%AUTO W/A MEM", "PAR_AUTO_W_A_MEM"},
        {"%MAN W/A MEM", "PAR_MAN_W_A_MEM"},
        {"GLOBAL MEM BOUND(KB)", "GLOBAL_MEM_BOUND_KB"},
    };
    static constexpr auto kRecord =
        section::pointInTime(section::sharedRecord<12>(kHitColumns, kMemoryColumns), kMemoryColumns);

    // B1 to B4 of the pair and the snapshot key ("B", "E" or "").

    bool getPGA_AGGR_TARGET_STATS_1_ALL(int pair);
    bool getPGA_AGGR_TARGET_STATS_1_COL(int pair);
    bool getPGA_AGGR_TARGET_STATS_2_ALL(int pair);
    bool getPGA_AGGR_TARGET_STATS_2_COL(int pair);
};
