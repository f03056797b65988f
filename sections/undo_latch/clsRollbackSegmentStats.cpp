#include "clsRollbackSegmentStats.h"

#include <string>

#include "sections/common/SqlText.h"

namespace {

using section::Fetch;
using section::Statement;

// The keyed statement wraps the whole statement, its ordering included.
const section::RowSetSql kSql = section::rowSetSql(section::sqlLines(section::sqlJoin({R"(select
b.usn AS USN,
e.gets - b.gets AS GETS,
decode(e.gets ,b.gets, ' ',ROUND((e.waits - b.waits) * 100 / (e.gets - b.gets),2)) AS WAITS,
e.writes  - b.writes  AS WRITES,
e.wraps   - b.wraps   AS WRAPS,
e.shrinks - b.shrinks AS SHRINKS,
e.extends - b.extends AS EXTENDS
)",
    section::pairJoinLines("stats$rollstat", {.andLead = "and   ", .column = 24}),
    R"(and   e.usn             = b.usn
order by e.usn
)"})), "", "Z.USN = :B5");

constexpr section::BindParam kBinds[] = {
    {"B1", oradb::ORATYPE_NUMBER}, {"B2", oradb::ORATYPE_NUMBER}, {"B3", oradb::ORATYPE_NUMBER},
    {"B4", oradb::ORATYPE_NUMBER}, {"B5", oradb::ORATYPE_NUMBER},
};
static_assert(section::keysFollow<clsRollbackSegmentStats::Keys>(kBinds));

constexpr Statement kShapes[] = {
    section::withText({"getROLLBACK_SEGMENT_STATS_ALL", {}, Fetch::AllRows}, kSql.all),
    section::withText({"getROLLBACK_SEGMENT_STATS_COL", {}, Fetch::KeyedRow}, kSql.keyed),
};
const section::StatementTexts kStatements{kShapes};

const section::ClassDescriptor kClass{"clsRollbackSegmentStats", section::Kind::RowSet, kBinds,
                                      clsRollbackSegmentStats::kRecord, kStatements.all()};

constexpr section::StatementNames S{kShapes};

} // namespace

clsRollbackSegmentStats::clsRollbackSegmentStats() : SectionData(kClass) {}

const section::ClassDescriptor& clsRollbackSegmentStats::descriptor() { return kClass; }

bool clsRollbackSegmentStats::getROLLBACK_SEGMENT_STATS_ALL(int pair)
{
    return fetch(kStatements(S("getROLLBACK_SEGMENT_STATS_ALL")), pair);
}
bool clsRollbackSegmentStats::getROLLBACK_SEGMENT_STATS_COL(int pair)
{
    return fetch(kStatements(S("getROLLBACK_SEGMENT_STATS_COL")), pair);
}
