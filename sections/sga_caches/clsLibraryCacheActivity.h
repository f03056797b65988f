#pragma once

#include "sections/common/MetricTable.h"
#include "sections/common/SectionData.h"

// "Library Cache Activity[1]" and "[2]": per library cache namespace whose
// gets grew in the pair, the increases of STATS$LIBRARYCACHE's counters; [1]
// gets, pins, reloads and invalidations, [2] (RAC) the global enqueue service
// counts. A row-set class keyed by the namespace (B5); one record for both.
class clsLibraryCacheActivity : public section::SectionData {
public:
    clsLibraryCacheActivity();
    static const section::ClassDescriptor& descriptor();

    // The columns of each grid, the namespace first; the record is their
    // fields, each once.
    static constexpr section::Column kColumns1[] = {
        {"NAMESPACE", "NAMESPACE"},       {"GET REQUESTS", "GET_REQUESTS"}, {"PCT MISS", "GET_PCT_MISS"},
        {"PIN REQUESTS", "PIN_REQUESTS"}, {"PCT MISS", "PIN_PCT_MISS"},     {"RELOADS", "RELOADS"},
        {"INVALIDATIONS", "INVALIDATIONS"},
    };
    static constexpr section::Column kColumns2[] = {
        {"NAMESPACE", "NAMESPACE"},
        {"GES LOCK REQUESTS", "GES_LOCK_REQUESTS"},
        {"GES PIN REQUESTS", "GES_PIN_REQUESTS"},
        {"GES PIN RELEASES", "GES_PIN_RELEASES"},
        {"GES INVAL REQUESTS", "GES_INVAL_REQUESTS"},
        {"GES INVALIDATIONS", "GES_INVALIDATIONS"},
    };
    static constexpr auto kRecord = section::sharedRecord<12>(kColumns1, kColumns2);

    bool getLIBRARY_CACHE_ACTIVITY_1_ALL(int pair);
    bool getLIBRARY_CACHE_ACTIVITY_1_COL(int pair);
    bool getLIBRARY_CACHE_ACTIVITY_2_ALL(int pair);
    bool getLIBRARY_CACHE_ACTIVITY_2_COL(int pair);
};
