#include "clsBackgroundWaitEvents.h"

#include "sections/common/ComputedBinds.h"
#include "sections/common/SqlText.h"

namespace {

using section::BindParam;
using section::Fetch;
using section::Statement;

// The events of the interval, non-idle first, then by time and waits.
constexpr section::SqlText kBody{R"(select
A.EVENT AS EVENT_NAME,
A.WAITS AS WAITS_VALUE,
DECODE(A.pctto,null,' ',ROUND(A.pctto)) AS TIME_OUTS_VALUE,
DECODE(A.time,null,' ',ROUND(A.time)) AS TOTAL_WAIT_TIME_VALUSE,
DECODE(A.avwt_fmt,null,' ',ROUND(A.avwt_fmt)) AS AVG_WAIT_VALUE,
DECODE(A.txwaits,null,' ',ROUND(A.txwaits,1)) AS WAITS_TXN_VALUE
from
(
select
e.event AS Event,
e.total_waits - nvl(b.total_waits,0) AS Waits,
decode(e.total_waits - nvl(b.total_waits,0), 0, null, 100 * (e.total_timeouts - nvl(b.total_timeouts,0)) / (e.total_waits - nvl(b.total_waits,0))) AS pctto,
(e.time_waited_micro - nvl(b.time_waited_micro,0)) / 1000000 AS time,
decode(e.total_waits - nvl(b.total_waits,0), 0, null, ((e.time_waited_micro - nvl(b.time_waited_micro,0)) / 1000) / (e.total_waits - nvl(b.total_waits,0))) AS avwt_fmt,
decode(:TRAN,0,null,(e.total_waits - nvl(b.total_waits,0)) / :TRAN) AS txwaits,
decode(i.event, null, 0, 99) AS idle
from stats$bg_event_summary b, stats$bg_event_summary e, stats$idle_event i
where b.SNAP_ID(+)         = :B3
and   e.SNAP_ID            = :B4
and   b.DBID(+)            = :B1
and   e.DBID               = :B1
and   b.INSTANCE_NUMBER(+) = :B2
and   e.INSTANCE_NUMBER    = :B2
and   b.EVENT(+)           = e.EVENT
and   i.EVENT(+)           = e.EVENT
and   e.total_waits        > nvl(b.total_waits,0)
and   (:TIMSTAT = 'FALSE' or ((e.time_waited_micro - nvl(b.time_waited_micro,0)) / 1000000 ) >= .001)
) A
)"};

constexpr section::SqlText kAllTail{R"(order by A.idle, A.time desc, A.waits desc
)"};
constexpr section::SqlText kKeyedTail{R"(where A.EVENT = :ENAME
)"};
constexpr auto kAllSql = section::concatSql(kBody, kAllTail);
constexpr auto kKeyedSql = section::concatSql(kBody, kKeyedTail);

constexpr BindParam kBinds[] = {
    {"B1", oradb::ORATYPE_NUMBER}, {"B2", oradb::ORATYPE_NUMBER}, {"B3", oradb::ORATYPE_NUMBER},
    {"B4", oradb::ORATYPE_NUMBER}, {"ENAME", oradb::ORATYPE_VARCHAR2}, section::kTIMSTAT,
    section::kTRAN,
};

constexpr Statement kStatements[] = {
    section::kGetTIMSTAT,
    section::kGetTRAN,
    {"getBACKGROUND_WAIT_EVENTS", kAllSql.view(), Fetch::AllRows},
    {"getT_BACKGROUND_WAIT_EVENTS", kKeyedSql.view(), Fetch::KeyedRow},
};

constexpr section::ClassDescriptor kClass{"clsBackgroundWaitEvents", section::Kind::RowSet, kBinds, clsBackgroundWaitEvents::kRecord,
                                          kStatements};

consteval const Statement& S(std::string_view member) { return section::statementOf(kStatements, member); }

} // namespace

clsBackgroundWaitEvents::clsBackgroundWaitEvents() : SectionData(kClass) {}

const section::ClassDescriptor& clsBackgroundWaitEvents::descriptor() { return kClass; }

bool clsBackgroundWaitEvents::getBACKGROUND_WAIT_EVENTS(int pair) { return fetch(S("getBACKGROUND_WAIT_EVENTS"), pair); }
bool clsBackgroundWaitEvents::getT_BACKGROUND_WAIT_EVENTS(int pair) { return fetch(S("getT_BACKGROUND_WAIT_EVENTS"), pair); }
