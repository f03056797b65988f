#pragma once

#include "sections/common/MetricTable.h"
#include "sections/common/SectionData.h"

// "Resource Limit Stats": the STATS$RESOURCE_LIMIT rows stored with the
// pair's end snapshot, as stored ("UNLIMITED" included). A row-set class keyed
// by the resource name (B5).
class clsResourceLimitStats : public section::SectionData {
public:
    clsResourceLimitStats();
    static const section::ClassDescriptor& descriptor();

    // The grid's columns, the key first; the record is their fields.
    static constexpr section::Column kColumns[] = {
        {"RESOURCE NAME", "RESOURCE_NAME"},
        {"CURRENT UTILIZATION", "CURRENT_UTILIZATION"},
        {"MAXIMUM UTILIZATION", "MAXIMUM_UTILIZATION"},
        {"INITIAL ALLOCATION", "INITIAL_ALLOCATION"},
        {"LIMIT", "LIMIT"},
    };
    static constexpr auto kRecord = section::recordOf(kColumns);

    bool getRESOURCE_LIMIT_STATS_ALL(int pair);
    bool getRESOURCE_LIMIT_STATS_COL(int pair);
};
