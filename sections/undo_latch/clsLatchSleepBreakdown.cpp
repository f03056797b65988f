#include "clsLatchSleepBreakdown.h"

#include <string>

#include "sections/common/SqlText.h"

namespace {

using section::Fetch;
using section::Statement;

// "misses" is the MISSES column of the select list.
const section::RowSetSql kSql = section::rowSetSql(section::sqlLines(section::sqlJoin({R"(select
b.name AS LATCH_NAME,
e.gets - b.gets AS GET_REQUESTS,
e.misses - b.misses AS MISSES,
e.sleeps - b.sleeps AS SLEEPS,
e.spin_gets - b.spin_gets AS SPIN_GETS
)",
    section::pairJoinLines("stats$latch", {.andLead = "and   ", .column = 24}),
    R"(and   b.name            = e.name
and   e.sleeps - b.sleeps > 0
)"})), "order by misses desc", "Z.LATCH_NAME = :B5");

constexpr section::BindParam kBinds[] = {
    {"B1", oradb::ORATYPE_NUMBER}, {"B2", oradb::ORATYPE_NUMBER},   {"B3", oradb::ORATYPE_NUMBER},
    {"B4", oradb::ORATYPE_NUMBER}, {"B5", oradb::ORATYPE_VARCHAR2},
};

constexpr Statement kShapes[] = {
    section::withText({"getLATCH_SLEEP_BREAKDOWN_ALL", {}, Fetch::AllRows}, kSql.all),
    section::withText({"getLATCH_SLEEP_BREAKDOWN_COL", {}, Fetch::KeyedRow}, kSql.keyed),
};
const section::StatementTexts kStatements{kShapes};

const section::ClassDescriptor kClass{"clsLatchSleepBreakdown", section::Kind::RowSet, kBinds,
                                      clsLatchSleepBreakdown::kRecord, kStatements.all()};

constexpr section::StatementNames S{kShapes};

} // namespace

clsLatchSleepBreakdown::clsLatchSleepBreakdown() : SectionData(kClass) {}

const section::ClassDescriptor& clsLatchSleepBreakdown::descriptor() { return kClass; }

bool clsLatchSleepBreakdown::getLATCH_SLEEP_BREAKDOWN_ALL(int pair)
{
    return fetch(kStatements(S("getLATCH_SLEEP_BREAKDOWN_ALL")), pair);
}
bool clsLatchSleepBreakdown::getLATCH_SLEEP_BREAKDOWN_COL(int pair)
{
    return fetch(kStatements(S("getLATCH_SLEEP_BREAKDOWN_COL")), pair);
}
