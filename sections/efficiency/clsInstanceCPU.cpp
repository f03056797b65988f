#include "clsInstanceCPU.h"

#include "sections/common/SqlText.h"

namespace {

using section::Fetch;
using section::Statement;

// Each side is one row of the snapshot's inputs, the first input restricted
// to the snapshot; the sides are combined without a condition. Time-model
// values are microseconds, OS times centiseconds. Host time that did not grow
// leaves the shares blank; the Resource Manager wait (centiseconds) is set
// against DB time (microseconds) in one unit and rounded once.
constexpr section::SqlText kTotalSql{R"(select
DECODE(((B.BUSY-A.BUSY) + (B.IDLE - A.IDLE)),0,' ',ROUND(100 * (((B.DB_CPU - A.DB_CPU)+(B.BG_CPU - A.BG_CPU))/1000000) / (((B.BUSY-A.BUSY) + (B.IDLE - A.IDLE))/100),2)) AS PER_OF_TOTAL_CPU_FOR_INSTANCE
from
(
select i1.DB_CPU, i2.BG_CPU, i3.BUSY, i4.IDLE
from
(
select stm.DBID, stm.INSTANCE_NUMBER, stm.SNAP_ID, stm.VALUE AS DB_CPU
from stats$sys_time_model stm, stats$time_model_statname tms
where stm.STAT_ID = tms.STAT_ID
and   tms.STAT_NAME = 'DB CPU'
) i1,
(
select stm.DBID, stm.INSTANCE_NUMBER, stm.SNAP_ID, stm.VALUE AS BG_CPU
from stats$sys_time_model stm, stats$time_model_statname tms
where stm.STAT_ID = tms.STAT_ID
and   tms.STAT_NAME = 'background cpu time'
) i2,
(
select os.DBID, os.INSTANCE_NUMBER, os.SNAP_ID, os.VALUE AS BUSY
from stats$osstat os, stats$osstatname na
where os.OSSTAT_ID = na.OSSTAT_ID
and   na.STAT_NAME = 'BUSY_TIME'
) i3,
(
select os.DBID, os.INSTANCE_NUMBER, os.SNAP_ID, os.VALUE AS IDLE
from stats$osstat os, stats$osstatname na
where os.OSSTAT_ID = na.OSSTAT_ID
and   na.STAT_NAME = 'IDLE_TIME'
) i4
where i1.DBID = i2.DBID
and   i1.INSTANCE_NUMBER = i2.INSTANCE_NUMBER
and   i1.SNAP_ID = i2.SNAP_ID
and   i1.DBID = i3.DBID
and   i1.INSTANCE_NUMBER = i3.INSTANCE_NUMBER
and   i1.SNAP_ID = i3.SNAP_ID
and   i1.DBID = i4.DBID
and   i1.INSTANCE_NUMBER = i4.INSTANCE_NUMBER
and   i1.SNAP_ID = i4.SNAP_ID
and   i1.DBID = :B1
and   i1.INSTANCE_NUMBER = :B2
and   i1.SNAP_ID = :B3
) A,
(
select i1.DB_CPU, i2.BG_CPU, i3.BUSY, i4.IDLE
from
(
select stm.DBID, stm.INSTANCE_NUMBER, stm.SNAP_ID, stm.VALUE AS DB_CPU
from stats$sys_time_model stm, stats$time_model_statname tms
where stm.STAT_ID = tms.STAT_ID
and   tms.STAT_NAME = 'DB CPU'
) i1,
(
select stm.DBID, stm.INSTANCE_NUMBER, stm.SNAP_ID, stm.VALUE AS BG_CPU
from stats$sys_time_model stm, stats$time_model_statname tms
where stm.STAT_ID = tms.STAT_ID
and   tms.STAT_NAME = 'background cpu time'
) i2,
(
select os.DBID, os.INSTANCE_NUMBER, os.SNAP_ID, os.VALUE AS BUSY
from stats$osstat os, stats$osstatname na
where os.OSSTAT_ID = na.OSSTAT_ID
and   na.STAT_NAME = 'BUSY_TIME'
) i3,
(
select os.DBID, os.INSTANCE_NUMBER, os.SNAP_ID, os.VALUE AS IDLE
from stats$osstat os, stats$osstatname na
where os.OSSTAT_ID = na.OSSTAT_ID
and   na.STAT_NAME = 'IDLE_TIME'
) i4
where i1.DBID = i2.DBID
and   i1.INSTANCE_NUMBER = i2.INSTANCE_NUMBER
and   i1.SNAP_ID = i2.SNAP_ID
and   i1.DBID = i3.DBID
and   i1.INSTANCE_NUMBER = i3.INSTANCE_NUMBER
and   i1.SNAP_ID = i3.SNAP_ID
and   i1.DBID = i4.DBID
and   i1.INSTANCE_NUMBER = i4.INSTANCE_NUMBER
and   i1.SNAP_ID = i4.SNAP_ID
and   i1.DBID = :B1
and   i1.INSTANCE_NUMBER = :B2
and   i1.SNAP_ID = :B4
) B
)"};
constexpr section::SqlText kBusySql{R"(select
DECODE((B.BUSY-A.BUSY),0,' ',ROUND((100 * ((B.DB_CPU - A.DB_CPU)+(B.BG_CPU - A.BG_CPU))/1000000) / ((B.BUSY-A.BUSY)/100),2)) AS PER_OF_BUSY_CPU_FOR_INSTANCE
from
(
select i1.DB_CPU, i2.BG_CPU, i3.BUSY
from
(
select stm.DBID, stm.INSTANCE_NUMBER, stm.SNAP_ID, stm.VALUE AS DB_CPU
from stats$sys_time_model stm, stats$time_model_statname tms
where stm.STAT_ID = tms.STAT_ID
and   tms.STAT_NAME = 'DB CPU'
) i1,
(
select stm.DBID, stm.INSTANCE_NUMBER, stm.SNAP_ID, stm.VALUE AS BG_CPU
from stats$sys_time_model stm, stats$time_model_statname tms
where stm.STAT_ID = tms.STAT_ID
and   tms.STAT_NAME = 'background cpu time'
) i2,
(
select os.DBID, os.INSTANCE_NUMBER, os.SNAP_ID, os.VALUE AS BUSY
from stats$osstat os, stats$osstatname na
where os.OSSTAT_ID = na.OSSTAT_ID
and   na.STAT_NAME = 'BUSY_TIME'
) i3
where i1.DBID = i2.DBID
and   i1.INSTANCE_NUMBER = i2.INSTANCE_NUMBER
and   i1.SNAP_ID = i2.SNAP_ID
and   i1.DBID = i3.DBID
and   i1.INSTANCE_NUMBER = i3.INSTANCE_NUMBER
and   i1.SNAP_ID = i3.SNAP_ID
and   i1.DBID = :B1
and   i1.INSTANCE_NUMBER = :B2
and   i1.SNAP_ID = :B3
) A,
(
select i1.DB_CPU, i2.BG_CPU, i3.BUSY
from
(
select stm.DBID, stm.INSTANCE_NUMBER, stm.SNAP_ID, stm.VALUE AS DB_CPU
from stats$sys_time_model stm, stats$time_model_statname tms
where stm.STAT_ID = tms.STAT_ID
and   tms.STAT_NAME = 'DB CPU'
) i1,
(
select stm.DBID, stm.INSTANCE_NUMBER, stm.SNAP_ID, stm.VALUE AS BG_CPU
from stats$sys_time_model stm, stats$time_model_statname tms
where stm.STAT_ID = tms.STAT_ID
and   tms.STAT_NAME = 'background cpu time'
) i2,
(
select os.DBID, os.INSTANCE_NUMBER, os.SNAP_ID, os.VALUE AS BUSY
from stats$osstat os, stats$osstatname na
where os.OSSTAT_ID = na.OSSTAT_ID
and   na.STAT_NAME = 'BUSY_TIME'
) i3
where i1.DBID = i2.DBID
and   i1.INSTANCE_NUMBER = i2.INSTANCE_NUMBER
and   i1.SNAP_ID = i2.SNAP_ID
and   i1.DBID = i3.DBID
and   i1.INSTANCE_NUMBER = i3.INSTANCE_NUMBER
and   i1.SNAP_ID = i3.SNAP_ID
and   i1.DBID = :B1
and   i1.INSTANCE_NUMBER = :B2
and   i1.SNAP_ID = :B4
) B
)"};
constexpr section::SqlText kRsrcSql{R"(select
DECODE((B.RSRC_WAIT - A.RSRC_WAIT), 0, ' ', DECODE((B.DB_TIME - A.DB_TIME), 0, ' ', ROUND(100 * ((B.RSRC_WAIT - A.RSRC_WAIT) * 10000) / (B.DB_TIME - A.DB_TIME),2))) AS PER_RESOURCE_MGR
from
(
select i1.DB_TIME, i2.RSRC_WAIT
from
(
select stm.DBID, stm.INSTANCE_NUMBER, stm.SNAP_ID, stm.VALUE AS DB_TIME
from stats$sys_time_model stm, stats$time_model_statname tms
where stm.STAT_ID = tms.STAT_ID
and   tms.STAT_NAME = 'DB time'
) i1,
(
select os.DBID, os.INSTANCE_NUMBER, os.SNAP_ID, os.VALUE AS RSRC_WAIT
from stats$osstat os, stats$osstatname na
where os.OSSTAT_ID = na.OSSTAT_ID
and   na.STAT_NAME = 'RSRC_MGR_CPU_WAIT_TIME'
) i2
where i1.DBID = i2.DBID
and   i1.INSTANCE_NUMBER = i2.INSTANCE_NUMBER
and   i1.SNAP_ID = i2.SNAP_ID
and   i1.DBID = :B1
and   i1.INSTANCE_NUMBER = :B2
and   i1.SNAP_ID = :B3
) A,
(
select i1.DB_TIME, i2.RSRC_WAIT
from
(
select stm.DBID, stm.INSTANCE_NUMBER, stm.SNAP_ID, stm.VALUE AS DB_TIME
from stats$sys_time_model stm, stats$time_model_statname tms
where stm.STAT_ID = tms.STAT_ID
and   tms.STAT_NAME = 'DB time'
) i1,
(
select os.DBID, os.INSTANCE_NUMBER, os.SNAP_ID, os.VALUE AS RSRC_WAIT
from stats$osstat os, stats$osstatname na
where os.OSSTAT_ID = na.OSSTAT_ID
and   na.STAT_NAME = 'RSRC_MGR_CPU_WAIT_TIME'
) i2
where i1.DBID = i2.DBID
and   i1.INSTANCE_NUMBER = i2.INSTANCE_NUMBER
and   i1.SNAP_ID = i2.SNAP_ID
and   i1.DBID = :B1
and   i1.INSTANCE_NUMBER = :B2
and   i1.SNAP_ID = :B4
) B
)"};

constexpr std::string_view kTotal[] = {"PER_OF_TOTAL_CPU_FOR_INSTANCE"};
constexpr std::string_view kBusy[] = {"PER_OF_BUSY_CPU_FOR_INSTANCE"};
constexpr std::string_view kRsrc[] = {"PER_RESOURCE_MGR"};

constexpr Statement kStatements[] = {
    {"getPER_OF_TOTAL_CPU_FOR_INSTANCE", kTotalSql.view(), Fetch::Metric, kTotal},
    {"getPER_OF_BUSY_CPU_FOR_INSTANCE", kBusySql.view(), Fetch::Metric, kBusy},
    {"getPER_RESOURCE_MGR", kRsrcSql.view(), Fetch::Metric, kRsrc},
};

constexpr section::ClassDescriptor kClass{"clsInstanceCPU", section::Kind::SingleRow, section::kPairBinds,
                                          clsInstanceCPU::kRecord, kStatements};

constexpr std::string_view kAll[] = {"getPER_OF_TOTAL_CPU_FOR_INSTANCE", "getPER_OF_BUSY_CPU_FOR_INSTANCE",
                                      "getPER_RESOURCE_MGR"};

consteval const Statement& S(std::string_view member) { return section::statementOf(kStatements, member); }

} // namespace

clsInstanceCPU::clsInstanceCPU() : SectionData(kClass) {}

const section::ClassDescriptor& clsInstanceCPU::descriptor() { return kClass; }

bool clsInstanceCPU::getALL(int pair) { return fetchInOrder(kAll, pair); }
bool clsInstanceCPU::getPER_OF_TOTAL_CPU_FOR_INSTANCE(int pair) { return fetch(S("getPER_OF_TOTAL_CPU_FOR_INSTANCE"), pair); }
bool clsInstanceCPU::getPER_OF_BUSY_CPU_FOR_INSTANCE(int pair) { return fetch(S("getPER_OF_BUSY_CPU_FOR_INSTANCE"), pair); }
bool clsInstanceCPU::getPER_RESOURCE_MGR(int pair) { return fetch(S("getPER_RESOURCE_MGR"), pair); }
