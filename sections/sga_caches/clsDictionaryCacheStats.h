#pragma once

#include "sections/common/MetricTable.h"
#include "sections/common/SectionData.h"

// "Dictionary Cache Stats[1]" and "[2]": per row cache of the data dictionary,
// the increases between the pair's two STATS$ROWCACHE_SUMMARY rows; [1] the
// gets, scans and modifications, [2] (RAC) the global enqueue service counts.
// A row-set class keyed by the cache name (B5); one record for both parts.
class clsDictionaryCacheStats : public section::SectionData {
public:
    clsDictionaryCacheStats();
    static const section::ClassDescriptor& descriptor();

    // The columns of each grid, the cache first; the record is their fields,
    // each once.
    static constexpr section::Column kColumns1[] = {
        {"CACHE", "CACHE"},         {"GET REQUESTS", "GET_REQUESTS"}, {"PCT MISS", "GET_PCT_MISS"},
        {"SCAN REQS", "SCAN_REQS"}, {"PCT MISS", "SCAN_PCT_MISS"},    {"MOD REQS", "MOD_REQS"},
        {"FINAL USAGE", "FINAL_USAGE"},
    };
    static constexpr section::Column kColumns2[] = {
        {"CACHE", "CACHE"},
        {"GES REQUESTS", "GES_REQUESTS"},
        {"GES CONFLICTS", "GES_CONFLICTS"},
        {"GES RELEASES", "GES_RELEASES"},
    };
    static constexpr auto kRecord = section::sharedRecord<10>(kColumns1, kColumns2);

    bool getDICTIONARY_CACHE_STATS_1_ALL(int pair);
    bool getDICTIONARY_CACHE_STATS_1_COL(int pair);
    bool getDICTIONARY_CACHE_STATS_2_ALL(int pair);
    bool getDICTIONARY_CACHE_STATS_2_COL(int pair);
};
