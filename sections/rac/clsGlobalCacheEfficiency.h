#pragma once

#include "sections/common/SectionData.h"

// "Global Cache Efficiency": the buffer gets of a pair served from the local
// cache, from another instance's cache and from disk, in percent, from STATS$SYSSTAT.
// Gets that did not move show a blank instead of a failed division. Oracle 10 and 11
// RAC.
class clsGlobalCacheEfficiency : public section::SectionData {
public:
    clsGlobalCacheEfficiency();
    static const section::ClassDescriptor& descriptor();

    static constexpr section::FieldDef kRecord[] = {
        {"LOCAL_CACHE"}, {"REMOTE_CACHE"}, {"DISK"},
    };

    bool getALL(int pair);
    bool getLOCAL_CACHE(int pair);
    bool getREMOTE_CACHE(int pair);
    bool getDISK(int pair);
};
