#pragma once

#include <string>

#include "sections/common/SectionData.h"

// "Global Enqueue Stats": every STATS$DLM_MISC statistic recorded at both
// snapshots of a pair, with its growth, per second and per transaction. The
// rates divide by ELA and TRAN, which the class computes while it binds; 0
// seconds or 0 transactions show a blank. Oracle 10 and 11 RAC.
class clsGlobalEnqueueStats : public section::SectionData {
public:
    clsGlobalEnqueueStats();
    static const section::ClassDescriptor& descriptor();

    static constexpr section::FieldDef kRecord[] = {
        {"STATISTIC"}, {"TOTAL"}, {"PER_SECOND"}, {"PER_TRANS"},
    };

    // B5 is the statistic's name (empty for the interval grid).
    bool setBAIND_VALUE(const std::string& b1, const std::string& b2, const std::string& b3, const std::string& b4,
                        const std::string& key)
    {
        return bind({b1, b2, b3, b4, key});
    }
    bool getGLOBAL_ENQUEUE_STATS_ALL(int pair);
    bool getGLOBAL_ENQUEUE_STATS_COL(int pair);
};
