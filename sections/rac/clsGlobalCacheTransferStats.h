#pragma once

#include "sections/common/MetricTable.h"
#include "sections/common/SectionData.h"

// "Global Cache Transfer Stats": the CR and current blocks the instance
// received over a pair from each instance, by block class (every class but
// data block, undo header and undo block folded into "others"), with the
// immediate, busy and congested shares; from STATS$INSTANCE_CACHE_TRANSFER.
// Oracle 10 and 11 RAC.
//
// The keyed statement finds one row by the block class and the sending
// instance together: on a cluster of three or more, several instances send
// the same class, and a series follows the one that was double-clicked.
class clsGlobalCacheTransferStats : public section::SectionData {
public:
    clsGlobalCacheTransferStats();
    static const section::ClassDescriptor& descriptor();

    // The grid's columns, the two key columns first; the record is their fields.
    static constexpr section::Column kColumns[] = {
        {"INST NO", "INST"},
        {"BLOCK CLASS", "BLOCK_CLASS"},
        {"CR BLOCKS RECEIVED", "TOTCR"},
        {"CR % IMMED", "CR_BLKIMM"},
        {"CR % BUSY", "CR_BLKBUS"},
        {"CR % CONGST", "CR_BLKCGT"},
        {"CU BLOCKS RECEIVED", "TOTCU"},
        {"CU % IMMED", "CU_BLKIMM"},
        {"CU % BUSY", "CU_BLKBUS"},
        {"CU % CONGST", "CU_BLKCGT"},
    };
    static constexpr auto kRecord = section::recordOf(kColumns);

    // B5 is the block class, B6 the sending instance (both empty for the
    // interval grid).
    bool getGLOBAL_CACHE_TRANSFER_STATS_Y_ALL(int pair);
    bool getGLOBAL_CACHE_TRANSFER_STATS_Y_COL(int pair);
};
