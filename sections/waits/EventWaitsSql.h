#pragma once

#include <string>
#include <string_view>

#include "sections/common/SqlText.h"

namespace waitsql {

// The from list and the join of an event table's rows at the begin (b, :B3)
// and the end (e, :B4) snapshot, each event with its idle mark (i) when the
// event is idle; b is missing for an event first seen at the end.
inline std::string eventPairFrom(std::string_view table)
{
    return section::sqlJoin({"from ", table, " b, ", table, " e, stats$idle_event i ", section::sqlLines(R"(where b.SNAP_ID(+)         = :B3
and   e.SNAP_ID            = :B4
and   b.DBID(+)            = :B1
and   e.DBID               = :B1
and   b.INSTANCE_NUMBER(+) = :B2
and   e.INSTANCE_NUMBER    = :B2
and   b.EVENT(+)           = e.EVENT
and   i.EVENT(+)           = e.EVENT
)")});
}

// The statements of an event table's waits over the pair: every event whose
// waits grew from :B3 to :B4, non-idle first, then by time and waits (all),
// or the row of the event :ENAME (keyed). `table` is the event table
// (stats$system_event, stats$bg_event_summary); `filters` the conditions, one
// to a line, that close its where clause. Assembled when the program starts.
struct EventWaitsTexts {
    std::string all;
    std::string keyed;
};

inline EventWaitsTexts eventWaitsTexts(std::string_view table, std::string_view filters)
{
    const std::string body = section::sqlJoin({section::sqlLines(R"(select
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
)"),
                                               eventPairFrom(table),
                                               section::sqlLines(filters), ") A "});
    return {section::sqlJoin({body, "order by A.idle, A.time desc, A.waits desc "}),
            section::sqlJoin({body, "where A.EVENT = :ENAME "})};
}

} // namespace waitsql
