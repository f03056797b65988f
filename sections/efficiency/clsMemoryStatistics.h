#pragma once

#include "sections/common/MetricTable.h"
#include "sections/common/SectionData.h"

// "Memory Statistics": the host's memory and the SGA and PGA the instance
// holds, in megabytes, and their share of host memory, each at the begin and
// at the end snapshot of the pair. A single-row class.
class clsMemoryStatistics : public section::SectionData {
public:
    clsMemoryStatistics();
    static const section::ClassDescriptor& descriptor();

    // Each row reads its side twice, made with :B3 as a at the begin and with
    // :B4 as b at the end snapshot (the side is cut where that bind stands);
    // nothing is a difference. A host memory of 0 leaves the share blank.
    static constexpr section::Metric kMetrics[] = {
        section::metric("Host Mem (MB):", "getHOST_MEM_MB",
                        {{"HOST_MEM_MB_START", "a.HOST_MEM_MB"}, {"HOST_MEM_MB_END", "b.HOST_MEM_MB"}})
            .reads(section::SnapshotSide{R"(select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, ROUND(os.VALUE / 1024 / 1024,1) AS HOST_MEM_MB
from stats$snapshot st, stats$osstat os, stats$osstatname na
where st.DBID = os.DBID
and   st.INSTANCE_NUMBER = os.INSTANCE_NUMBER
and   st.SNAP_ID = os.SNAP_ID
and   os.OSSTAT_ID = na.OSSTAT_ID
and   na.STAT_NAME = 'PHYSICAL_MEMORY_BYTES'
and   st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = )", R"(
)"}),
        section::metric("SGA use (MB):", "getSGA_USE_MB",
                        {{"SGA_USE_MB_START", "ROUND(a.SGAALLOC / 1024 / 1024,1)"},
                         {"SGA_USE_MB_END", "ROUND(b.SGAALLOC / 1024 / 1024,1)"}})
            .reads(section::SnapshotSide{R"(select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, SUM(sg.VALUE) AS sgaalloc
from stats$snapshot st, stats$sga sg
where st.DBID = sg.DBID
and   st.INSTANCE_NUMBER = sg.INSTANCE_NUMBER
and   st.SNAP_ID = sg.SNAP_ID
and   st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = )", R"(
group by st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID
)"}),
        section::metric("PGA use (MB):", "getPGA_USE_MB",
                        {{"PGA_USE_MB_START", "ROUND(a.PGAALLOC / 1024 / 1024,1)"},
                         {"PGA_USE_MB_END", "ROUND(b.PGAALLOC / 1024 / 1024,1)"}})
            .reads(section::SnapshotSide{R"(select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, pg.VALUE AS pgaalloc
from stats$snapshot st, stats$pgastat pg
where st.DBID = pg.DBID
and   st.INSTANCE_NUMBER = pg.INSTANCE_NUMBER
and   st.SNAP_ID = pg.SNAP_ID
and   pg.NAME = 'total PGA allocated'
and   st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = )", R"(
)"}),
        section::metric("% Host Mem used for SGA+PGA:", "getHOST_MEM_USE_FOR_SGA_PGA",
                        {{"HOST_MEM_USE_FOR_SGA_PGA_START", "a.HOST_MEM_USE_FOR_SGA_PGA"},
                         {"HOST_MEM_USE_FOR_SGA_PGA_END", "b.HOST_MEM_USE_FOR_SGA_PGA"}})
            .reads(section::SnapshotSide{R"(select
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
and   a.SNAP_ID = )", R"(
)"}),
    };
    static constexpr auto kRecord = section::recordOf<section::fieldCount(kMetrics)>(kMetrics);

    bool getALL(int pair) { return fetchTable(kMetrics, pair); }
};
