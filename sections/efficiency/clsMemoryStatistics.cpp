#include "clsMemoryStatistics.h"

#include <string>

#include "sections/common/SqlText.h"

namespace {

using section::Fetch;
using section::Statement;

using section::beginEndSql;
using section::sqlLines;

// Both snapshots of the pair, :B3 and :B4, each one side; nothing is a
// difference. A host memory of 0 leaves the share blank. Each side is written
// once for the begin snapshot; the texts are assembled when the program starts.
const std::string kHostSql = beginEndSql(sqlLines(R"(a.HOST_MEM_MB AS HOST_MEM_MB_START,
b.HOST_MEM_MB AS HOST_MEM_MB_END
)"),
                                         sqlLines(R"(select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, ROUND(os.VALUE / 1024 / 1024,1) AS HOST_MEM_MB
from stats$snapshot st, stats$osstat os, stats$osstatname na
where st.DBID = os.DBID
and   st.INSTANCE_NUMBER = os.INSTANCE_NUMBER
and   st.SNAP_ID = os.SNAP_ID
and   os.OSSTAT_ID = na.OSSTAT_ID
and   na.STAT_NAME = 'PHYSICAL_MEMORY_BYTES'
and   st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B3
)"),
                                         "a", "b");
const std::string kSgaSql = beginEndSql(sqlLines(R"(ROUND(a.SGAALLOC / 1024 / 1024,1) AS SGA_USE_MB_START,
ROUND(b.SGAALLOC / 1024 / 1024,1) AS SGA_USE_MB_END
)"),
                                        sqlLines(R"(select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, SUM(sg.VALUE) AS sgaalloc
from stats$snapshot st, stats$sga sg
where st.DBID = sg.DBID
and   st.INSTANCE_NUMBER = sg.INSTANCE_NUMBER
and   st.SNAP_ID = sg.SNAP_ID
and   st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B3
group by st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID
)"),
                                        "a", "b");
const std::string kPgaSql = beginEndSql(sqlLines(R"(ROUND(a.PGAALLOC / 1024 / 1024,1) AS PGA_USE_MB_START,
ROUND(b.PGAALLOC / 1024 / 1024,1) AS PGA_USE_MB_END
)"),
                                        sqlLines(R"(select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, pg.VALUE AS pgaalloc
from stats$snapshot st, stats$pgastat pg
where st.DBID = pg.DBID
and   st.INSTANCE_NUMBER = pg.INSTANCE_NUMBER
and   st.SNAP_ID = pg.SNAP_ID
and   pg.NAME = 'total PGA allocated'
and   st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B3
)"),
                                        "a", "b");
const std::string kShareSql = beginEndSql(sqlLines(R"(a.HOST_MEM_USE_FOR_SGA_PGA AS HOST_MEM_USE_FOR_SGA_PGA_START,
b.HOST_MEM_USE_FOR_SGA_PGA AS HOST_MEM_USE_FOR_SGA_PGA_END
)"),
                                          sqlLines(R"(select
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
)"),
                                          "a", "b");

constexpr std::string_view kHost[] = {"HOST_MEM_MB_START", "HOST_MEM_MB_END"};
constexpr std::string_view kSga[] = {"SGA_USE_MB_START", "SGA_USE_MB_END"};
constexpr std::string_view kPga[] = {"PGA_USE_MB_START", "PGA_USE_MB_END"};
constexpr std::string_view kShare[] = {"HOST_MEM_USE_FOR_SGA_PGA_START", "HOST_MEM_USE_FOR_SGA_PGA_END"};

constexpr Statement kShapes[] = {
    {"getHOST_MEM_MB", {}, Fetch::Metric, kHost},
    {"getSGA_USE_MB", {}, Fetch::Metric, kSga},
    {"getPGA_USE_MB", {}, Fetch::Metric, kPga},
    {"getHOST_MEM_USE_FOR_SGA_PGA", {}, Fetch::Metric, kShare},
};
const std::string kTexts[] = {kHostSql, kSgaSql, kPgaSql, kShareSql};
const section::StatementTexts kStatements{kShapes, kTexts};

const section::ClassDescriptor kClass{"clsMemoryStatistics", section::Kind::SingleRow, section::kPairBinds,
                                      clsMemoryStatistics::kRecord, kStatements.all()};

constexpr std::string_view kAll[] = {"getHOST_MEM_MB", "getSGA_USE_MB", "getPGA_USE_MB", "getHOST_MEM_USE_FOR_SGA_PGA"};

constexpr section::StatementNames S{kShapes};

} // namespace

clsMemoryStatistics::clsMemoryStatistics() : SectionData(kClass) {}

const section::ClassDescriptor& clsMemoryStatistics::descriptor() { return kClass; }

bool clsMemoryStatistics::getALL(int pair) { return fetchInOrder(kAll, pair); }
bool clsMemoryStatistics::getHOST_MEM_MB(int pair) { return fetch(kStatements(S("getHOST_MEM_MB")), pair); }
bool clsMemoryStatistics::getSGA_USE_MB(int pair) { return fetch(kStatements(S("getSGA_USE_MB")), pair); }
bool clsMemoryStatistics::getPGA_USE_MB(int pair) { return fetch(kStatements(S("getPGA_USE_MB")), pair); }
bool clsMemoryStatistics::getHOST_MEM_USE_FOR_SGA_PGA(int pair) { return fetch(kStatements(S("getHOST_MEM_USE_FOR_SGA_PGA")), pair); }
