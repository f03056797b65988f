#include "clsMutexSleep.h"

#include <string>

#include "sections/common/SqlText.h"

namespace {

using section::Fetch;
using section::Statement;

const section::RowSetSql kSql = section::rowSetSql(section::sqlLines(R"(select
e.mutex_type AS MUTEX_TYPE,
e.location AS LOCATION,
e.sleeps - nvl(b.sleeps, 0) AS SLEEPS,
ROUND((e.wait_time - nvl(b.wait_time, 0)) / 1000000,1) AS WAIT_TIME_SEC
from stats$mutex_sleep b, stats$mutex_sleep e
where e.snap_id            = :B4
and   b.snap_id(+)         = :B3
and   e.dbid               = :B1
and   b.dbid(+)            = e.dbid
and   e.instance_number    = :B2
and   b.instance_number(+) = e.instance_number
and   b.mutex_type(+)      = e.mutex_type
and   b.location(+)        = e.location
and   e.sleeps - nvl(b.sleeps, 0) > 0
)"), "order by e.wait_time - nvl(b.wait_time, 0) desc", "Z.MUTEX_TYPE = :B5 and Z.LOCATION = :B6");

constexpr section::BindParam kBinds[] = {
    {"B1", oradb::ORATYPE_NUMBER}, {"B2", oradb::ORATYPE_NUMBER},   {"B3", oradb::ORATYPE_NUMBER},
    {"B4", oradb::ORATYPE_NUMBER}, {"B5", oradb::ORATYPE_VARCHAR2}, {"B6", oradb::ORATYPE_VARCHAR2},
};

constexpr Statement kShapes[] = {
    section::withText({"getMUTEX_SLEEP_ALL", {}, Fetch::AllRows}, kSql.all),
    section::withText({"getMUTEX_SLEEP_COL", {}, Fetch::KeyedRow}, kSql.keyed),
};
const section::StatementTexts kStatements{kShapes};

const section::ClassDescriptor kClass{"clsMutexSleep", section::Kind::RowSet, kBinds, clsMutexSleep::kRecord,
                                      kStatements.all()};

constexpr section::StatementNames S{kShapes};

} // namespace

clsMutexSleep::clsMutexSleep() : SectionData(kClass) {}

const section::ClassDescriptor& clsMutexSleep::descriptor() { return kClass; }

bool clsMutexSleep::getMUTEX_SLEEP_ALL(int pair) { return fetch(kStatements(S("getMUTEX_SLEEP_ALL")), pair); }
bool clsMutexSleep::getMUTEX_SLEEP_COL(int pair) { return fetch(kStatements(S("getMUTEX_SLEEP_COL")), pair); }
