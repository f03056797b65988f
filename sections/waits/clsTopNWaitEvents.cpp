#include "clsTopNWaitEvents.h"

#include "sections/common/ComputedBinds.h"
#include "sections/common/SqlText.h"

namespace {

using section::BindParam;
using section::Fetch;
using section::Statement;

// The events and the CPU time row, ranked; the row limit or the event key
// follows this text.
const std::string kBody = section::sqlLines(R"(select
event AS EVENT_NAME,
DECODE(waits , null, ' ', waits           ) AS WAITS_VALUE,
DECODE(time  , null, ' ', ROUND(time,0)   ) AS TIME_SECOND,
DECODE(avwait, null, ' ', ROUND(avwait,0) ) AS AVWAIT_VALUE,
DECODE(pctwtt, null, ' ', ROUND(pctwtt,1) ) AS PCTWTT_VALUE
from
(
select
e.event AS event,
e.total_waits - nvl(b.total_waits,0) AS waits,
(e.time_waited_micro - nvl(b.time_waited_micro,0)) / 1000000  AS time,
decode ( (e.total_waits - nvl(b.total_waits, 0)), 0, null,((e.time_waited_micro - nvl(b.time_waited_micro,0)) / 1000) / (e.total_waits - nvl(b.total_waits,0))) AS avwait,
decode(:TWT + :TCPU * 10000, 0, 0, 100 * (e.time_waited_micro - nvl(b.time_waited_micro,0)) / (:TWT + :TCPU * 10000)) AS pctwtt
from stats$system_event b, stats$system_event e
where b.SNAP_ID(+)         = :B3
and   e.SNAP_ID            = :B4
and   b.DBID(+)            = :B1
and   e.DBID               = :B1
and   b.INSTANCE_NUMBER(+) = :B2
and   e.INSTANCE_NUMBER    = :B2
and   b.event(+)           = e.event
and   e.total_waits         > nvl(b.total_waits,0)
and   e.event not in (select event from stats$idle_event)
union all
select
'CPU time' AS event,
null AS waits,
:TCPU / 100 AS time,
null AS avwait,
decode(:TWT + :TCPU * 10000, 0, 0, 100 * :TCPU * 10000 / (:TWT + :TCPU * 10000)) AS pctwtt
from dual
where :TCPU > 0
order by time desc, waits desc
)
)");

const std::string kAllTail = section::sqlLines(R"(where rownum <= :B5
)");
const std::string kKeyedTail = section::sqlLines(R"(where event = :B6
)");
const std::string kAllSql = section::sqlJoin({kBody, kAllTail});
const std::string kKeyedSql = section::sqlJoin({kBody, kKeyedTail});

constexpr BindParam kBinds[] = {
    {"B1", oradb::ORATYPE_NUMBER}, {"B2", oradb::ORATYPE_NUMBER}, {"B3", oradb::ORATYPE_NUMBER},
    {"B4", oradb::ORATYPE_NUMBER}, {"B5", oradb::ORATYPE_NUMBER}, {"B6", oradb::ORATYPE_VARCHAR2},
    section::kTWT,                 section::kTCPU,
};
static_assert(section::keysFollow<clsTopNWaitEvents::Keys>(kBinds));

constexpr Statement kShapes[] = {
    section::kGetTWT,
    section::kGetTCPU,
    section::withText({"getTOP_N_WAIT_EVENTS", {}, Fetch::AllRows}, kAllSql),
    section::withText({"getTOP_T_WAIT_EVENTS", {}, Fetch::KeyedRow}, kKeyedSql),
};
const section::StatementTexts kStatements{kShapes};

const section::ClassDescriptor kClass{"clsTopNWaitEvents", section::Kind::RowSet, kBinds,
                                      clsTopNWaitEvents::kRecord, kStatements.all()};

constexpr section::StatementNames S{kShapes};

} // namespace

clsTopNWaitEvents::clsTopNWaitEvents() : SectionData(kClass) {}

const section::ClassDescriptor& clsTopNWaitEvents::descriptor() { return kClass; }

bool clsTopNWaitEvents::getTOP_N_WAIT_EVENTS(int pair) { return fetch(kStatements(S("getTOP_N_WAIT_EVENTS")), pair); }
bool clsTopNWaitEvents::getTOP_T_WAIT_EVENTS(int pair) { return fetch(kStatements(S("getTOP_T_WAIT_EVENTS")), pair); }
