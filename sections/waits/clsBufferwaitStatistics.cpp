#include "clsBufferwaitStatistics.h"

#include "sections/common/SqlText.h"

namespace {

using section::BindParam;
using section::Fetch;
using section::Statement;

// STATS$WAITSTAT keeps TIME in hundredths of a second. The pair join is
// written whole: its upper-case names and its order of conditions are not
// pairJoinLines'.
const section::RowSetSql kSql = section::rowSetSql(section::sqlLines(R"(select
e.class AS CLASSNAME,
e.wait_count - nvl(b.wait_count,0) AS ICNT,
ROUND((e.time - nvl(b.time,0)) / 100) AS ITIM,
ROUND(10 * (e.time - nvl(b.time,0)) / (e.wait_count - nvl(b.wait_count,0))) AS IAVG
from stats$waitstat b, stats$waitstat e
where b.SNAP_ID         = :B3
and   e.SNAP_ID         = :B4
and   b.DBID            = :B1
and   e.DBID            = :B1
and   b.INSTANCE_NUMBER = :B2
and   e.INSTANCE_NUMBER = :B2
and   b.DBID            = e.DBID
and   b.INSTANCE_NUMBER = e.INSTANCE_NUMBER
and   b.class           = e.class
and   b.wait_count      < e.wait_count
)"), "order by ITIM desc, ICNT desc", "Z.CLASSNAME = :B5");

constexpr BindParam kBinds[] = {
    {"B1", oradb::ORATYPE_NUMBER}, {"B2", oradb::ORATYPE_NUMBER}, {"B3", oradb::ORATYPE_NUMBER},
    {"B4", oradb::ORATYPE_NUMBER}, {"B5", oradb::ORATYPE_VARCHAR2},
};

constexpr Statement kShapes[] = {
    section::withText({"getBUFFER_WAIT_STATISTICS_ALL", {}, Fetch::AllRows}, kSql.all),
    section::withText({"getBUFFER_WAIT_STATISTICS_COL", {}, Fetch::KeyedRow}, kSql.keyed),
};
const section::StatementTexts kStatements{kShapes};

const section::ClassDescriptor kClass{"clsBufferwaitStatistics", section::Kind::RowSet, kBinds,
                                      clsBufferwaitStatistics::kRecord, kStatements.all()};

constexpr section::StatementNames S{kShapes};

} // namespace

clsBufferwaitStatistics::clsBufferwaitStatistics() : SectionData(kClass) {}

const section::ClassDescriptor& clsBufferwaitStatistics::descriptor() { return kClass; }

bool clsBufferwaitStatistics::getBUFFER_WAIT_STATISTICS_ALL(int pair)
{
    return fetch(kStatements(S("getBUFFER_WAIT_STATISTICS_ALL")), pair);
}
bool clsBufferwaitStatistics::getBUFFER_WAIT_STATISTICS_COL(int pair)
{
    return fetch(kStatements(S("getBUFFER_WAIT_STATISTICS_COL")), pair);
}
