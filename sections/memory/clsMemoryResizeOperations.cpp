#include "clsMemoryResizeOperations.h"

#include <string>

#include "session/clsSnapId.h"
#include "sections/common/SqlText.h"

namespace {

using section::Fetch;
using section::Statement;

// An operation counts when it started or ended within the pair; one that
// spans the whole pair does not.
const std::string kSelect = section::sqlLines(R"(select
to_char(start_time, 'YYYY/MM/DD HH24:MI:SS') AS OP_ST_TM,
60 * 60 * 24 * (e.end_time - e.start_time) AS ELAPSD_S,
replace(replace(replace(e.component, 'DEFAULT ', 'D:'), 'KEEP ', 'K:'), 'RECYCLE','R:') AS COMP,
e.initial_size / 1048576 AS INI_SZ,
to_char((e.target_size - e.initial_size) / 1048576,'S9999') || ' ' || substr(e.oper_mode,1,3) AS OP_TM,
e.final_size / 1048576 AS END_SZ,
e.status AS STAT,
e.num_ops AS NUM_OPS,
e.oper_type AS OPER_TYPE
from stats$memory_resize_ops e
where e.dbid            = :B1
and   e.instance_number = :B2
and   (e.start_time between to_date(:btime, 'YYYY-MM-DD HH24:MI:SS') and to_date(:etime, 'YYYY-MM-DD HH24:MI:SS')
  or   e.end_time   between to_date(:btime, 'YYYY-MM-DD HH24:MI:SS') and to_date(:etime, 'YYYY-MM-DD HH24:MI:SS'))
)");
const std::string kAllSql = section::sqlJoin({kSelect, "order by OP_ST_TM, OPER_TYPE desc "});

// The component's operation with the latest start time in the pair.
const std::string kColSql = section::sqlJoin(
    {"select * from ( select * from ( ", kSelect, ") Z where Z.COMP = :B5 order by Z.OP_ST_TM desc ) ZZ where rownum = 1 "});

constexpr section::BindParam kBinds[] = {
    {"B1", oradb::ORATYPE_NUMBER},      {"B2", oradb::ORATYPE_NUMBER},      {"btime", oradb::ORATYPE_VARCHAR2},
    {"etime", oradb::ORATYPE_VARCHAR2}, {"B5", oradb::ORATYPE_VARCHAR2},
};
static_assert(section::keysFollow<clsMemoryResizeOperations::Keys>(kBinds));

constexpr Statement kShapes[] = {
    section::withText({"getMEMORY_RESIZE_OPERATIONS_ALL", {}, Fetch::AllRows}, kAllSql),
    section::withText({"getMEMORY_RESIZE_OPERATIONS_COL", {}, Fetch::KeyedRow}, kColSql),
};
const section::StatementTexts kStatements{kShapes};

const section::ClassDescriptor kClass{"clsMemoryResizeOperations", section::Kind::RowSet, kBinds,
                                      clsMemoryResizeOperations::kRecord, kStatements.all()};

constexpr section::StatementNames S{kShapes};

} // namespace

clsMemoryResizeOperations::clsMemoryResizeOperations() : SectionData(kClass) {}

const section::ClassDescriptor& clsMemoryResizeOperations::descriptor() { return kClass; }

bool clsMemoryResizeOperations::bindPair(int pair, const std::vector<std::string>& keys)
{
    const clsSnapId& s = snapId();
    return setBAIND_VALUE(s.START_DBID(pair), s.START_INSTANCE_NUMBER(pair), s.START_SNAP_TIME(pair),
                          s.END_SNAP_TIME(pair), section::keyValue<&Keys::component>(keys));
}

bool clsMemoryResizeOperations::getMEMORY_RESIZE_OPERATIONS_ALL(int pair)
{
    return fetch(kStatements(S("getMEMORY_RESIZE_OPERATIONS_ALL")), pair);
}
bool clsMemoryResizeOperations::getMEMORY_RESIZE_OPERATIONS_COL(int pair)
{
    return fetch(kStatements(S("getMEMORY_RESIZE_OPERATIONS_COL")), pair);
}
