#include "clsLatchMissSources.h"

#include <string>

#include "sections/common/SqlText.h"

namespace {

using section::Fetch;
using section::Statement;

// "sleeps" is the SLEEPS column of the select list.
const section::RowSetSql kSql = section::rowSetSql(section::sqlLines(R"(select
e.parent_name AS LATCH_NAME,
e.where_in_code AS WHERE_FROM,
e.nwfail_count - nvl(b.nwfail_count,0) AS NOWAIT_MISSES,
e.sleep_count - nvl(b.sleep_count,0) AS SLEEPS,
e.wtr_slp_count - nvl(b.wtr_slp_count,0) AS WAITER_SLEEPS
from stats$latch_misses_summary b, stats$latch_misses_summary e
where b.snap_id(+)         = :B3
and   e.snap_id            = :B4
and   b.dbid(+)            = :B1
and   e.dbid               = :B1
and   b.dbid(+)            = e.dbid
and   b.instance_number(+) = :B2
and   e.instance_number    = :B2
and   b.instance_number(+) = e.instance_number
and   b.parent_name(+)     = e.parent_name
and   b.where_in_code(+)   = e.where_in_code
and   e.sleep_count        > nvl(b.sleep_count,0)
)"), "order by e.parent_name, sleeps desc", "Z.LATCH_NAME = :B5 and Z.WHERE_FROM = :B6");

constexpr section::BindParam kBinds[] = {
    {"B1", oradb::ORATYPE_NUMBER}, {"B2", oradb::ORATYPE_NUMBER},   {"B3", oradb::ORATYPE_NUMBER},
    {"B4", oradb::ORATYPE_NUMBER}, {"B5", oradb::ORATYPE_VARCHAR2}, {"B6", oradb::ORATYPE_VARCHAR2},
};

constexpr Statement kShapes[] = {
    section::withText({"getLATCH_MISS_SOURCES_ALL", {}, Fetch::AllRows}, kSql.all),
    section::withText({"getLATCH_MISS_SOURCES_COL", {}, Fetch::KeyedRow}, kSql.keyed),
};
const section::StatementTexts kStatements{kShapes};

const section::ClassDescriptor kClass{"clsLatchMissSources", section::Kind::RowSet, kBinds,
                                      clsLatchMissSources::kRecord, kStatements.all()};

constexpr section::StatementNames S{kShapes};

} // namespace

clsLatchMissSources::clsLatchMissSources() : SectionData(kClass) {}

const section::ClassDescriptor& clsLatchMissSources::descriptor() { return kClass; }

bool clsLatchMissSources::getLATCH_MISS_SOURCES_ALL(int pair) { return fetch(kStatements(S("getLATCH_MISS_SOURCES_ALL")), pair); }
bool clsLatchMissSources::getLATCH_MISS_SOURCES_COL(int pair) { return fetch(kStatements(S("getLATCH_MISS_SOURCES_COL")), pair); }
