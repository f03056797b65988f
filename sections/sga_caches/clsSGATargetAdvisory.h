#pragma once

#include "sections/common/SectionData.h"

// "SGA Target Advisory": the STATS$SGA_TARGET_ADVICE rows stored with the
// pair's end snapshot, one per candidate SGA target size. A row-set class
// keyed by the size (B5) and the rounded size factor (B6).
class clsSGATargetAdvisory : public section::SectionData {
public:
    clsSGATargetAdvisory();
    static const section::ClassDescriptor& descriptor();

    static constexpr section::FieldDef kRecord[] = {
        {"SGA_TARGET_SIZE_MB"}, {"SGA_SIZE_FACTOR"}, {"EST_DB_TIME_SEC"}, {"EST_DB_TIME_FACTOR"},
        {"EST_PHYSICAL_READS"},
    };

    bool setBAIND_VALUE(const std::string& dbid, const std::string& instanceNumber, const std::string& startSnapId,
                        const std::string& endSnapId, const std::string& size, const std::string& factor)
    {
        return bind({dbid, instanceNumber, startSnapId, endSnapId, size, factor});
    }
    bool getSGA_TARGET_ADVISORY_ALL(int pair);
    bool getSGA_TARGET_ADVISORY_COL(int pair);
};
