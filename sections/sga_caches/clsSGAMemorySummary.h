#pragma once

#include "sections/common/SectionData.h"

// "SGA Memory Summary": each STATS$SGA region present at both snapshots of
// the pair, its size in MB at each and the change. A row-set class keyed by
// the region name (B5).
class clsSGAMemorySummary : public section::SectionData {
public:
    clsSGAMemorySummary();
    static const section::ClassDescriptor& descriptor();

    static constexpr section::FieldDef kRecord[] = {
        {"SGA_REGIONS"}, {"START_SIZE_MB"}, {"END_SIZE_MB"}, {"DIFF_SIZE_MB"},
    };

    bool setBAIND_VALUE(const std::string& dbid, const std::string& instanceNumber, const std::string& startSnapId,
                        const std::string& endSnapId, const std::string& region)
    {
        return bind({dbid, instanceNumber, startSnapId, endSnapId, region});
    }
    bool getSGA_MEMORY_SUMMARY_ALL(int pair);
    bool getSGA_MEMORY_SUMMARY_COL(int pair);
};
