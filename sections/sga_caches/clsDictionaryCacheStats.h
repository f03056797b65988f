#pragma once

#include "sections/common/SectionData.h"

// "Dictionary Cache Stats[1]" and "[2]": per row cache of the data dictionary,
// the increases between the pair's two STATS$ROWCACHE_SUMMARY rows; [1] the
// gets, scans and modifications, [2] (RAC) the global enqueue service counts.
// A row-set class keyed by the cache name (B5); one record for both parts.
class clsDictionaryCacheStats : public section::SectionData {
public:
    clsDictionaryCacheStats();
    static const section::ClassDescriptor& descriptor();

    static constexpr section::FieldDef kRecord[] = {
        {"CACHE"},    {"GET_REQUESTS"}, {"GET_PCT_MISS"},  {"SCAN_REQS"},     {"SCAN_PCT_MISS"},
        {"MOD_REQS"}, {"FINAL_USAGE"},  {"GES_REQUESTS"},  {"GES_CONFLICTS"}, {"GES_RELEASES"},
    };

    bool getDICTIONARY_CACHE_STATS_1_ALL(int pair);
    bool getDICTIONARY_CACHE_STATS_1_COL(int pair);
    bool getDICTIONARY_CACHE_STATS_2_ALL(int pair);
    bool getDICTIONARY_CACHE_STATS_2_COL(int pair);
};
