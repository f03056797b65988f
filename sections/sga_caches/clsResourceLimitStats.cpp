#include "clsResourceLimitStats.h"

#include "sections/common/SqlText.h"

namespace {

using section::Fetch;
using section::Statement;

constexpr std::string_view kLimits = R"(select
resource_name       AS RESOURCE_NAME,
current_utilization AS CURRENT_UTILIZATION,
max_utilization     AS MAXIMUM_UTILIZATION,
initial_allocation  AS INITIAL_ALLOCATION,
limit_value         AS LIMIT
from stats$resource_limit
where snap_id         = :B4
and dbid              = :B1
and instance_number   = :B2
order by RESOURCE_NAME
)";

const std::string kLimitsAll = section::sqlLines(kLimits);
const std::string kLimitsKeyed = section::keyedLines(kLimits, 4, 1, ") Z where Z.RESOURCE_NAME = :B5");

constexpr Statement kShapes[] = {
    section::withText({"getRESOURCE_LIMIT_STATS_ALL", {}, Fetch::AllRows}, kLimitsAll),
    section::withText({"getRESOURCE_LIMIT_STATS_COL", {}, Fetch::KeyedRow}, kLimitsKeyed),
};
const section::StatementTexts kStatements{kShapes};

constexpr section::BindParam kBinds[] = {
    {"B1", oradb::ORATYPE_NUMBER}, {"B2", oradb::ORATYPE_NUMBER},   {"B3", oradb::ORATYPE_NUMBER},
    {"B4", oradb::ORATYPE_NUMBER}, {"B5", oradb::ORATYPE_VARCHAR2},
};

const section::ClassDescriptor kClass{"clsResourceLimitStats", section::Kind::RowSet, kBinds,
                                      clsResourceLimitStats::kRecord, kStatements.all()};

constexpr section::StatementNames S{kShapes};

} // namespace

clsResourceLimitStats::clsResourceLimitStats() : SectionData(kClass) {}

const section::ClassDescriptor& clsResourceLimitStats::descriptor() { return kClass; }

bool clsResourceLimitStats::getRESOURCE_LIMIT_STATS_ALL(int pair)
{
    return fetch(kStatements(S("getRESOURCE_LIMIT_STATS_ALL")), pair);
}
bool clsResourceLimitStats::getRESOURCE_LIMIT_STATS_COL(int pair)
{
    return fetch(kStatements(S("getRESOURCE_LIMIT_STATS_COL")), pair);
}
