#pragma once

#include "sections/common/SectionData.h"

// "Cache Size Changes": the automatically sized SGA pools ("__db_cache_size",
// "__shared_pool_size", ... of STATS$PARAMETER) in MB at the pair's two
// snapshots and their difference. A row-set class keyed by the pool's display
// name (B5).
class clsCacheSizeChanges : public section::SectionData {
public:
    clsCacheSizeChanges();
    static const section::ClassDescriptor& descriptor();

    static constexpr section::FieldDef kRecord[] = {
        {"CACHE"}, {"START_SIZE_MB"}, {"END_SIZE_MB"}, {"DIFF_SIZE_MB"},
    };

    bool setBAIND_VALUE(const std::string& dbid, const std::string& instanceNumber, const std::string& startSnapId,
                        const std::string& endSnapId, const std::string& cache)
    {
        return bind({dbid, instanceNumber, startSnapId, endSnapId, cache});
    }
    bool getCACHE_SIZE_CHANGES_ALL(int pair);
    bool getCACHE_SIZE_CHANGES_COL(int pair);
};
