#pragma once

#include "sections/common/SectionData.h"

// "Resource Limit Stats": the STATS$RESOURCE_LIMIT rows stored with the
// pair's end snapshot, as stored ("UNLIMITED" included). A row-set class keyed
// by the resource name (B5).
class clsResourceLimitStats : public section::SectionData {
public:
    clsResourceLimitStats();
    static const section::ClassDescriptor& descriptor();

    static constexpr section::FieldDef kRecord[] = {
        {"RESOURCE_NAME"}, {"CURRENT_UTILIZATION"}, {"MAXIMUM_UTILIZATION"}, {"INITIAL_ALLOCATION"}, {"LIMIT"},
    };

    bool setBAIND_VALUE(const std::string& dbid, const std::string& instanceNumber, const std::string& startSnapId,
                        const std::string& endSnapId, const std::string& resourceName)
    {
        return bind({dbid, instanceNumber, startSnapId, endSnapId, resourceName});
    }
    bool getRESOURCE_LIMIT_STATS_ALL(int pair);
    bool getRESOURCE_LIMIT_STATS_COL(int pair);
};
