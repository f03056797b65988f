#include "clsWaitEventHistogram.h"

#include <string>

#include "sections/common/SqlText.h"

namespace {

using section::BindParam;
using section::Fetch;
using section::Statement;
using section::sqlJoin;
using section::sqlLines;

// Each snapshot's buckets summed per event (wait_time_milli is a bucket's
// upper bound), the end side outer-joined to the begin side; the shares are
// of the event's waits in the interval, cut to five characters so that the
// sign position of the mask falls away. The texts are assembled when the
// program starts.

// One snapshot's buckets per event, cut where the snapshot's bind stands.
constexpr std::string_view kBucketsBefore = R"(select /*+ inline ordered index(h) index(se) */
se.snap_id AS SNAP_ID,
se.event AS EVENT,
decode(i.event, null, 0, 99) AS IDLE,
sum(h.wait_count) AS TOTAL_WAITS,
sum(decode(h.wait_time_milli, 1, nvl(h.wait_count,0), 0)) AS TO1,
sum(decode(h.wait_time_milli, 2, nvl(h.wait_count,0), 0)) AS TO2,
sum(decode(h.wait_time_milli, 4, nvl(h.wait_count,0), 0)) AS TO4,
sum(decode(h.wait_time_milli, 8, nvl(h.wait_count,0), 0)) AS TO8,
sum(decode(h.wait_time_milli, 16, nvl(h.wait_count,0), 0)) AS TO16,
sum(decode(h.wait_time_milli, 32, nvl(h.wait_count,0), 0)) AS TO32,
sum(case when h.wait_time_milli between 64 and 1024 then nvl(h.wait_count,0) else 0 end) AS TO1024,
sum(case when h.wait_time_milli > 1024 then nvl(h.wait_count,0) else 0 end) AS OVER
from stats$event_histogram h, stats$system_event se, stats$idle_event i
where h.event_id        = se.event_id
and   h.snap_id         = se.snap_id
and   h.dbid            = :B1
and   h.instance_number = :B2
and   se.dbid           = :B1
and   se.instance_number = :B2
and   i.event(+)    = se.event
group by se.snap_id, se.event, decode(i.event, null, 0, 99)
having se.snap_id = )";

const std::string kBody = sqlLines(sqlJoin({R"(select
A.EVENT AS EVENT_NAME,
A.TOTAL_WAITS AS TOTAL_WAITS,
decode(A.TO1,   null,' ',A.TO1) AS COL01MS,
decode(A.TO2,   null,' ',A.TO2) AS COL02MS,
decode(A.TO4,   null,' ',A.TO4) AS COL04MS,
decode(A.TO8,   null,' ',A.TO8) AS COL08MS,
decode(A.TO16,  null,' ',A.TO16) AS COL16MS,
decode(A.TO32,  null,' ',A.TO32) AS COL32MS,
decode(A.TO1024,null,' ',A.TO1024) AS COL01S,
decode(A.OVER,  null,' ',A.OVER) AS COL01SOVER
from
(
select
e.EVENT AS EVENT,
e.IDLE AS IDLE,
case
when (e.TOTAL_WAITS - nvl(b.TOTAL_WAITS,0)) <= 9999 then to_char((e.TOTAL_WAITS - nvl(b.TOTAL_WAITS,0))) || ' '
when trunc((e.TOTAL_WAITS - nvl(b.TOTAL_WAITS,0)) / 1000) <= 9999 then to_char(trunc((e.TOTAL_WAITS - nvl(b.TOTAL_WAITS,0)) / 1000)) || 'K'
when trunc((e.TOTAL_WAITS - nvl(b.TOTAL_WAITS,0)) / 1000000) <= 9999 then to_char(trunc((e.TOTAL_WAITS - nvl(b.TOTAL_WAITS,0)) / 1000000)) || 'M'
when trunc((e.TOTAL_WAITS - nvl(b.TOTAL_WAITS,0)) / 1000000000) <= 9999 then to_char(trunc((e.TOTAL_WAITS - nvl(b.TOTAL_WAITS,0)) / 1000000000)) || 'G'
when trunc((e.TOTAL_WAITS - nvl(b.TOTAL_WAITS,0)) / 1000000000000) <= 9999 then to_char(trunc((e.TOTAL_WAITS - nvl(b.TOTAL_WAITS,0)) / 1000000000000)) || 'T'
else substr(to_char(trunc((e.TOTAL_WAITS - nvl(b.TOTAL_WAITS,0)) / 1000000000000000)) || 'P', 1, 5)
end AS TOTAL_WAITS,
decode(e.TO1 - nvl(b.TO1,0), 0, null, substr(to_char((e.TO1 - nvl(b.TO1,0)) * 100 / (e.TOTAL_WAITS - nvl(b.TOTAL_WAITS,0)), '999.9MI'), 1, 5)) AS TO1,
decode(e.TO2 - nvl(b.TO2,0), 0, null, substr(to_char((e.TO2 - nvl(b.TO2,0)) * 100 / (e.TOTAL_WAITS - nvl(b.TOTAL_WAITS,0)), '999.9MI'), 1, 5)) AS TO2,
decode(e.TO4 - nvl(b.TO4,0), 0, null, substr(to_char((e.TO4 - nvl(b.TO4,0)) * 100 / (e.TOTAL_WAITS - nvl(b.TOTAL_WAITS,0)), '999.9MI'), 1, 5)) AS TO4,
decode(e.TO8 - nvl(b.TO8,0), 0, null, substr(to_char((e.TO8 - nvl(b.TO8,0)) * 100 / (e.TOTAL_WAITS - nvl(b.TOTAL_WAITS,0)), '999.9MI'), 1, 5)) AS TO8,
decode(e.TO16 - nvl(b.TO16,0), 0, null, substr(to_char((e.TO16 - nvl(b.TO16,0)) * 100 / (e.TOTAL_WAITS - nvl(b.TOTAL_WAITS,0)), '999.9MI'), 1, 5)) AS TO16,
decode(e.TO32 - nvl(b.TO32,0), 0, null, substr(to_char((e.TO32 - nvl(b.TO32,0)) * 100 / (e.TOTAL_WAITS - nvl(b.TOTAL_WAITS,0)), '999.9MI'), 1, 5)) AS TO32,
decode(e.TO1024 - nvl(b.TO1024,0), 0, null, substr(to_char((e.TO1024 - nvl(b.TO1024,0)) * 100 / (e.TOTAL_WAITS - nvl(b.TOTAL_WAITS,0)), '999.9MI'), 1, 5)) AS TO1024,
decode(e.OVER - nvl(b.OVER,0), 0, null, substr(to_char((e.OVER - nvl(b.OVER,0)) * 100 / (e.TOTAL_WAITS - nvl(b.TOTAL_WAITS,0)), '999.9MI'), 1, 5)) AS OVER
from
(
)", kBucketsBefore, section::kBeginSnapshot, "\n) b,\n(\n", kBucketsBefore, section::kEndSnapshot, R"(
) e
where b.EVENT(+) = e.EVENT
and   (e.TOTAL_WAITS - nvl(b.TOTAL_WAITS,0)) > 0
) A
)"}));

constexpr BindParam kBinds[] = {
    {"B1", oradb::ORATYPE_NUMBER}, {"B2", oradb::ORATYPE_NUMBER}, {"B3", oradb::ORATYPE_NUMBER},
    {"B4", oradb::ORATYPE_NUMBER}, {"ENAME", oradb::ORATYPE_VARCHAR2},
};

// Every event in its order, or the event of the series.
const std::string kAllText = kBody + "order by A.IDLE, A.EVENT ";
const std::string kEventText = kBody + "where A.EVENT = :ENAME ";

constexpr Statement kShapes[] = {
    section::withText({"getWAIT_EVENT_HISTOGRAM", {}, Fetch::AllRows}, kAllText),
    section::withText({"getT_WAIT_EVENT_HISTOGRAM", {}, Fetch::KeyedRow}, kEventText),
};

const section::StatementTexts kStatements{kShapes};

const section::ClassDescriptor kClass{"clsWaitEventHistogram", section::Kind::RowSet, kBinds,
                                      clsWaitEventHistogram::kRecord, kStatements.all()};

constexpr section::StatementNames S{kShapes};

} // namespace

clsWaitEventHistogram::clsWaitEventHistogram() : SectionData(kClass) {}

const section::ClassDescriptor& clsWaitEventHistogram::descriptor() { return kClass; }

bool clsWaitEventHistogram::getWAIT_EVENT_HISTOGRAM(int pair) { return fetch(kStatements(S("getWAIT_EVENT_HISTOGRAM")), pair); }
bool clsWaitEventHistogram::getT_WAIT_EVENT_HISTOGRAM(int pair) { return fetch(kStatements(S("getT_WAIT_EVENT_HISTOGRAM")), pair); }
