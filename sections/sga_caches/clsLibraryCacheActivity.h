#pragma once

#include "sections/common/SectionData.h"

// "Library Cache Activity[1]" and "[2]": per library cache namespace whose
// gets grew in the pair, the increases of STATS$LIBRARYCACHE's counters; [1]
// gets, pins, reloads and invalidations, [2] (RAC) the global enqueue service
// counts. A row-set class keyed by the namespace (B5); one record for both.
class clsLibraryCacheActivity : public section::SectionData {
public:
    clsLibraryCacheActivity();
    static const section::ClassDescriptor& descriptor();

    static constexpr section::FieldDef kRecord[] = {
        {"NAMESPACE"},         {"GET_REQUESTS"},     {"GET_PCT_MISS"},       {"PIN_REQUESTS"},
        {"PIN_PCT_MISS"},      {"RELOADS"},          {"INVALIDATIONS"},      {"GES_LOCK_REQUESTS"},
        {"GES_PIN_REQUESTS"},  {"GES_PIN_RELEASES"}, {"GES_INVAL_REQUESTS"}, {"GES_INVALIDATIONS"},
    };

    bool getLIBRARY_CACHE_ACTIVITY_1_ALL(int pair);
    bool getLIBRARY_CACHE_ACTIVITY_1_COL(int pair);
    bool getLIBRARY_CACHE_ACTIVITY_2_ALL(int pair);
    bool getLIBRARY_CACHE_ACTIVITY_2_COL(int pair);
};
