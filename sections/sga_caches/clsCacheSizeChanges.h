#pragma once

#include "sections/common/MetricTable.h"
#include "sections/common/SectionData.h"

// "Cache Size Changes": the automatically sized SGA pools ("__db_cache_size",
// "__shared_pool_size", ... of STATS$PARAMETER) in MB at the pair's two
// snapshots and their difference. A row-set class keyed by the pool's display
// name (B5).
class clsCacheSizeChanges : public section::SectionData {
public:
    clsCacheSizeChanges();
    static const section::ClassDescriptor& descriptor();

    // The grid's columns, the key first; the record is their fields.
    static constexpr section::Column kColumns[] = {
        {"CACHE", "CACHE"},
        {"START SIZE(MB)", "START_SIZE_MB"},
        {"END SIZE(MB)", "END_SIZE_MB"},
        {"DIFF SIZE(MB)", "DIFF_SIZE_MB"},
    };
    static constexpr auto kRecord = section::recordOf(kColumns);

    bool getCACHE_SIZE_CHANGES_ALL(int pair);
    bool getCACHE_SIZE_CHANGES_COL(int pair);
};
