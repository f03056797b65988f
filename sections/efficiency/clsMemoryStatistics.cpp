#include "clsMemoryStatistics.h"

#include "sections/common/SqlText.h"

namespace {

using section::Fetch;
using section::Statement;

// Both snapshots of the pair, :B3 and :B4, each one side; nothing is a
// difference. A host memory of 0 leaves the share blank.
constexpr section::SqlText kHostSql{R"(select
a.HOST_MEM_MB AS HOST_MEM_MB_START,
b.HOST_MEM_MB AS HOST_MEM_MB_END
from
(
select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, ROUND(os.VALUE / 1024 / 1024,1) AS HOST_MEM_MB
from stats$snapshot st, stats$osstat os, stats$osstatname na
where st.DBID = os.DBID
and   st.INSTANCE_NUMBER = os.INSTANCE_NUMBER
and   st.SNAP_ID = os.SNAP_ID
and   os.OSSTAT_ID = na.OSSTAT_ID
and   na.STAT_NAME = 'PHYSICAL_MEMORY_BYTES'
and   st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B3
) a,
(
select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, ROUND(os.VALUE / 1024 / 1024,1) AS HOST_MEM_MB
from stats$snapshot st, stats$osstat os, stats$osstatname na
where st.DBID = os.DBID
and   st.INSTANCE_NUMBER = os.INSTANCE_NUMBER
and   st.SNAP_ID = os.SNAP_ID
and   os.OSSTAT_ID = na.OSSTAT_ID
and   na.STAT_NAME = 'PHYSICAL_MEMORY_BYTES'
and   st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B4
) b
where a.DBID = b.DBID
and   a.INSTANCE_NUMBER = b.INSTANCE_NUMBER
)"};
constexpr section::SqlText kSgaSql{R"(select
ROUND(a.SGAALLOC / 1024 / 1024,1) AS SGA_USE_MB_START,
ROUND(b.SGAALLOC / 1024 / 1024,1) AS SGA_USE_MB_END
from
(
select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, SUM(sg.VALUE) AS sgaalloc
from stats$snapshot st, stats$sga sg
where st.DBID = sg.DBID
and   st.INSTANCE_NUMBER = sg.INSTANCE_NUMBER
and   st.SNAP_ID = sg.SNAP_ID
and   st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B3
group by st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID
) a,
(
select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, SUM(sg.VALUE) AS sgaalloc
from stats$snapshot st, stats$sga sg
where st.DBID = sg.DBID
and   st.INSTANCE_NUMBER = sg.INSTANCE_NUMBER
and   st.SNAP_ID = sg.SNAP_ID
and   st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B4
group by st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID
) b
where a.DBID = b.DBID
and   a.INSTANCE_NUMBER = b.INSTANCE_NUMBER
)"};
constexpr section::SqlText kPgaSql{R"(select
ROUND(a.PGAALLOC / 1024 / 1024,1) AS PGA_USE_MB_START,
ROUND(b.PGAALLOC / 1024 / 1024,1) AS PGA_USE_MB_END
from
(
select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, pg.VALUE AS pgaalloc
from stats$snapshot st, stats$pgastat pg
where st.DBID = pg.DBID
and   st.INSTANCE_NUMBER = pg.INSTANCE_NUMBER
and   st.SNAP_ID = pg.SNAP_ID
and   pg.NAME = 'total PGA allocated'
and   st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B3
) a,
(
select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, pg.VALUE AS pgaalloc
from stats$snapshot st, stats$pgastat pg
where st.DBID = pg.DBID
and   st.INSTANCE_NUMBER = pg.INSTANCE_NUMBER
and   st.SNAP_ID = pg.SNAP_ID
and   pg.NAME = 'total PGA allocated'
and   st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B4
) b
where a.DBID = b.DBID
and   a.INSTANCE_NUMBER = b.INSTANCE_NUMBER
)"};
constexpr section::SqlText kShareSql{R"(select
a.HOST_MEM_USE_FOR_SGA_PGA AS HOST_MEM_USE_FOR_SGA_PGA_START,
b.HOST_MEM_USE_FOR_SGA_PGA AS HOST_MEM_USE_FOR_SGA_PGA_END
from
(
select
a.DBID,
a.INSTANCE_NUMBER,
DECODE(a.PMEM,0,' ',ROUND(100 * (c.PGAALLOC + b.SGAALLOC) / a.PMEM,1)) AS HOST_MEM_USE_FOR_SGA_PGA
from
(
select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, os.VALUE AS pmem
from stats$snapshot st, stats$osstat os, stats$osstatname na
where st.DBID = os.DBID
and   st.INSTANCE_NUMBER = os.INSTANCE_NUMBER
and   st.SNAP_ID = os.SNAP_ID
and   os.OSSTAT_ID = na.OSSTAT_ID
and   na.STAT_NAME = 'PHYSICAL_MEMORY_BYTES'
) a,
(
select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, SUM(sg.VALUE) AS sgaalloc
from stats$snapshot st, stats$sga sg
where st.DBID = sg.DBID
and   st.INSTANCE_NUMBER = sg.INSTANCE_NUMBER
and   st.SNAP_ID = sg.SNAP_ID
group by st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID
) b,
(
select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, pg.VALUE AS pgaalloc
from stats$snapshot st, stats$pgastat pg
where st.DBID = pg.DBID
and   st.INSTANCE_NUMBER = pg.INSTANCE_NUMBER
and   st.SNAP_ID = pg.SNAP_ID
and   pg.NAME = 'total PGA allocated'
) c
where a.DBID = b.DBID
and   a.INSTANCE_NUMBER = b.INSTANCE_NUMBER
and   a.SNAP_ID = b.SNAP_ID
and   a.DBID = c.DBID
and   a.INSTANCE_NUMBER = c.INSTANCE_NUMBER
and   a.SNAP_ID = c.SNAP_ID
and   a.DBID = :B1
and   a.INSTANCE_NUMBER = :B2
and   a.SNAP_ID = :B3
) a,
(
select
a.DBID,
a.INSTANCE_NUMBER,
DECODE(a.PMEM,0,' ',ROUND(100 * (c.PGAALLOC + b.SGAALLOC) / a.PMEM,1)) AS HOST_MEM_USE_FOR_SGA_PGA
from
(
select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, os.VALUE AS pmem
from stats$snapshot st, stats$osstat os, stats$osstatname na
where st.DBID = os.DBID
and   st.INSTANCE_NUMBER = os.INSTANCE_NUMBER
and   st.SNAP_ID = os.SNAP_ID
and   os.OSSTAT_ID = na.OSSTAT_ID
and   na.STAT_NAME = 'PHYSICAL_MEMORY_BYTES'
) a,
(
select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, SUM(sg.VALUE) AS sgaalloc
from stats$snapshot st, stats$sga sg
where st.DBID = sg.DBID
and   st.INSTANCE_NUMBER = sg.INSTANCE_NUMBER
and   st.SNAP_ID = sg.SNAP_ID
group by st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID
) b,
(
select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, pg.VALUE AS pgaalloc
from stats$snapshot st, stats$pgastat pg
where st.DBID = pg.DBID
and   st.INSTANCE_NUMBER = pg.INSTANCE_NUMBER
and   st.SNAP_ID = pg.SNAP_ID
and   pg.NAME = 'total PGA allocated'
) c
where a.DBID = b.DBID
and   a.INSTANCE_NUMBER = b.INSTANCE_NUMBER
and   a.SNAP_ID = b.SNAP_ID
and   a.DBID = c.DBID
and   a.INSTANCE_NUMBER = c.INSTANCE_NUMBER
and   a.SNAP_ID = c.SNAP_ID
and   a.DBID = :B1
and   a.INSTANCE_NUMBER = :B2
and   a.SNAP_ID = :B4
) b
where a.DBID = b.DBID
and   a.INSTANCE_NUMBER = b.INSTANCE_NUMBER
)"};

constexpr std::string_view kHost[] = {"HOST_MEM_MB_START", "HOST_MEM_MB_END"};
constexpr std::string_view kSga[] = {"SGA_USE_MB_START", "SGA_USE_MB_END"};
constexpr std::string_view kPga[] = {"PGA_USE_MB_START", "PGA_USE_MB_END"};
constexpr std::string_view kShare[] = {"HOST_MEM_USE_FOR_SGA_PGA_START", "HOST_MEM_USE_FOR_SGA_PGA_END"};

constexpr Statement kStatements[] = {
    {"getHOST_MEM_MB", kHostSql.view(), Fetch::Metric, kHost},
    {"getSGA_USE_MB", kSgaSql.view(), Fetch::Metric, kSga},
    {"getPGA_USE_MB", kPgaSql.view(), Fetch::Metric, kPga},
    {"getHOST_MEM_USE_FOR_SGA_PGA", kShareSql.view(), Fetch::Metric, kShare},
};

constexpr section::ClassDescriptor kClass{"clsMemoryStatistics", section::Kind::SingleRow, section::kPairBinds,
                                          clsMemoryStatistics::kRecord, kStatements};

constexpr std::string_view kAll[] = {"getHOST_MEM_MB", "getSGA_USE_MB", "getPGA_USE_MB", "getHOST_MEM_USE_FOR_SGA_PGA"};

consteval const Statement& S(std::string_view member) { return section::statementOf(kStatements, member); }

} // namespace

clsMemoryStatistics::clsMemoryStatistics() : SectionData(kClass) {}

const section::ClassDescriptor& clsMemoryStatistics::descriptor() { return kClass; }

bool clsMemoryStatistics::getALL(int pair) { return fetchInOrder(kAll, pair); }
bool clsMemoryStatistics::getHOST_MEM_MB(int pair) { return fetch(S("getHOST_MEM_MB"), pair); }
bool clsMemoryStatistics::getSGA_USE_MB(int pair) { return fetch(S("getSGA_USE_MB"), pair); }
bool clsMemoryStatistics::getPGA_USE_MB(int pair) { return fetch(S("getPGA_USE_MB"), pair); }
bool clsMemoryStatistics::getHOST_MEM_USE_FOR_SGA_PGA(int pair) { return fetch(S("getHOST_MEM_USE_FOR_SGA_PGA"), pair); }
