#include "clsForegroundWaitEvents.h"

#include <string>

#include "EventWaitsSql.h"
#include "sections/common/ComputedBinds.h"

namespace {

using section::BindParam;
using section::Fetch;
using section::Statement;

// The events whose foreground waits grew; the total call time :TWT + :TCPU *
// 10000 is in microseconds (TCPU counts centiseconds). The texts are
// assembled when the program starts.
const std::string kBody = section::sqlJoin({section::sqlLines(R"(select
e.event AS EVENT_NAME,
e.total_waits_fg - nvl(b.total_waits_fg,0) AS WAITS,
decode(e.total_waits_fg - nvl(b.total_waits_fg,0), 0, ' ', ROUND(100 * (e.total_timeouts_fg - nvl(b.total_timeouts_fg,0)) / (e.total_waits_fg - nvl(b.total_waits_fg,0)))) AS PCTTO,
ROUND((e.time_waited_micro_fg - nvl(b.time_waited_micro_fg,0)) / 1000000) AS TIME_SEC,
decode(e.total_waits_fg - nvl(b.total_waits_fg,0), 0, ' ', ROUND(((e.time_waited_micro_fg - nvl(b.time_waited_micro_fg,0)) / 1000) / (e.total_waits_fg - nvl(b.total_waits_fg,0)))) AS AVWT_FMT,
decode(:TRAN, 0, ' ', ROUND((e.total_waits_fg - nvl(b.total_waits_fg,0)) / :TRAN, 1)) AS TXWAITS,
decode(:TWT + :TCPU * 10000, 0, '0', decode(i.event, null, to_char(ROUND(100 * (e.time_waited_micro_fg - nvl(b.time_waited_micro_fg,0)) / (:TWT + :TCPU * 10000), 1)), ' ')) AS PCTTCT,
decode(i.event, null, 0, 99) AS IDLE
)"),
                                            waitsql::eventPairFrom("stats$system_event"), section::sqlLines(R"(and   e.total_waits_fg  > nvl(b.total_waits_fg,0)
and   (:TIMSTAT = 'FALSE' or (e.time_waited_micro_fg - nvl(b.time_waited_micro_fg,0)) / 1000000 >= .001)
)")});

const section::RowSetSql kSql = section::rowSetSql(
    kBody, "order by IDLE, (e.time_waited_micro_fg - nvl(b.time_waited_micro_fg,0)) desc, WAITS desc", "Z.EVENT_NAME = :B5");

constexpr BindParam kBinds[] = {
    {"B1", oradb::ORATYPE_NUMBER}, {"B2", oradb::ORATYPE_NUMBER}, {"B3", oradb::ORATYPE_NUMBER},
    {"B4", oradb::ORATYPE_NUMBER}, {"B5", oradb::ORATYPE_VARCHAR2}, section::kTRAN,
    section::kTIMSTAT,             section::kTWT,                   section::kTCPU,
};

constexpr Statement kShapes[] = {
    section::kGetTRAN,
    section::kGetTIMSTAT,
    section::kGetTWT,
    section::kGetTCPU,
    section::withText({"getFOREGROUND_WAIT_EVENTS_ALL", {}, Fetch::AllRows}, kSql.all),
    section::withText({"getFOREGROUND_WAIT_EVENTS_COL", {}, Fetch::KeyedRow}, kSql.keyed),
};

const section::StatementTexts kStatements{kShapes};

const section::ClassDescriptor kClass{"clsForegroundWaitEvents", section::Kind::RowSet, kBinds,
                                      clsForegroundWaitEvents::kRecord, kStatements.all()};

constexpr section::StatementNames S{kShapes};

} // namespace

clsForegroundWaitEvents::clsForegroundWaitEvents() : SectionData(kClass) {}

const section::ClassDescriptor& clsForegroundWaitEvents::descriptor() { return kClass; }

bool clsForegroundWaitEvents::getFOREGROUND_WAIT_EVENTS_ALL(int pair)
{
    return fetch(kStatements(S("getFOREGROUND_WAIT_EVENTS_ALL")), pair);
}
bool clsForegroundWaitEvents::getFOREGROUND_WAIT_EVENTS_COL(int pair)
{
    return fetch(kStatements(S("getFOREGROUND_WAIT_EVENTS_COL")), pair);
}
