#pragma once

#include <string>

#include "sections/common/BindKeys.h"
#include "sections/common/MetricTable.h"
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

    // The grid's columns, the 3 key columns (start, elapsed time, component)
    // first; the record is their fields and OPER_TYPE, which orders the rows
    // and no grid shows. The series table has two "STATUS" columns: the
    // operation's and, last, the interval's.
    static constexpr section::Column kColumns[] = {
        {"OPERATION TIME", "OP_ST_TM"}, {"ELAP(S)", "ELAPSD_S"},        {"CACHE", "COMP"},
        {"INIT SIZE(M)", "INI_SZ"},     {"DELTA(M) & MODE", "OP_TM"}, {"FINAL SIZE(M)", "END_SZ"},
        {"STATUS", "STAT"},             {"NUM OPS", "NUM_OPS"},
    };
    static constexpr std::string_view kOrderField[] = {"OPER_TYPE"};
    static constexpr auto kRecord = section::recordOf(kColumns, kOrderField);

    // The key bound after B1, B2, btime and etime.
    struct Keys {
        [[no_unique_address]] section::NamedOnly<Keys> named = {};
        section::Key<"B5"> component; // the abbreviated component of the keyed statement; "" for the interval grid
    };

    // Binds pair i by its snapshot times instead of its snapshot ids.
    bool bindPair(int pair, const std::vector<std::string>& keys) override;
    bool getMEMORY_RESIZE_OPERATIONS_ALL(int pair);
    bool getMEMORY_RESIZE_OPERATIONS_COL(int pair);
};
