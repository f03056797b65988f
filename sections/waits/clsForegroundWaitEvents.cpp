#include "clsForegroundWaitEvents.h"

#include "sections/common/ComputedBinds.h"
#include "sections/common/SqlText.h"

namespace {

using section::BindParam;
using section::Fetch;
using section::Statement;

// The events whose foreground waits grew; the total call time :TWT + :TCPU *
// 10000 is in microseconds (TCPU counts centiseconds).
constexpr section::SqlText kBody{R"(select
e.event AS EVENT_NAME,
e.total_waits_fg - nvl(b.total_waits_fg,0) AS WAITS,
decode(e.total_waits_fg - nvl(b.total_waits_fg,0), 0, ' ', ROUND(100 * (e.total_timeouts_fg - nvl(b.total_timeouts_fg,0)) / (e.total_waits_fg - nvl(b.total_waits_fg,0)))) AS PCTTO,
ROUND((e.time_waited_micro_fg - nvl(b.time_waited_micro_fg,0)) / 1000000) AS TIME_SEC,
decode(e.total_waits_fg - nvl(b.total_waits_fg,0), 0, ' ', ROUND(((e.time_waited_micro_fg - nvl(b.time_waited_micro_fg,0)) / 1000) / (e.total_waits_fg - nvl(b.total_waits_fg,0)))) AS AVWT_FMT,
decode(:TRAN, 0, ' ', ROUND((e.total_waits_fg - nvl(b.total_waits_fg,0)) / :TRAN, 1)) AS TXWAITS,
decode(:TWT + :TCPU * 10000, 0, '0', decode(i.event, null, to_char(ROUND(100 * (e.time_waited_micro_fg - nvl(b.time_waited_micro_fg,0)) / (:TWT + :TCPU * 10000), 1)), ' ')) AS PCTTCT,
decode(i.event, null, 0, 99) AS IDLE
from stats$system_event b, stats$system_event e, stats$idle_event i
where b.SNAP_ID(+)         = :B3
and   e.SNAP_ID            = :B4
and   b.DBID(+)            = :B1
and   e.DBID               = :B1
and   b.INSTANCE_NUMBER(+) = :B2
and   e.INSTANCE_NUMBER    = :B2
and   b.EVENT(+)           = e.EVENT
and   i.EVENT(+)           = e.EVENT
and   e.total_waits_fg  > nvl(b.total_waits_fg,0)
and   (:TIMSTAT = 'FALSE' or (e.time_waited_micro_fg - nvl(b.time_waited_micro_fg,0)) / 1000000 >= .001)
)"};

constexpr section::SqlText kAllTail{R"(order by IDLE, (e.time_waited_micro_fg - nvl(b.time_waited_micro_fg,0)) desc, WAITS desc
)"};
constexpr section::SqlText kKeyedTail{R"() Z
where Z.EVENT_NAME = :B5
)"};
constexpr section::SqlText kKeyedHead{R"(select * from
(
)"};
constexpr auto kAllSql = section::concatSql(kBody, kAllTail);
constexpr auto kKeyedSql = section::concatSql(kKeyedHead, kBody, kKeyedTail);

constexpr BindParam kBinds[] = {
    {"B1", oradb::ORATYPE_NUMBER}, {"B2", oradb::ORATYPE_NUMBER}, {"B3", oradb::ORATYPE_NUMBER},
    {"B4", oradb::ORATYPE_NUMBER}, {"B5", oradb::ORATYPE_VARCHAR2}, section::kTRAN,
    section::kTIMSTAT,             section::kTWT,                   section::kTCPU,
};

constexpr Statement kStatements[] = {
    section::kGetTRAN,
    section::kGetTIMSTAT,
    section::kGetTWT,
    section::kGetTCPU,
    {"getFOREGROUND_WAIT_EVENTS_ALL", kAllSql.view(), Fetch::AllRows},
    {"getFOREGROUND_WAIT_EVENTS_COL", kKeyedSql.view(), Fetch::KeyedRow},
};

constexpr section::ClassDescriptor kClass{"clsForegroundWaitEvents", section::Kind::RowSet, kBinds,
                                          clsForegroundWaitEvents::kRecord, kStatements};

consteval const Statement& S(std::string_view member) { return section::statementOf(kStatements, member); }

} // namespace

clsForegroundWaitEvents::clsForegroundWaitEvents() : SectionData(kClass) {}

const section::ClassDescriptor& clsForegroundWaitEvents::descriptor() { return kClass; }

bool clsForegroundWaitEvents::getFOREGROUND_WAIT_EVENTS_ALL(int pair)
{
    return fetch(S("getFOREGROUND_WAIT_EVENTS_ALL"), pair);
}
bool clsForegroundWaitEvents::getFOREGROUND_WAIT_EVENTS_COL(int pair)
{
    return fetch(S("getFOREGROUND_WAIT_EVENTS_COL"), pair);
}
