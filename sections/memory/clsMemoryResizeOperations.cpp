#include "clsMemoryResizeOperations.h"

#include <string>

#include "session/clsSnapId.h"
#include "sections/common/SqlText.h"

namespace {

using section::Fetch;
using section::Statement;

// An operation counts when it started or ended within the pair; one that
// spans the whole pair does not.
constexpr section::SqlText kSelect{R"(select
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
)"};

constexpr std::string allSql() { return std::string(kSelect.view()) + "order by OP_ST_TM, OPER_TYPE desc "; }
// The component's operation with the latest start time in the pair.
constexpr std::string colSql()
{
    return "select * from ( select * from ( " + std::string(kSelect.view())
           + ") Z where Z.COMP = :B5 order by Z.OP_ST_TM desc ) ZZ where rownum = 1 ";
}
constexpr auto kAllSql = section::buildSql<allSql>();
constexpr auto kColSql = section::buildSql<colSql>();

constexpr section::BindParam kBinds[] = {
    {"B1", oradb::ORATYPE_NUMBER},      {"B2", oradb::ORATYPE_NUMBER},      {"btime", oradb::ORATYPE_VARCHAR2},
    {"etime", oradb::ORATYPE_VARCHAR2}, {"B5", oradb::ORATYPE_VARCHAR2},
};

constexpr Statement kStatements[] = {
    {"getMEMORY_RESIZE_OPERATIONS_ALL", kAllSql.view(), Fetch::AllRows},
    {"getMEMORY_RESIZE_OPERATIONS_COL", kColSql.view(), Fetch::KeyedRow},
};

constexpr section::ClassDescriptor kClass{"clsMemoryResizeOperations", section::Kind::RowSet, kBinds,
                                          clsMemoryResizeOperations::kRecord, kStatements};

consteval const Statement& S(std::string_view member) { return section::statementOf(kStatements, member); }

} // namespace

clsMemoryResizeOperations::clsMemoryResizeOperations() : SectionData(kClass) {}

const section::ClassDescriptor& clsMemoryResizeOperations::descriptor() { return kClass; }

bool clsMemoryResizeOperations::bindPair(int pair, const std::vector<std::string>& keys)
{
    const clsSnapId& s = snapId();
    return setBAIND_VALUE(s.START_DBID(pair), s.START_INSTANCE_NUMBER(pair), s.START_SNAP_TIME(pair),
                          s.END_SNAP_TIME(pair), keys.empty() ? std::string() : keys.front());
}

bool clsMemoryResizeOperations::getMEMORY_RESIZE_OPERATIONS_ALL(int pair)
{
    return fetch(S("getMEMORY_RESIZE_OPERATIONS_ALL"), pair);
}
bool clsMemoryResizeOperations::getMEMORY_RESIZE_OPERATIONS_COL(int pair)
{
    return fetch(S("getMEMORY_RESIZE_OPERATIONS_COL"), pair);
}
