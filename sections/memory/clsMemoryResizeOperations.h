#pragma once

#include <string>

#include "sections/common/SectionData.h"

// "Memory Resize Operations": the memory resize operations of the instance
// that started or ended within a pair's time span, both snapshot times
// included, whichever snapshot stored them (STATS$MEMORY_RESIZE_OPS).
// Selected by time: the binds are B1, B2, the begin and end snapshot times
// (btime, etime, 'YYYY-MM-DD HH24:MI:SS') and B5. Oracle 11.
class clsMemoryResizeOperations : public section::SectionData {
public:
    clsMemoryResizeOperations();
    static const section::ClassDescriptor& descriptor();

    // The STAT column's property is named `stat`.
    static constexpr section::FieldDef kRecord[] = {
        {"OP_ST_TM"}, {"ELAPSD_S"}, {"COMP"}, {"INI_SZ"}, {"OP_TM"},
        {"END_SZ"},   {"STAT"},     {"NUM_OPS"}, {"OPER_TYPE"},
    };

    // B5: the abbreviated component name of the keyed statement ("" for the
    // interval grid).
    // Binds pair i by its snapshot times instead of its snapshot ids.
    bool bindPair(int pair, const std::vector<std::string>& keys) override;
    bool getMEMORY_RESIZE_OPERATIONS_ALL(int pair);
    bool getMEMORY_RESIZE_OPERATIONS_COL(int pair);
};
