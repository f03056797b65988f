#include "clsInterconnectPingStats.h"

#include "sections/common/SqlText.h"

namespace {

using section::Fetch;
using section::Statement;

constexpr std::string_view kLines = R"(select
e.target_instance AS TARGET_INSTANCE,
e.iter_500b - nvl(b.iter_500b,0) AS CNT500B,
(e.wait_500b - nvl(b.wait_500b,0))/1000000 AS WAIT500B,
DECODE(e.iter_500b - nvl(b.iter_500b,0), 0, ' ', ROUND((e.wait_500b - nvl(b.wait_500b,0)) / (e.iter_500b - nvl(b.iter_500b,0))/1000,1)) AS AV500B,
DECODE(e.iter_500b - nvl(b.iter_500b,0), 0, ' ', ROUND(SQRT(greatest((1000*(e.waitsq_500b - nvl(b.waitsq_500b,0)) / greatest(e.iter_500b - nvl(b.iter_500b,0),1)) - ((e.wait_500b - nvl(b.wait_500b,0))/(e.iter_500b - nvl(b.iter_500b,0))) * ((e.wait_500b - nvl(b.wait_500b,0))/(e.iter_500b - nvl(b.iter_500b,0))), 0)) / 1000, 1)) AS SD500B,
e.iter_8k - nvl(b.iter_8k,0) AS CNT8K,
(e.wait_8k - nvl(b.wait_8k,0))/1000000 AS WAIT8K,
DECODE(e.iter_8k - nvl(b.iter_8k,0), 0, ' ', ROUND((e.wait_8k - nvl(b.wait_8k,0)) / (e.iter_8k - nvl(b.iter_8k,0))/1000,1)) AS AV8K,
DECODE(e.iter_8k - nvl(b.iter_8k,0), 0, ' ', ROUND(SQRT(greatest((1000*(e.waitsq_8k - nvl(b.waitsq_8k,0)) / greatest(e.iter_8k - nvl(b.iter_8k,0),1)) - ((e.wait_8k - nvl(b.wait_8k,0))/(e.iter_8k - nvl(b.iter_8k,0))) * ((e.wait_8k - nvl(b.wait_8k,0))/(e.iter_8k - nvl(b.iter_8k,0))), 0)) / 1000, 1)) AS SD8K
from stats$interconnect_pings b, stats$interconnect_pings e
where b.snap_id(+) = :B3
and e.snap_id = :B4
and b.instance_number(+) = :B2
and e.instance_number = :B2
and b.dbid(+) = :B1
and e.dbid = :B1
and b.instance_number(+) = e.instance_number
and b.dbid(+) = e.dbid
and b.target_instance(+) = e.target_instance
order by target_instance
)";

const std::string kAllSql = section::sqlLines(kLines);
const std::string kKeyedSql = section::keyedLines(kLines, 4, 1, ") Z where Z.TARGET_INSTANCE = :B5");

constexpr section::BindParam kBinds[] = {
    {"B1", oradb::ORATYPE_NUMBER}, {"B2", oradb::ORATYPE_NUMBER},   {"B3", oradb::ORATYPE_NUMBER},
    {"B4", oradb::ORATYPE_NUMBER}, {"B5", oradb::ORATYPE_VARCHAR2},
};

constexpr Statement kShapes[] = {
    section::withText({"getINTERCONNECT_PING_STATS_ALL", {}, Fetch::AllRows}, kAllSql),
    section::withText({"getINTERCONNECT_PING_STATS_COL", {}, Fetch::KeyedRow}, kKeyedSql),
};
const section::StatementTexts kStatements{kShapes};

const section::ClassDescriptor kClass{"clsInterconnectPingStats", section::Kind::RowSet, kBinds,
                                      clsInterconnectPingStats::kRecord, kStatements.all()};

constexpr section::StatementNames S{kShapes};

} // namespace

clsInterconnectPingStats::clsInterconnectPingStats() : SectionData(kClass) {}

const section::ClassDescriptor& clsInterconnectPingStats::descriptor() { return kClass; }

bool clsInterconnectPingStats::getINTERCONNECT_PING_STATS_ALL(int pair)
{
    return fetch(kStatements(S("getINTERCONNECT_PING_STATS_ALL")), pair);
}
bool clsInterconnectPingStats::getINTERCONNECT_PING_STATS_COL(int pair)
{
    return fetch(kStatements(S("getINTERCONNECT_PING_STATS_COL")), pair);
}
