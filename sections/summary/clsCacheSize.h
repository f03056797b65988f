#pragma once

#include <string>

#include "sections/common/SectionData.h"

// "Cache Sizes": buffer cache and shared pool in MB at both snapshots of a
// pair, block size and log buffer in KB at the begin snapshot, from
// STATS$PARAMETER. A single-row class; the same statements on 9, 10 and 11.
class clsCacheSize : public section::SectionData {
public:
    clsCacheSize();
    static const section::ClassDescriptor& descriptor();

    // The row record.
    static constexpr section::FieldDef kRecord[] = {
        {"START_BC_MB"}, {"END_BC_MB"}, {"START_SP_MB"}, {"END_SP_MB"}, {"DB_BLOCK_KB"}, {"LOG_BUF_KB"},
    };


    bool getALL(int pair);
    bool getBURRER_CACHE_SIZE(int pair);
    bool getSHARED_POOL_SIZE(int pair);
    bool getSTANDERD_BLOCK_SIZE(int pair);
    bool getLOG_BUFFER_SIZE(int pair);

};
