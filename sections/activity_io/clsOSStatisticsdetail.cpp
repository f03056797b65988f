#include "clsOSStatisticsdetail.h"

#include <string>

#include "sections/common/SqlText.h"

namespace {

using section::Fetch;
using section::Statement;

// From the inside out: the seven statistics of every snapshot of the range,
// pivoted to one row per snapshot; each time with its value at the previous
// snapshot (-1 on the first row); the growth since then (null on the first
// row); the shares of busy plus idle time. A snapshot whose busy and idle time
// did not grow since the previous one shows blank shares rather than failing
// on the division. The keyed row takes the previous values over the whole
// range before it picks the end snapshot's row, so its shares cover the pair.
const section::RowSetSql kSql = section::rowSetSql(section::sqlLines(R"(select
snap_id AS SNAP_ID,
snap_time AS SNAP_TIME,
DECODE(load,null,' ',ROUND(load,1)) AS LOAD,
DECODE(busy_time + busy_time + idle_time, null, ' ', DECODE(busy_time + idle_time, 0, ' ', ROUND(100 * busy_time / (busy_time + idle_time), 1))) AS PCT_BUSY,
DECODE(user_time + busy_time + idle_time, null, ' ', DECODE(busy_time + idle_time, 0, ' ', ROUND(100 * user_time / (busy_time + idle_time), 1))) AS PCT_USER,
DECODE(sys_time + busy_time + idle_time, null, ' ', DECODE(busy_time + idle_time, 0, ' ', ROUND(100 * sys_time / (busy_time + idle_time), 1))) AS PCT_SYS,
DECODE(iowt_time + busy_time + idle_time, null, ' ', DECODE(busy_time + idle_time, 0, ' ', ROUND(100 * iowt_time / (busy_time + idle_time), 1))) AS PCT_IOWT,
DECODE(cpuwt_time + busy_time + idle_time, null, ' ', DECODE(busy_time + idle_time, 0, ' ', ROUND(100 * cpuwt_time / (busy_time + idle_time), 1))) AS PCT_CPUWT
from
(
select
snap_id, snap_time, load,
DECODE( prev_busyt, -1, to_number(null), busyt - prev_busyt ) AS busy_time,
DECODE( prev_idlet, -1, to_number(null), idlet - prev_idlet ) AS idle_time,
DECODE( prev_usert, -1, to_number(null), usert - prev_usert ) AS user_time,
DECODE( prev_syst, -1, to_number(null), syst - prev_syst ) AS sys_time,
DECODE( prev_iowt, -1, to_number(null), iowt - prev_iowt ) AS iowt_time,
DECODE( prev_cpuwt, -1, to_number(null), cpuwt - prev_cpuwt ) AS cpuwt_time
from
(
select
snap_id, load, snap_time,
busyt, lag (busyt, 1, -1) over (order by snap_id asc) AS prev_busyt,
idlet, lag (idlet, 1, -1) over (order by snap_id asc) AS prev_idlet,
usert, lag (usert, 1, -1) over (order by snap_id asc) AS prev_usert,
syst, lag (syst, 1, -1) over (order by snap_id asc) AS prev_syst,
iowt, lag (iowt, 1, -1) over (order by snap_id asc) AS prev_iowt,
cpuwt, lag (cpuwt, 1, -1) over (order by snap_id asc) AS prev_cpuwt
from
(
select s.snap_id, sn.stat_name, to_char(ss.snap_time, 'Dy DD HH24:MI:SS') AS snap_time, s.value
from stats$osstat s, stats$osstatname sn, stats$snapshot ss
where s.snap_id between :B3 and :B4
and s.dbid = :B1
and s.instance_number = :B2
and sn.osstat_id = s.osstat_id
and sn.stat_name in ('LOAD','IDLE_TIME','BUSY_TIME','USER_TIME','SYS_TIME','IOWAIT_TIME','CPU_WAIT_TIME')
and ss.snap_id = s.snap_id
and ss.dbid = s.dbid
and ss.instance_number = s.instance_number
)
PIVOT (sum(value) FOR stat_name IN ('LOAD' AS load, 'IDLE_TIME' AS idlet, 'BUSY_TIME' AS busyt, 'USER_TIME' AS usert, 'SYS_TIME' AS syst, 'IOWAIT_TIME' AS iowt, 'CPU_WAIT_TIME' AS cpuwt))
)
)
)"), "order by SNAP_ID", "Z.SNAP_ID = :B4");

constexpr Statement kShapes[] = {
    section::withText({"getOS_STATISTICS_DETAIL_ALL", {}, Fetch::AllRows}, kSql.all),
    section::withText({"getOS_STATISTICS_DETAIL_COL", {}, Fetch::KeyedRow}, kSql.keyed),
};
const section::StatementTexts kStatements{kShapes};

const section::ClassDescriptor kClass{"clsOSStatisticsdetail", section::Kind::RowSet, section::kPairBinds,
                                      clsOSStatisticsdetail::kRecord, kStatements.all()};

constexpr section::StatementNames S{kShapes};

} // namespace

clsOSStatisticsdetail::clsOSStatisticsdetail() : SectionData(kClass) {}

const section::ClassDescriptor& clsOSStatisticsdetail::descriptor() { return kClass; }

bool clsOSStatisticsdetail::getOS_STATISTICS_DETAIL_ALL(int pair) { return fetch(kStatements(S("getOS_STATISTICS_DETAIL_ALL")), pair); }
bool clsOSStatisticsdetail::getOS_STATISTICS_DETAIL_COL(int pair) { return fetch(kStatements(S("getOS_STATISTICS_DETAIL_COL")), pair); }
