#include "clsLatchActivity.h"

#include <string>

#include "sections/common/SqlText.h"

namespace {

using section::Fetch;
using section::Statement;

// Every quotient compares its two counters first and gives ' ' when the
// divisor did not move.
const section::RowSetSql kSql = section::rowSetSql(section::sqlLines(section::sqlJoin({R"(select
b.name AS LATCH,
e.gets - b.gets AS GET_REQUESTS,
DECODE(e.gets, b.gets, ' ',ROUND((e.misses - b.misses) * 100 / (e.gets - b.gets),1)) AS PCT_GET_MISS,
DECODE(e.misses, b.misses, ' ',ROUND((e.sleeps - b.sleeps) / (e.misses - b.misses),1)) AS AVG_SLPS_MISS,
ROUND((e.wait_time - b.wait_time) / 1000000) AS WAIT_TIME_SEC,
e.immediate_gets - b.immediate_gets AS NOWAIT_REQUESTS,
DECODE(e.immediate_gets,b.immediate_gets, ' ',ROUND((e.immediate_misses - b.immediate_misses) * 100 / (e.immediate_gets - b.immediate_gets))) AS PCT_NOWAIT_MISS
)",
    section::pairJoinLines("stats$latch", {.from = "from  ", .andLead = "and   ", .column = 24}),
    R"(and   b.name            = e.name
and   (e.gets - b.gets + e.immediate_gets - b.immediate_gets) > 0
)"})), "order by b.name", "Z.LATCH = :B5");

constexpr section::BindParam kBinds[] = {
    {"B1", oradb::ORATYPE_NUMBER}, {"B2", oradb::ORATYPE_NUMBER},   {"B3", oradb::ORATYPE_NUMBER},
    {"B4", oradb::ORATYPE_NUMBER}, {"B5", oradb::ORATYPE_VARCHAR2},
};

constexpr Statement kShapes[] = {
    section::withText({"getLATCH_ACTIVITY_ALL", {}, Fetch::AllRows}, kSql.all),
    section::withText({"getLATCH_ACTIVITY_COL", {}, Fetch::KeyedRow}, kSql.keyed),
};
const section::StatementTexts kStatements{kShapes};

const section::ClassDescriptor kClass{"clsLatchActivity", section::Kind::RowSet, kBinds,
                                      clsLatchActivity::kRecord, kStatements.all()};

constexpr section::StatementNames S{kShapes};

} // namespace

clsLatchActivity::clsLatchActivity() : SectionData(kClass) {}

const section::ClassDescriptor& clsLatchActivity::descriptor() { return kClass; }

bool clsLatchActivity::getLATCH_ACTIVITY_ALL(int pair) { return fetch(kStatements(S("getLATCH_ACTIVITY_ALL")), pair); }
bool clsLatchActivity::getLATCH_ACTIVITY_COL(int pair) { return fetch(kStatements(S("getLATCH_ACTIVITY_COL")), pair); }
