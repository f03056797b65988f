#include "clsMemoryTargetAdvice.h"

#include <string>

#include "sections/common/SqlText.h"

namespace {

using section::Fetch;
using section::Statement;

const section::RowSetSql kSql = section::rowSetSql(section::sqlLines(R"(select
e.memory_size AS MS,
ROUND(e.memory_size_factor,1) AS MSF,
e.estd_db_time - nvl(b.estd_db_time, 0) AS EDBT,
DECODE(e.version, b.version, ' ', 'Y') AS AV
from stats$memory_target_advice b, stats$memory_target_advice e
where e.snap_id            = :B4
and   e.dbid               = :B1
and   e.instance_number    = :B2
and   b.snap_id(+)         = :B3
and   b.dbid(+)            = :B1
and   b.dbid(+)            = e.dbid
and   b.instance_number(+) = :B2
and   b.instance_number(+) = e.instance_number
and   b.memory_size(+)     = e.memory_size
and   b.version(+)         = e.version
)"), "order by e.memory_size", "Z.MS = :B5 and Z.MSF = :B6");

constexpr section::BindParam kBinds[] = {
    {"B1", oradb::ORATYPE_NUMBER}, {"B2", oradb::ORATYPE_NUMBER}, {"B3", oradb::ORATYPE_NUMBER},
    {"B4", oradb::ORATYPE_NUMBER}, {"B5", oradb::ORATYPE_NUMBER}, {"B6", oradb::ORATYPE_NUMBER},
};

constexpr Statement kShapes[] = {
    section::withText({"getMEMORY_TARGET_ADVICE_ALL", {}, Fetch::AllRows}, kSql.all),
    section::withText({"getMEMORY_TARGET_ADVICE_COL", {}, Fetch::KeyedRow}, kSql.keyed),
};
const section::StatementTexts kStatements{kShapes};

const section::ClassDescriptor kClass{"clsMemoryTargetAdvice", section::Kind::RowSet, kBinds,
                                      clsMemoryTargetAdvice::kRecord, kStatements.all()};

constexpr section::StatementNames S{kShapes};

} // namespace

clsMemoryTargetAdvice::clsMemoryTargetAdvice() : SectionData(kClass) {}

const section::ClassDescriptor& clsMemoryTargetAdvice::descriptor() { return kClass; }

bool clsMemoryTargetAdvice::getMEMORY_TARGET_ADVICE_ALL(int pair)
{
    return fetch(kStatements(S("getMEMORY_TARGET_ADVICE_ALL")), pair);
}
bool clsMemoryTargetAdvice::getMEMORY_TARGET_ADVICE_COL(int pair)
{
    return fetch(kStatements(S("getMEMORY_TARGET_ADVICE_COL")), pair);
}
