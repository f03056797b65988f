#include "clsEnqueueactivity.h"

#include <string>

#include "sections/common/SqlText.h"

namespace {

using section::Fetch;
using section::Statement;

constexpr std::string_view kOrder = "order by ((e.cum_wait_time - nvl(b.cum_wait_time,0)) / 1000) desc, WAITS desc";
constexpr std::string_view kKey = "Z.ENQUEUE_TYPE = :B5";

// 10 and 11: the type code, its name from the instance's v$lock_type and the
// request reason unless it is 'CONTENTION' or '-'.
const section::RowSetSql kSql10 = section::rowSetSql(section::sqlLines(R"(select /*+ ordered */
e.eq_type || '-' || to_char(nvl(l.name,' ')) || decode( upper(e.req_reason), 'CONTENTION', null, '-', null, ' ('||e.req_reason||')') AS ENQUEUE_TYPE,
e.total_req# - nvl(b.total_req#,0) AS REQUESTS,
e.succ_req# - nvl(b.succ_req#,0) AS SUCC_GETS,
e.failed_req# - nvl(b.failed_req#,0) AS FAILED_GETS,
e.total_wait# - nvl(b.total_wait#,0) AS WAITS,
ROUND((e.cum_wait_time - nvl(b.cum_wait_time,0)) / 1000) AS WT_TIME_SEC,
ROUND(DECODE((e.total_wait# - nvl(b.total_wait#,0)), 0, to_number(NULL), ((e.cum_wait_time - nvl(b.cum_wait_time,0)) / (e.total_wait# - nvl(b.total_wait#,0)))),2) AS AV_WT_TIME_MS
from stats$enqueue_statistics e, stats$enqueue_statistics b, v$lock_type l
where e.snap_id            = :B4
and   b.snap_id(+)         = :B3
and   e.dbid               = :B1
and   b.dbid(+)            = :B1
and   b.dbid(+)            = e.dbid
and   e.instance_number    = :B2
and   b.instance_number(+) = :B2
and   b.instance_number(+) = e.instance_number
and   b.eq_type(+)         = e.eq_type
and   b.req_reason(+)      = e.req_reason
and   l.type(+)            = e.eq_type
and   e.total_wait# - nvl(b.total_wait#,0) > 0
)"), kOrder, kKey);

const section::RowSetSql kSql9 = section::rowSetSql(section::sqlLines(R"(select
e.eq_type AS ENQUEUE_TYPE,
e.total_req# - nvl(b.total_req#,0) AS REQUESTS,
e.succ_req# - nvl(b.succ_req#,0) AS SUCC_GETS,
e.failed_req# - nvl(b.failed_req#,0) AS FAILED_GETS,
e.total_wait# - nvl(b.total_wait#,0) AS WAITS,
ROUND((e.cum_wait_time - nvl(b.cum_wait_time,0)) / 1000) AS WT_TIME_SEC,
DECODE((e.total_wait#   - nvl(b.total_wait#,0)), 0, ' ', ROUND(((e.cum_wait_time - nvl(b.cum_wait_time,0)) / (e.total_wait# - nvl(b.total_wait#,0))),2)) AS AV_WT_TIME_MS
from stats$enqueue_stat b, stats$enqueue_stat e
where e.snap_id            = :B4
and   b.snap_id(+)         = :B3
and   e.dbid               = :B1
and   b.dbid(+)            = :B1
and   b.dbid(+)            = e.dbid
and   e.instance_number    = :B2
and   b.instance_number(+) = :B2
and   b.instance_number(+) = e.instance_number
and   b.eq_type(+)         = e.eq_type
and   e.total_wait# - nvl(b.total_wait#,0) > 0
)"), kOrder, kKey);

constexpr section::BindParam kBinds[] = {
    {"B1", oradb::ORATYPE_NUMBER}, {"B2", oradb::ORATYPE_NUMBER},   {"B3", oradb::ORATYPE_NUMBER},
    {"B4", oradb::ORATYPE_NUMBER}, {"B5", oradb::ORATYPE_VARCHAR2},
};

constexpr Statement kShapes[] = {
    section::withText({"getENQUEUE_ACTIVITY_ALL", {}, Fetch::AllRows, {}, true, "10"}, kSql10.all),
    section::withText({"getENQUEUE_ACTIVITY_ALL", {}, Fetch::AllRows, {}, true, "11"}, kSql10.all),
    section::withText({"getENQUEUE_ACTIVITY_ALL", {}, Fetch::AllRows, {}, true, "9"}, kSql9.all),
    section::withText({"getENQUEUE_ACTIVITY_COL", {}, Fetch::KeyedRow, {}, true, "10"}, kSql10.keyed),
    section::withText({"getENQUEUE_ACTIVITY_COL", {}, Fetch::KeyedRow, {}, true, "11"}, kSql10.keyed),
    section::withText({"getENQUEUE_ACTIVITY_COL", {}, Fetch::KeyedRow, {}, true, "9"}, kSql9.keyed),
};
const section::StatementTexts kStatements{kShapes};

const section::ClassDescriptor kClass{"clsEnqueueActivity", section::Kind::RowSet, kBinds,
                                      clsEnqueueactivity::kRecord, kStatements.all()};

// The getters run by name, resolved with every other when the catalogue is
// built (a name the class lacks stops the program there).
const section::NamedGetter kAllGetter{&clsEnqueueactivity::descriptor, "getENQUEUE_ACTIVITY_ALL"};
const section::NamedGetter kColGetter{&clsEnqueueactivity::descriptor, "getENQUEUE_ACTIVITY_COL"};

} // namespace

clsEnqueueactivity::clsEnqueueactivity() : SectionData(kClass) {}

const section::ClassDescriptor& clsEnqueueactivity::descriptor() { return kClass; }

bool clsEnqueueactivity::getENQUEUE_ACTIVITY_ALL(int pair)
{
    return fetchForVersion(kAllGetter, pair, NoVariant::Fail);
}
bool clsEnqueueactivity::getENQUEUE_ACTIVITY_COL(int pair)
{
    return fetchForVersion(kColGetter, pair, NoVariant::Fail);
}
