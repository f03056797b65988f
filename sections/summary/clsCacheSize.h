#pragma once

#include "sections/common/MetricTable.h"
#include "sections/common/SectionData.h"

// "Cache Sizes": buffer cache and shared pool in MB at both snapshots of a
// pair, block size and log buffer in KB at the begin snapshot, from
// STATS$PARAMETER. A single-row class; the same statements on 9, 10 and 11.
class clsCacheSize : public section::SectionData {
public:
    clsCacheSize();
    static const section::ClassDescriptor& descriptor();

    // A size read at both snapshots takes the largest row of its side (the
    // row's source, cut where the snapshot's bind stands, its value as AA at
    // :B3 and BB at :B4); the end value is a blank when the size did not change.
    // A size of the begin snapshot alone reads the parameter its source names.
    static constexpr section::Metric kMetrics[] = {
        section::metric("Buffer Cache(MB):", "getBURRER_CACHE_SIZE",
                        {{"START_BC_MB", "AA.BUFFER_CACHE_MB"},
                         {"END_BC_MB", "DECODE(AA.BUFFER_CACHE_MB,BB.BUFFER_CACHE_MB,' ',BB.BUFFER_CACHE_MB)"}})
            .reads(section::SnapshotSide{R"(     select
     DECODE(ROUND((bs.value * db.value) / 1024 / 1024),0,ROUND((ca.value + kp.value + re.value + k2.value + k4.value + k8.value + k16.value + k32.value) / 1024 / 1024),ROUND((bs.value * db.value) / 1024 / 1024)) AS BUFFER_CACHE_MB
     from stats$parameter bs,stats$parameter db,stats$parameter ca,stats$parameter kp,stats$parameter re,stats$parameter k2,stats$parameter k4,stats$parameter k8,stats$parameter k16,stats$parameter k32
     where bs.DBID = db.DBID
     and   bs.DBID = ca.DBID
     and   bs.DBID = kp.DBID
     and   bs.DBID = re.DBID
     and   bs.DBID = k2.DBID
     and   bs.DBID = k4.DBID
     and   bs.DBID = k8.DBID
     and   bs.DBID = k16.DBID
     and   bs.DBID = k32.DBID
     and   bs.INSTANCE_NUMBER = db.INSTANCE_NUMBER
     and   bs.INSTANCE_NUMBER = ca.INSTANCE_NUMBER
     and   bs.INSTANCE_NUMBER = kp.INSTANCE_NUMBER
     and   bs.INSTANCE_NUMBER = re.INSTANCE_NUMBER
     and   bs.INSTANCE_NUMBER = k2.INSTANCE_NUMBER
     and   bs.INSTANCE_NUMBER = k4.INSTANCE_NUMBER
     and   bs.INSTANCE_NUMBER = k8.INSTANCE_NUMBER
     and   bs.INSTANCE_NUMBER = k16.INSTANCE_NUMBER
     and   bs.INSTANCE_NUMBER = k32.INSTANCE_NUMBER
     and   bs.SNAP_ID = db.SNAP_ID
     and   bs.SNAP_ID = ca.SNAP_ID
     and   bs.SNAP_ID = kp.SNAP_ID
     and   bs.SNAP_ID = re.SNAP_ID
     and   bs.SNAP_ID = k2.SNAP_ID
     and   bs.SNAP_ID = k4.SNAP_ID
     and   bs.SNAP_ID = k8.SNAP_ID
     and   bs.SNAP_ID = k16.SNAP_ID
     and   bs.SNAP_ID = k32.SNAP_ID
     and   bs.dbid             = :B1
     and   bs.instance_number  = :B2
     and   bs.snap_id          = )", R"(
     and   bs.name  = 'db_block_size'
     and   db.name  = 'db_block_buffers'
     and   (ca.name = 'db_cache_size' or ca.name = '__db_cache_size')
     and   kp.name  = 'db_keep_cache_size'
     and   re.name  = 'db_recycle_cache_size'
     and   k2.name  = 'db_2k_cache_size'
     and   k4.name  = 'db_4k_cache_size'
     and   k8.name  = 'db_8k_cache_size'
     and   k16.name = 'db_16k_cache_size'
     and   k32.name = 'db_32k_cache_size'
     order by BUFFER_CACHE_MB desc
)"}),
        section::metric("Shared Pool(MB):", "getSHARED_POOL_SIZE",
                        {{"START_SP_MB", "AA.SHARED_POOL_MB"},
                         {"END_SP_MB", "DECODE(AA.SHARED_POOL_MB,BB.SHARED_POOL_MB,' ',BB.SHARED_POOL_MB)"}})
            .reads(section::SnapshotSide{R"(     select
     ROUND(sp.value / 1024 / 1024) AS SHARED_POOL_MB
     from stats$parameter sp
     where sp.dbid             = :B1
     and   sp.instance_number  = :B2
     and   sp.snap_id          = )", R"(
     and   (sp.name = 'shared_pool_size' or sp.name = '__shared_pool_size')
     order by SHARED_POOL_MB desc
)"}),
        section::metric("Std Block Size(KB):", "getSTANDERD_BLOCK_SIZE", {{}, {}, {"DB_BLOCK_KB", "ROUND(value / 1024)"}})
            .reads(section::Parameter{"db_block_size"}),
        section::metric("Log Buffer(KB):", "getLOG_BUFFER_SIZE", {{}, {}, {"LOG_BUF_KB", "ROUND(value / 1024)"}})
            .reads(section::Parameter{"log_buffer"}),
    };
    static constexpr auto kRecord = section::recordOf<section::fieldCount(kMetrics)>(kMetrics);

    bool getALL(int pair) { return fetchTable(kMetrics, pair); }
};
