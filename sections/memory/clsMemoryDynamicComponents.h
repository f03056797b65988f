#pragma once

#include "sections/common/MetricTable.h"
#include "sections/common/SectionData.h"

// "Memory Dynamic Components": every dynamically sized memory component
// present at both snapshots of a pair, with its size at each, the resize
// operations in between and its last operation as the end snapshot recorded
// it (STATS$MEMORY_DYNAMIC_COMPS). Oracle 11.
class clsMemoryDynamicComponents : public section::SectionData {
public:
    clsMemoryDynamicComponents();
    static const section::ClassDescriptor& descriptor();

    // The grid's columns, the key first; the record is their fields.
    static constexpr section::Column kColumns[] = {
        {"CACHE", "COMP"},
        {"START SNAP SIZE(M)", "BEG_SIZE"},
        {"END SNAP SIZE(M)", "END_SIZE"},
        {"OP COUNT", "OP_CNT"},
        {"LAST OP TYPE/MODE", "LOMOD"},
        {"LAST OP TIME", "LOTIM"},
    };
    static constexpr auto kRecord = section::recordOf(kColumns);

    // B5: the abbreviated component name of the keyed statement ("" for the
    // interval grid).
    bool getMEMORY_DYNAMIC_COMPONENTS_ALL(int pair);
    bool getMEMORY_DYNAMIC_COMPONENTS_COL(int pair);
};
