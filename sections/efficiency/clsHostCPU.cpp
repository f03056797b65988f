#include "clsHostCPU.h"

#include "sections/common/SqlText.h"

namespace {

using section::Fetch;
using section::Statement;

// Each side joins the snapshot row of :B3 (begin) or :B4 (end) to the value
// of each statistic it needs; the two sides meet on DBID and INSTANCE_NUMBER.
// A share over busy plus idle time that did not grow is a blank, not a
// division by zero.
constexpr section::SqlText kCpusSql{R"(select
a.VALUE AS CPUS_START,
b.VALUE AS CPUS_END
from
(
select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, nc.VALUE
from stats$snapshot st,
(
select os.DBID, os.INSTANCE_NUMBER, os.SNAP_ID, os.VALUE
from stats$osstat os, stats$osstatname na
where os.OSSTAT_ID = na.OSSTAT_ID
and   na.STAT_NAME = 'NUM_CPUS'
) nc
where st.DBID = nc.DBID
and   st.INSTANCE_NUMBER = nc.INSTANCE_NUMBER
and   st.SNAP_ID = nc.SNAP_ID
and   st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B3
) a,
(
select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, nc.VALUE
from stats$snapshot st,
(
select os.DBID, os.INSTANCE_NUMBER, os.SNAP_ID, os.VALUE
from stats$osstat os, stats$osstatname na
where os.OSSTAT_ID = na.OSSTAT_ID
and   na.STAT_NAME = 'NUM_CPUS'
) nc
where st.DBID = nc.DBID
and   st.INSTANCE_NUMBER = nc.INSTANCE_NUMBER
and   st.SNAP_ID = nc.SNAP_ID
and   st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B4
) b
where a.DBID = b.DBID
and   a.INSTANCE_NUMBER = b.INSTANCE_NUMBER
)"};
constexpr section::SqlText kLoadSql{R"(select
DECODE(A.VALUE,null,' ',ROUND(A.VALUE,2)) AS LOAD_START,
DECODE(B.VALUE,null,' ',ROUND(B.VALUE,2)) AS LOAD_END
from
(
select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, ld.VALUE
from stats$snapshot st,
(
select os.DBID, os.INSTANCE_NUMBER, os.SNAP_ID, ROUND(os.VALUE,2) AS VALUE
from stats$osstat os, stats$osstatname na
where os.OSSTAT_ID = na.OSSTAT_ID
and   na.STAT_NAME = 'LOAD'
) ld
where st.DBID = ld.DBID(+)
and   st.INSTANCE_NUMBER = ld.INSTANCE_NUMBER(+)
and   st.SNAP_ID = ld.SNAP_ID(+)
and   st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B3
) A,
(
select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, ld.VALUE
from stats$snapshot st,
(
select os.DBID, os.INSTANCE_NUMBER, os.SNAP_ID, ROUND(os.VALUE,2) AS VALUE
from stats$osstat os, stats$osstatname na
where os.OSSTAT_ID = na.OSSTAT_ID
and   na.STAT_NAME = 'LOAD'
) ld
where st.DBID = ld.DBID(+)
and   st.INSTANCE_NUMBER = ld.INSTANCE_NUMBER(+)
and   st.SNAP_ID = ld.SNAP_ID(+)
and   st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B4
) B
where A.DBID = B.DBID
and   A.INSTANCE_NUMBER = B.INSTANCE_NUMBER
)"};
constexpr section::SqlText kUserSql{R"(select
DECODE(( (B.BUSY_TIME - A.BUSY_TIME) + (B.IDLE_TIME - A.IDLE_TIME) ),0,' ',ROUND(100 * ( (B.USER_TIME - A.USER_TIME) / ( (B.BUSY_TIME - A.BUSY_TIME) + (B.IDLE_TIME - A.IDLE_TIME) ) ),2)) AS USER_VALUE
from
(
select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, it.VALUE AS IDLE_TIME, bt.VALUE AS BUSY_TIME, th.VALUE AS USER_TIME
from stats$snapshot st,
(
select os.DBID, os.INSTANCE_NUMBER, os.SNAP_ID, os.VALUE
from stats$osstat os, stats$osstatname na
where os.OSSTAT_ID = na.OSSTAT_ID
and   na.STAT_NAME = 'IDLE_TIME'
) it,
(
select os.DBID, os.INSTANCE_NUMBER, os.SNAP_ID, os.VALUE
from stats$osstat os, stats$osstatname na
where os.OSSTAT_ID = na.OSSTAT_ID
and   na.STAT_NAME = 'BUSY_TIME'
) bt,
(
select os.DBID, os.INSTANCE_NUMBER, os.SNAP_ID, os.VALUE
from stats$osstat os, stats$osstatname na
where os.OSSTAT_ID = na.OSSTAT_ID
and   na.STAT_NAME = 'USER_TIME'
) th
where st.DBID = it.DBID
and   st.INSTANCE_NUMBER = it.INSTANCE_NUMBER
and   st.SNAP_ID = it.SNAP_ID
and   st.DBID = bt.DBID
and   st.INSTANCE_NUMBER = bt.INSTANCE_NUMBER
and   st.SNAP_ID = bt.SNAP_ID
and   st.DBID = th.DBID(+)
and   st.INSTANCE_NUMBER = th.INSTANCE_NUMBER(+)
and   st.SNAP_ID = th.SNAP_ID(+)
and   st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B3
) A,
(
select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, it.VALUE AS IDLE_TIME, bt.VALUE AS BUSY_TIME, th.VALUE AS USER_TIME
from stats$snapshot st,
(
select os.DBID, os.INSTANCE_NUMBER, os.SNAP_ID, os.VALUE
from stats$osstat os, stats$osstatname na
where os.OSSTAT_ID = na.OSSTAT_ID
and   na.STAT_NAME = 'IDLE_TIME'
) it,
(
select os.DBID, os.INSTANCE_NUMBER, os.SNAP_ID, os.VALUE
from stats$osstat os, stats$osstatname na
where os.OSSTAT_ID = na.OSSTAT_ID
and   na.STAT_NAME = 'BUSY_TIME'
) bt,
(
select os.DBID, os.INSTANCE_NUMBER, os.SNAP_ID, os.VALUE
from stats$osstat os, stats$osstatname na
where os.OSSTAT_ID = na.OSSTAT_ID
and   na.STAT_NAME = 'USER_TIME'
) th
where st.DBID = it.DBID
and   st.INSTANCE_NUMBER = it.INSTANCE_NUMBER
and   st.SNAP_ID = it.SNAP_ID
and   st.DBID = bt.DBID
and   st.INSTANCE_NUMBER = bt.INSTANCE_NUMBER
and   st.SNAP_ID = bt.SNAP_ID
and   st.DBID = th.DBID(+)
and   st.INSTANCE_NUMBER = th.INSTANCE_NUMBER(+)
and   st.SNAP_ID = th.SNAP_ID(+)
and   st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B4
) B
where A.DBID = B.DBID
and   A.INSTANCE_NUMBER = B.INSTANCE_NUMBER
)"};
constexpr section::SqlText kSystemSql{R"(select
DECODE(( (B.BUSY_TIME - A.BUSY_TIME) + (B.IDLE_TIME - A.IDLE_TIME) ),0,' ',ROUND(100 * ( (B.SYS_TIME - A.SYS_TIME) / ( (B.BUSY_TIME - A.BUSY_TIME) + (B.IDLE_TIME - A.IDLE_TIME) ) ),2)) AS SYSTEM_VALUE
from
(
select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, it.VALUE AS IDLE_TIME, bt.VALUE AS BUSY_TIME, th.VALUE AS SYS_TIME
from stats$snapshot st,
(
select os.DBID, os.INSTANCE_NUMBER, os.SNAP_ID, os.VALUE
from stats$osstat os, stats$osstatname na
where os.OSSTAT_ID = na.OSSTAT_ID
and   na.STAT_NAME = 'IDLE_TIME'
) it,
(
select os.DBID, os.INSTANCE_NUMBER, os.SNAP_ID, os.VALUE
from stats$osstat os, stats$osstatname na
where os.OSSTAT_ID = na.OSSTAT_ID
and   na.STAT_NAME = 'BUSY_TIME'
) bt,
(
select os.DBID, os.INSTANCE_NUMBER, os.SNAP_ID, os.VALUE
from stats$osstat os, stats$osstatname na
where os.OSSTAT_ID = na.OSSTAT_ID
and   na.STAT_NAME = 'SYS_TIME'
) th
where st.DBID = it.DBID
and   st.INSTANCE_NUMBER = it.INSTANCE_NUMBER
and   st.SNAP_ID = it.SNAP_ID
and   st.DBID = bt.DBID
and   st.INSTANCE_NUMBER = bt.INSTANCE_NUMBER
and   st.SNAP_ID = bt.SNAP_ID
and   st.DBID = th.DBID(+)
and   st.INSTANCE_NUMBER = th.INSTANCE_NUMBER(+)
and   st.SNAP_ID = th.SNAP_ID(+)
and   st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B3
) A,
(
select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, it.VALUE AS IDLE_TIME, bt.VALUE AS BUSY_TIME, th.VALUE AS SYS_TIME
from stats$snapshot st,
(
select os.DBID, os.INSTANCE_NUMBER, os.SNAP_ID, os.VALUE
from stats$osstat os, stats$osstatname na
where os.OSSTAT_ID = na.OSSTAT_ID
and   na.STAT_NAME = 'IDLE_TIME'
) it,
(
select os.DBID, os.INSTANCE_NUMBER, os.SNAP_ID, os.VALUE
from stats$osstat os, stats$osstatname na
where os.OSSTAT_ID = na.OSSTAT_ID
and   na.STAT_NAME = 'BUSY_TIME'
) bt,
(
select os.DBID, os.INSTANCE_NUMBER, os.SNAP_ID, os.VALUE
from stats$osstat os, stats$osstatname na
where os.OSSTAT_ID = na.OSSTAT_ID
and   na.STAT_NAME = 'SYS_TIME'
) th
where st.DBID = it.DBID
and   st.INSTANCE_NUMBER = it.INSTANCE_NUMBER
and   st.SNAP_ID = it.SNAP_ID
and   st.DBID = bt.DBID
and   st.INSTANCE_NUMBER = bt.INSTANCE_NUMBER
and   st.SNAP_ID = bt.SNAP_ID
and   st.DBID = th.DBID(+)
and   st.INSTANCE_NUMBER = th.INSTANCE_NUMBER(+)
and   st.SNAP_ID = th.SNAP_ID(+)
and   st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B4
) B
where A.DBID = B.DBID
and   A.INSTANCE_NUMBER = B.INSTANCE_NUMBER
)"};
constexpr section::SqlText kIdleSql{R"(select
DECODE(( (B.BUSY_TIME - A.BUSY_TIME) + (B.IDLE_TIME - A.IDLE_TIME) ),0,' ',ROUND(100 * ( (B.IDLE_TIME - A.IDLE_TIME) / ( (B.BUSY_TIME - A.BUSY_TIME) + (B.IDLE_TIME - A.IDLE_TIME) ) ),2)) AS IDLE_VALUE
from
(
select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, it.VALUE AS IDLE_TIME, bt.VALUE AS BUSY_TIME
from stats$snapshot st,
(
select os.DBID, os.INSTANCE_NUMBER, os.SNAP_ID, os.VALUE
from stats$osstat os, stats$osstatname na
where os.OSSTAT_ID = na.OSSTAT_ID
and   na.STAT_NAME = 'IDLE_TIME'
) it,
(
select os.DBID, os.INSTANCE_NUMBER, os.SNAP_ID, os.VALUE
from stats$osstat os, stats$osstatname na
where os.OSSTAT_ID = na.OSSTAT_ID
and   na.STAT_NAME = 'BUSY_TIME'
) bt
where st.DBID = it.DBID
and   st.INSTANCE_NUMBER = it.INSTANCE_NUMBER
and   st.SNAP_ID = it.SNAP_ID
and   st.DBID = bt.DBID
and   st.INSTANCE_NUMBER = bt.INSTANCE_NUMBER
and   st.SNAP_ID = bt.SNAP_ID
and   st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B3
) A,
(
select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, it.VALUE AS IDLE_TIME, bt.VALUE AS BUSY_TIME
from stats$snapshot st,
(
select os.DBID, os.INSTANCE_NUMBER, os.SNAP_ID, os.VALUE
from stats$osstat os, stats$osstatname na
where os.OSSTAT_ID = na.OSSTAT_ID
and   na.STAT_NAME = 'IDLE_TIME'
) it,
(
select os.DBID, os.INSTANCE_NUMBER, os.SNAP_ID, os.VALUE
from stats$osstat os, stats$osstatname na
where os.OSSTAT_ID = na.OSSTAT_ID
and   na.STAT_NAME = 'BUSY_TIME'
) bt
where st.DBID = it.DBID
and   st.INSTANCE_NUMBER = it.INSTANCE_NUMBER
and   st.SNAP_ID = it.SNAP_ID
and   st.DBID = bt.DBID
and   st.INSTANCE_NUMBER = bt.INSTANCE_NUMBER
and   st.SNAP_ID = bt.SNAP_ID
and   st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B4
) B
where A.DBID = B.DBID
and   A.INSTANCE_NUMBER = B.INSTANCE_NUMBER
)"};
constexpr section::SqlText kWioSql{R"(select
DECODE(B.IOWAIT_TIME,null,' ',DECODE(( (B.BUSY_TIME - A.BUSY_TIME) + (B.IDLE_TIME - A.IDLE_TIME) ),0,' ',ROUND(100 * ( (B.IOWAIT_TIME - A.IOWAIT_TIME) / ( (B.BUSY_TIME - A.BUSY_TIME) + (B.IDLE_TIME - A.IDLE_TIME) ) ),2))) AS WIO_VALUE
from
(
select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, it.VALUE AS IDLE_TIME, bt.VALUE AS BUSY_TIME, th.VALUE AS IOWAIT_TIME
from stats$snapshot st,
(
select os.DBID, os.INSTANCE_NUMBER, os.SNAP_ID, os.VALUE
from stats$osstat os, stats$osstatname na
where os.OSSTAT_ID = na.OSSTAT_ID
and   na.STAT_NAME = 'IDLE_TIME'
) it,
(
select os.DBID, os.INSTANCE_NUMBER, os.SNAP_ID, os.VALUE
from stats$osstat os, stats$osstatname na
where os.OSSTAT_ID = na.OSSTAT_ID
and   na.STAT_NAME = 'BUSY_TIME'
) bt,
(
select os.DBID, os.INSTANCE_NUMBER, os.SNAP_ID, os.VALUE
from stats$osstat os, stats$osstatname na
where os.OSSTAT_ID = na.OSSTAT_ID
and   na.STAT_NAME = 'IOWAIT_TIME'
) th
where st.DBID = it.DBID
and   st.INSTANCE_NUMBER = it.INSTANCE_NUMBER
and   st.SNAP_ID = it.SNAP_ID
and   st.DBID = bt.DBID
and   st.INSTANCE_NUMBER = bt.INSTANCE_NUMBER
and   st.SNAP_ID = bt.SNAP_ID
and   st.DBID = th.DBID(+)
and   st.INSTANCE_NUMBER = th.INSTANCE_NUMBER(+)
and   st.SNAP_ID = th.SNAP_ID(+)
and   st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B3
) A,
(
select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, it.VALUE AS IDLE_TIME, bt.VALUE AS BUSY_TIME, th.VALUE AS IOWAIT_TIME
from stats$snapshot st,
(
select os.DBID, os.INSTANCE_NUMBER, os.SNAP_ID, os.VALUE
from stats$osstat os, stats$osstatname na
where os.OSSTAT_ID = na.OSSTAT_ID
and   na.STAT_NAME = 'IDLE_TIME'
) it,
(
select os.DBID, os.INSTANCE_NUMBER, os.SNAP_ID, os.VALUE
from stats$osstat os, stats$osstatname na
where os.OSSTAT_ID = na.OSSTAT_ID
and   na.STAT_NAME = 'BUSY_TIME'
) bt,
(
select os.DBID, os.INSTANCE_NUMBER, os.SNAP_ID, os.VALUE
from stats$osstat os, stats$osstatname na
where os.OSSTAT_ID = na.OSSTAT_ID
and   na.STAT_NAME = 'IOWAIT_TIME'
) th
where st.DBID = it.DBID
and   st.INSTANCE_NUMBER = it.INSTANCE_NUMBER
and   st.SNAP_ID = it.SNAP_ID
and   st.DBID = bt.DBID
and   st.INSTANCE_NUMBER = bt.INSTANCE_NUMBER
and   st.SNAP_ID = bt.SNAP_ID
and   st.DBID = th.DBID(+)
and   st.INSTANCE_NUMBER = th.INSTANCE_NUMBER(+)
and   st.SNAP_ID = th.SNAP_ID(+)
and   st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B4
) B
where A.DBID = B.DBID
and   A.INSTANCE_NUMBER = B.INSTANCE_NUMBER
)"};
constexpr section::SqlText kWcpuSql{R"(select
DECODE(B.OS_CPU_WAIT_TIME,null,' ',DECODE(( (B.BUSY_TIME - A.BUSY_TIME) + (B.IDLE_TIME - A.IDLE_TIME) ),0,' ',ROUND(100 * ( (B.OS_CPU_WAIT_TIME - A.OS_CPU_WAIT_TIME) / ( (B.BUSY_TIME - A.BUSY_TIME) + (B.IDLE_TIME - A.IDLE_TIME) ) ),2))) AS WCPU_VALUE
from
(
select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, it.VALUE AS IDLE_TIME, bt.VALUE AS BUSY_TIME, th.VALUE AS OS_CPU_WAIT_TIME
from stats$snapshot st,
(
select os.DBID, os.INSTANCE_NUMBER, os.SNAP_ID, os.VALUE
from stats$osstat os, stats$osstatname na
where os.OSSTAT_ID = na.OSSTAT_ID
and   na.STAT_NAME = 'IDLE_TIME'
) it,
(
select os.DBID, os.INSTANCE_NUMBER, os.SNAP_ID, os.VALUE
from stats$osstat os, stats$osstatname na
where os.OSSTAT_ID = na.OSSTAT_ID
and   na.STAT_NAME = 'BUSY_TIME'
) bt,
(
select os.DBID, os.INSTANCE_NUMBER, os.SNAP_ID, os.VALUE
from stats$osstat os, stats$osstatname na
where os.OSSTAT_ID = na.OSSTAT_ID
and   na.STAT_NAME = 'OS_CPU_WAIT_TIME'
) th
where st.DBID = it.DBID
and   st.INSTANCE_NUMBER = it.INSTANCE_NUMBER
and   st.SNAP_ID = it.SNAP_ID
and   st.DBID = bt.DBID
and   st.INSTANCE_NUMBER = bt.INSTANCE_NUMBER
and   st.SNAP_ID = bt.SNAP_ID
and   st.DBID = th.DBID(+)
and   st.INSTANCE_NUMBER = th.INSTANCE_NUMBER(+)
and   st.SNAP_ID = th.SNAP_ID(+)
and   st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B3
) A,
(
select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, it.VALUE AS IDLE_TIME, bt.VALUE AS BUSY_TIME, th.VALUE AS OS_CPU_WAIT_TIME
from stats$snapshot st,
(
select os.DBID, os.INSTANCE_NUMBER, os.SNAP_ID, os.VALUE
from stats$osstat os, stats$osstatname na
where os.OSSTAT_ID = na.OSSTAT_ID
and   na.STAT_NAME = 'IDLE_TIME'
) it,
(
select os.DBID, os.INSTANCE_NUMBER, os.SNAP_ID, os.VALUE
from stats$osstat os, stats$osstatname na
where os.OSSTAT_ID = na.OSSTAT_ID
and   na.STAT_NAME = 'BUSY_TIME'
) bt,
(
select os.DBID, os.INSTANCE_NUMBER, os.SNAP_ID, os.VALUE
from stats$osstat os, stats$osstatname na
where os.OSSTAT_ID = na.OSSTAT_ID
and   na.STAT_NAME = 'OS_CPU_WAIT_TIME'
) th
where st.DBID = it.DBID
and   st.INSTANCE_NUMBER = it.INSTANCE_NUMBER
and   st.SNAP_ID = it.SNAP_ID
and   st.DBID = bt.DBID
and   st.INSTANCE_NUMBER = bt.INSTANCE_NUMBER
and   st.SNAP_ID = bt.SNAP_ID
and   st.DBID = th.DBID(+)
and   st.INSTANCE_NUMBER = th.INSTANCE_NUMBER(+)
and   st.SNAP_ID = th.SNAP_ID(+)
and   st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B4
) B
where A.DBID = B.DBID
and   A.INSTANCE_NUMBER = B.INSTANCE_NUMBER
)"};

constexpr std::string_view kCpus[] = {"CPUS_START", "CPUS_END"};
constexpr std::string_view kLoad[] = {"LOAD_START", "LOAD_END"};
constexpr std::string_view kUser[] = {"USER_VALUE"};
constexpr std::string_view kSystem[] = {"SYSTEM_VALUE"};
constexpr std::string_view kIdle[] = {"IDLE_VALUE"};
constexpr std::string_view kWio[] = {"WIO_VALUE"};
constexpr std::string_view kWcpu[] = {"WCPU_VALUE"};

constexpr Statement kStatements[] = {
    {"getCPUS", kCpusSql.view(), Fetch::Metric, kCpus},
    {"getLOAD", kLoadSql.view(), Fetch::Metric, kLoad},
    {"getUSER", kUserSql.view(), Fetch::Metric, kUser},
    {"getSYSTEM", kSystemSql.view(), Fetch::Metric, kSystem},
    {"getIDLE", kIdleSql.view(), Fetch::Metric, kIdle},
    {"getWIO", kWioSql.view(), Fetch::Metric, kWio},
    {"getWCPU", kWcpuSql.view(), Fetch::Metric, kWcpu},
};

constexpr section::ClassDescriptor kClass{"clsHostCPU", section::Kind::SingleRow, section::kPairBinds,
                                          clsHostCPU::kRecord, kStatements};

constexpr std::string_view kAll[] = {"getCPUS", "getLOAD", "getUSER", "getSYSTEM", "getIDLE", "getWIO", "getWCPU"};

consteval const Statement& S(std::string_view member) { return section::statementOf(kStatements, member); }

} // namespace

clsHostCPU::clsHostCPU() : SectionData(kClass) {}

const section::ClassDescriptor& clsHostCPU::descriptor() { return kClass; }

bool clsHostCPU::getALL(int pair) { return fetchInOrder(kAll, pair); }
bool clsHostCPU::getCPUS(int pair) { return fetch(S("getCPUS"), pair); }
bool clsHostCPU::getLOAD(int pair) { return fetch(S("getLOAD"), pair); }
bool clsHostCPU::getUSER(int pair) { return fetch(S("getUSER"), pair); }
bool clsHostCPU::getSYSTEM(int pair) { return fetch(S("getSYSTEM"), pair); }
bool clsHostCPU::getIDLE(int pair) { return fetch(S("getIDLE"), pair); }
bool clsHostCPU::getWIO(int pair) { return fetch(S("getWIO"), pair); }
bool clsHostCPU::getWCPU(int pair) { return fetch(S("getWCPU"), pair); }
