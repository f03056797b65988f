#include "clsMemoryDynamicComponents.h"

#include <string>

#include "sections/common/SqlText.h"

namespace {

using section::Fetch;
using section::Statement;

// COMP abbreviates "DEFAULT " to "D:", "KEEP " to "K:" and "RECYCLE" to "R:".
const section::RowSetSql kSql = section::rowSetSql(section::sqlLines(section::sqlJoin({R"(select
replace(replace(replace(e.component, 'DEFAULT ', 'D:'), 'KEEP ', 'K:'), 'RECYCLE','R:') AS COMP,
ROUND(b.current_size / 1048576) AS BEG_SIZE,
DECODE(e.current_size, b.current_size, ' ', ROUND(e.current_size / 1048576)) AS END_SIZE,
e.oper_count - b.oper_count AS OP_CNT,
substr(e.last_oper_type,1,6) || decode(e.last_oper_type, 'STATIC', ' ', '/') || substr(e.last_oper_mode,1,3) AS LOMOD,
nvl(to_char(e.last_oper_time, 'YYYY-MM-DD HH24:MI:SS'),' ') AS LOTIM
)",
    section::pairJoinLines("stats$memory_dynamic_comps", {.andLead = "and   ", .column = 24}),
    R"(and   b.component       = e.component
and   (e.current_size + b.current_size > 0 or e.oper_count - b.oper_count > 0)
)"})), "order by e.component", "Z.COMP = :B5");

constexpr section::BindParam kBinds[] = {
    {"B1", oradb::ORATYPE_NUMBER}, {"B2", oradb::ORATYPE_NUMBER},   {"B3", oradb::ORATYPE_NUMBER},
    {"B4", oradb::ORATYPE_NUMBER}, {"B5", oradb::ORATYPE_VARCHAR2},
};

constexpr Statement kShapes[] = {
    section::withText({"getMEMORY_DYNAMIC_COMPONENTS_ALL", {}, Fetch::AllRows}, kSql.all),
    section::withText({"getMEMORY_DYNAMIC_COMPONENTS_COL", {}, Fetch::KeyedRow}, kSql.keyed),
};
const section::StatementTexts kStatements{kShapes};

const section::ClassDescriptor kClass{"clsMemoryDynamicComponents", section::Kind::RowSet, kBinds,
                                      clsMemoryDynamicComponents::kRecord, kStatements.all()};

constexpr section::StatementNames S{kShapes};

} // namespace

clsMemoryDynamicComponents::clsMemoryDynamicComponents() : SectionData(kClass) {}

const section::ClassDescriptor& clsMemoryDynamicComponents::descriptor() { return kClass; }

bool clsMemoryDynamicComponents::getMEMORY_DYNAMIC_COMPONENTS_ALL(int pair)
{
    return fetch(kStatements(S("getMEMORY_DYNAMIC_COMPONENTS_ALL")), pair);
}
bool clsMemoryDynamicComponents::getMEMORY_DYNAMIC_COMPONENTS_COL(int pair)
{
    return fetch(kStatements(S("getMEMORY_DYNAMIC_COMPONENTS_COL")), pair);
}
