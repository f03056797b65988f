#include "clsLibraryCacheActivity.h"

#include "sections/common/SqlText.h"

namespace {

using section::Fetch;
using section::Statement;

constexpr std::string_view kPart1 = R"(select
e.namespace AS NAMESPACE,
e.gets - b.gets AS GET_REQUESTS,
DECODE(e.gets,b.gets,' ',ROUND(100 - (e.gethits - b.gethits) * 100 / (e.gets - b.gets),1)) AS GET_PCT_MISS,
e.pins - b.pins AS PIN_REQUESTS,
DECODE(e.pins,b.pins,' ',ROUND(100 - (e.pinhits - b.pinhits) * 100 / (e.pins - b.pins),1)) AS PIN_PCT_MISS,
e.reloads - b.reloads AS RELOADS,
e.invalidations - b.invalidations AS INVALIDATIONS
from stats$librarycache b, stats$librarycache e
where b.snap_id       = :B3
and e.snap_id         = :B4
and e.dbid            = :B1
and b.dbid            = e.dbid
and e.instance_number = :B2
and b.instance_number = e.instance_number
and b.namespace       = e.namespace
and e.gets - b.gets   > 0
)";

constexpr std::string_view kPart2 = R"(select
e.namespace                                               AS NAMESPACE,
e.dlm_lock_requests         - b.dlm_lock_requests         AS GES_LOCK_REQUESTS,
e.dlm_pin_requests          - b.dlm_pin_requests          AS GES_PIN_REQUESTS,
e.dlm_pin_releases          - b.dlm_pin_releases          AS GES_PIN_RELEASES,
e.dlm_invalidation_requests - b.dlm_invalidation_requests AS GES_INVAL_REQUESTS,
e.dlm_invalidations         - b.dlm_invalidations         AS GES_INVALIDATIONS
from stats$librarycache b, stats$librarycache e
where b.snap_id        = :B3
and e.snap_id          = :B4
and e.dbid             = :B1
and b.dbid             = e.dbid
and e.instance_number  = :B2
and b.instance_number  = e.instance_number
and b.namespace        = e.namespace
and e.gets - b.gets    > 0
)";

const std::string kPart1All = section::sqlLines(kPart1);
const std::string kPart1Keyed = section::keyedLines(kPart1, 4, 0, ") Z where Z.NAMESPACE = :B5");
const std::string kPart2All = section::sqlLines(kPart2);
const std::string kPart2Keyed = section::keyedLines(kPart2, 4, 0, ") Z where Z.NAMESPACE = :B5");

constexpr auto kPart1Fields = section::fieldsOf(clsLibraryCacheActivity::kColumns1);
constexpr auto kPart2Fields = section::fieldsOf(clsLibraryCacheActivity::kColumns2);

constexpr Statement kShapes[] = {
    section::withText({"getLIBRARY_CACHE_ACTIVITY_1_ALL", {}, Fetch::AllRows, kPart1Fields}, kPart1All),
    section::withText({"getLIBRARY_CACHE_ACTIVITY_1_COL", {}, Fetch::KeyedRow, kPart1Fields}, kPart1Keyed),
    section::withText({"getLIBRARY_CACHE_ACTIVITY_2_ALL", {}, Fetch::AllRows, kPart2Fields}, kPart2All),
    section::withText({"getLIBRARY_CACHE_ACTIVITY_2_COL", {}, Fetch::KeyedRow, kPart2Fields}, kPart2Keyed),
};
const section::StatementTexts kStatements{kShapes};

constexpr section::BindParam kBinds[] = {
    {"B1", oradb::ORATYPE_NUMBER}, {"B2", oradb::ORATYPE_NUMBER},   {"B3", oradb::ORATYPE_NUMBER},
    {"B4", oradb::ORATYPE_NUMBER}, {"B5", oradb::ORATYPE_VARCHAR2},
};

const section::ClassDescriptor kClass{"clsLibraryCacheActivity", section::Kind::RowSet, kBinds,
                                      clsLibraryCacheActivity::kRecord, kStatements.all()};

constexpr section::StatementNames S{kShapes};

} // namespace

clsLibraryCacheActivity::clsLibraryCacheActivity() : SectionData(kClass) {}

const section::ClassDescriptor& clsLibraryCacheActivity::descriptor() { return kClass; }

bool clsLibraryCacheActivity::getLIBRARY_CACHE_ACTIVITY_1_ALL(int pair)
{
    return fetch(kStatements(S("getLIBRARY_CACHE_ACTIVITY_1_ALL")), pair);
}
bool clsLibraryCacheActivity::getLIBRARY_CACHE_ACTIVITY_1_COL(int pair)
{
    return fetch(kStatements(S("getLIBRARY_CACHE_ACTIVITY_1_COL")), pair);
}
bool clsLibraryCacheActivity::getLIBRARY_CACHE_ACTIVITY_2_ALL(int pair)
{
    return fetch(kStatements(S("getLIBRARY_CACHE_ACTIVITY_2_ALL")), pair);
}
bool clsLibraryCacheActivity::getLIBRARY_CACHE_ACTIVITY_2_COL(int pair)
{
    return fetch(kStatements(S("getLIBRARY_CACHE_ACTIVITY_2_COL")), pair);
}
