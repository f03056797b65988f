#include "clsDynamicRemasteringStats.h"

#include "sections/common/SqlText.h"

namespace {

using section::Fetch;
using section::Statement;

constexpr section::SqlText kRemasterOperationsSql{R"(select
DECODE(b.REMASTER_OPERATIONS,null,' ',b.REMASTER_OPERATIONS) AS REMASTER_OPERATIONS
from
(
select * from stats$snapshot st
where st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B4
) a,
(
select
e.dbid,
e.instance_number,
e.snap_id,
e.remaster_ops - nvl(b.remaster_ops, 0) AS REMASTER_OPERATIONS
from stats$dynamic_remaster_stats b, stats$dynamic_remaster_stats e
where b.snap_id(+)       = :B3
and e.snap_id            = :B4
and e.dbid               = :B1
and b.dbid(+)            = e.dbid
and e.instance_number    = :B2
and b.instance_number(+) = e.instance_number
and e.remaster_ops - nvl(b.remaster_ops, 0) > 0
) b
where a.DBID = b.DBID(+)
and   a.INSTANCE_NUMBER = b.INSTANCE_NUMBER(+)
and   a.SNAP_ID = b.SNAP_ID(+)
)"};
constexpr section::SqlText kRemasterTimeSecSql{R"(select
DECODE(b.REMASTER_TIME_SEC,null,' ',b.REMASTER_TIME_SEC) AS REMASTER_TIME_SEC
from
(
select * from stats$snapshot st
where st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B4
) a,
(
select
e.dbid,
e.instance_number,
e.snap_id,
ROUND((e.remaster_time - nvl(b.remaster_time, 0)) / 100,1) AS REMASTER_TIME_SEC
from stats$dynamic_remaster_stats b, stats$dynamic_remaster_stats e
where b.snap_id(+)       = :B3
and e.snap_id            = :B4
and e.dbid               = :B1
and b.dbid(+)            = e.dbid
and e.instance_number    = :B2
and b.instance_number(+) = e.instance_number
and e.remaster_ops - nvl(b.remaster_ops, 0) > 0
) b
where a.DBID = b.DBID(+)
and   a.INSTANCE_NUMBER = b.INSTANCE_NUMBER(+)
and   a.SNAP_ID = b.SNAP_ID(+)
)"};
constexpr section::SqlText kRemasterdObjectsSql{R"(select
DECODE(b.REMASTERD_OBJECTS,null,' ',b.REMASTERD_OBJECTS) AS REMASTERD_OBJECTS
from
(
select * from stats$snapshot st
where st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B4
) a,
(
select
e.dbid,
e.instance_number,
e.snap_id,
e.remastered_objects - nvl(b.remastered_objects, 0) AS REMASTERD_OBJECTS
from stats$dynamic_remaster_stats b, stats$dynamic_remaster_stats e
where b.snap_id(+)       = :B3
and e.snap_id            = :B4
and e.dbid               = :B1
and b.dbid(+)            = e.dbid
and e.instance_number    = :B2
and b.instance_number(+) = e.instance_number
and e.remaster_ops - nvl(b.remaster_ops, 0) > 0
) b
where a.DBID = b.DBID(+)
and   a.INSTANCE_NUMBER = b.INSTANCE_NUMBER(+)
and   a.SNAP_ID = b.SNAP_ID(+)
)"};
constexpr section::SqlText kQuiesceTimeSecSql{R"(select
DECODE(b.QUIESCE_TIME_SEC,null,' ',b.QUIESCE_TIME_SEC) AS QUIESCE_TIME_SEC
from
(
select * from stats$snapshot st
where st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B4
) a,
(
select
e.dbid,
e.instance_number,
e.snap_id,
ROUND((e.quiesce_time - nvl(b.quiesce_time, 0)) / 100,1) AS QUIESCE_TIME_SEC
from stats$dynamic_remaster_stats b, stats$dynamic_remaster_stats e
where b.snap_id(+)       = :B3
and e.snap_id            = :B4
and e.dbid               = :B1
and b.dbid(+)            = e.dbid
and e.instance_number    = :B2
and b.instance_number(+) = e.instance_number
and e.remaster_ops - nvl(b.remaster_ops, 0) > 0
) b
where a.DBID = b.DBID(+)
and   a.INSTANCE_NUMBER = b.INSTANCE_NUMBER(+)
and   a.SNAP_ID = b.SNAP_ID(+)
)"};
constexpr section::SqlText kAffinityObjectsBegSql{R"(select
DECODE(b.AFFINITY_OBJECTS_BEG,null,' ',b.AFFINITY_OBJECTS_BEG) AS AFFINITY_OBJECTS_BEG
from
(
select * from stats$snapshot st
where st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B4
) a,
(
select
e.dbid,
e.instance_number,
e.snap_id,
b.current_objects AS AFFINITY_OBJECTS_BEG
from stats$dynamic_remaster_stats b, stats$dynamic_remaster_stats e
where b.snap_id(+)       = :B3
and e.snap_id            = :B4
and e.dbid               = :B1
and b.dbid(+)            = e.dbid
and e.instance_number    = :B2
and b.instance_number(+) = e.instance_number
and e.remaster_ops - nvl(b.remaster_ops, 0) > 0
) b
where a.DBID = b.DBID(+)
and   a.INSTANCE_NUMBER = b.INSTANCE_NUMBER(+)
and   a.SNAP_ID = b.SNAP_ID(+)
)"};
constexpr section::SqlText kFreezeTimeSecSql{R"(select
DECODE(b.FREEZE_TIME_SEC,null,' ',b.FREEZE_TIME_SEC) AS FREEZE_TIME_SEC
from
(
select * from stats$snapshot st
where st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B4
) a,
(
select
e.dbid,
e.instance_number,
e.snap_id,
ROUND((e.freeze_time - nvl(b.freeze_time, 0)) / 100,1) AS FREEZE_TIME_SEC
from stats$dynamic_remaster_stats b, stats$dynamic_remaster_stats e
where b.snap_id(+)       = :B3
and e.snap_id            = :B4
and e.dbid               = :B1
and b.dbid(+)            = e.dbid
and e.instance_number    = :B2
and b.instance_number(+) = e.instance_number
and e.remaster_ops - nvl(b.remaster_ops, 0) > 0
) b
where a.DBID = b.DBID(+)
and   a.INSTANCE_NUMBER = b.INSTANCE_NUMBER(+)
and   a.SNAP_ID = b.SNAP_ID(+)
)"};
constexpr section::SqlText kAffinityObjectsEndSql{R"(select
DECODE(b.AFFINITY_OBJECTS_END,null,' ',b.AFFINITY_OBJECTS_END) AS AFFINITY_OBJECTS_END
from
(
select * from stats$snapshot st
where st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B4
) a,
(
select
e.dbid,
e.instance_number,
e.snap_id,
e.current_objects AS AFFINITY_OBJECTS_END
from stats$dynamic_remaster_stats b, stats$dynamic_remaster_stats e
where b.snap_id(+)       = :B3
and e.snap_id            = :B4
and e.dbid               = :B1
and b.dbid(+)            = e.dbid
and e.instance_number    = :B2
and b.instance_number(+) = e.instance_number
and e.remaster_ops - nvl(b.remaster_ops, 0) > 0
) b
where a.DBID = b.DBID(+)
and   a.INSTANCE_NUMBER = b.INSTANCE_NUMBER(+)
and   a.SNAP_ID = b.SNAP_ID(+)
)"};
constexpr section::SqlText kCleanupTimeSecSql{R"(select
DECODE(b.CLEANUP_TIME_SEC,null,' ',b.CLEANUP_TIME_SEC) AS CLEANUP_TIME_SEC
from
(
select * from stats$snapshot st
where st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B4
) a,
(
select
e.dbid,
e.instance_number,
e.snap_id,
ROUND((e.cleanup_time - nvl(b.cleanup_time, 0)) / 100,1) AS CLEANUP_TIME_SEC
from stats$dynamic_remaster_stats b, stats$dynamic_remaster_stats e
where b.snap_id(+)       = :B3
and e.snap_id            = :B4
and e.dbid               = :B1
and b.dbid(+)            = e.dbid
and e.instance_number    = :B2
and b.instance_number(+) = e.instance_number
and e.remaster_ops - nvl(b.remaster_ops, 0) > 0
) b
where a.DBID = b.DBID(+)
and   a.INSTANCE_NUMBER = b.INSTANCE_NUMBER(+)
and   a.SNAP_ID = b.SNAP_ID(+)
)"};
constexpr section::SqlText kReplayedLocksSentSql{R"(select
DECODE(b.REPLAYED_LOCKS_SENT,null,' ',b.REPLAYED_LOCKS_SENT) AS REPLAYED_LOCKS_SENT
from
(
select * from stats$snapshot st
where st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B4
) a,
(
select
e.dbid,
e.instance_number,
e.snap_id,
e.replayed_locks_sent - nvl(b.replayed_locks_sent, 0) AS REPLAYED_LOCKS_SENT
from stats$dynamic_remaster_stats b, stats$dynamic_remaster_stats e
where b.snap_id(+)       = :B3
and e.snap_id            = :B4
and e.dbid               = :B1
and b.dbid(+)            = e.dbid
and e.instance_number    = :B2
and b.instance_number(+) = e.instance_number
and e.remaster_ops - nvl(b.remaster_ops, 0) > 0
) b
where a.DBID = b.DBID(+)
and   a.INSTANCE_NUMBER = b.INSTANCE_NUMBER(+)
and   a.SNAP_ID = b.SNAP_ID(+)
)"};
constexpr section::SqlText kReplayTimeSecSql{R"(select
DECODE(b.REPLAY_TIME_SEC,null,' ',b.REPLAY_TIME_SEC) AS REPLAY_TIME_SEC
from
(
select * from stats$snapshot st
where st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B4
) a,
(
select
e.dbid,
e.instance_number,
e.snap_id,
ROUND((e.replay_time - nvl(b.replay_time, 0)) / 100,1) AS REPLAY_TIME_SEC
from stats$dynamic_remaster_stats b, stats$dynamic_remaster_stats e
where b.snap_id(+)       = :B3
and e.snap_id            = :B4
and e.dbid               = :B1
and b.dbid(+)            = e.dbid
and e.instance_number    = :B2
and b.instance_number(+) = e.instance_number
and e.remaster_ops - nvl(b.remaster_ops, 0) > 0
) b
where a.DBID = b.DBID(+)
and   a.INSTANCE_NUMBER = b.INSTANCE_NUMBER(+)
and   a.SNAP_ID = b.SNAP_ID(+)
)"};
constexpr section::SqlText kReplayedLocksRecvdSql{R"(select
DECODE(b.REPLAYED_LOCKS_RECVD,null,' ',b.REPLAYED_LOCKS_RECVD) AS REPLAYED_LOCKS_RECVD
from
(
select * from stats$snapshot st
where st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B4
) a,
(
select
e.dbid,
e.instance_number,
e.snap_id,
e.replayed_locks_received - nvl(b.replayed_locks_received, 0) AS REPLAYED_LOCKS_RECVD
from stats$dynamic_remaster_stats b, stats$dynamic_remaster_stats e
where b.snap_id(+)       = :B3
and e.snap_id            = :B4
and e.dbid               = :B1
and b.dbid(+)            = e.dbid
and e.instance_number    = :B2
and b.instance_number(+) = e.instance_number
and e.remaster_ops - nvl(b.remaster_ops, 0) > 0
) b
where a.DBID = b.DBID(+)
and   a.INSTANCE_NUMBER = b.INSTANCE_NUMBER(+)
and   a.SNAP_ID = b.SNAP_ID(+)
)"};
constexpr section::SqlText kFixwriteTimeSecSql{R"(select
DECODE(b.FIXWRITE_TIME_SEC,null,' ',b.FIXWRITE_TIME_SEC) AS FIXWRITE_TIME_SEC
from
(
select * from stats$snapshot st
where st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B4
) a,
(
select
e.dbid,
e.instance_number,
e.snap_id,
ROUND((e.fixwrite_time - nvl(b.fixwrite_time, 0)) / 100,1) AS FIXWRITE_TIME_SEC
from stats$dynamic_remaster_stats b, stats$dynamic_remaster_stats e
where b.snap_id(+)       = :B3
and e.snap_id            = :B4
and e.dbid               = :B1
and b.dbid(+)            = e.dbid
and e.instance_number    = :B2
and b.instance_number(+) = e.instance_number
and e.remaster_ops - nvl(b.remaster_ops, 0) > 0
) b
where a.DBID = b.DBID(+)
and   a.INSTANCE_NUMBER = b.INSTANCE_NUMBER(+)
and   a.SNAP_ID = b.SNAP_ID(+)
)"};
constexpr section::SqlText kResourcesCleanedSql{R"(select
DECODE(b.RESOURCES_CLEANED,null,' ',b.RESOURCES_CLEANED) AS RESOURCES_CLEANED
from
(
select * from stats$snapshot st
where st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B4
) a,
(
select
e.dbid,
e.instance_number,
e.snap_id,
e.resources_cleaned - nvl(b.resources_cleaned, 0) AS RESOURCES_CLEANED
from stats$dynamic_remaster_stats b, stats$dynamic_remaster_stats e
where b.snap_id(+)       = :B3
and e.snap_id            = :B4
and e.dbid               = :B1
and b.dbid(+)            = e.dbid
and e.instance_number    = :B2
and b.instance_number(+) = e.instance_number
and e.remaster_ops - nvl(b.remaster_ops, 0) > 0
) b
where a.DBID = b.DBID(+)
and   a.INSTANCE_NUMBER = b.INSTANCE_NUMBER(+)
and   a.SNAP_ID = b.SNAP_ID(+)
)"};
constexpr section::SqlText kSyncTimeSecSql{R"(select
DECODE(b.SYNC_TIME_SEC,null,' ',b.SYNC_TIME_SEC) AS SYNC_TIME_SEC
from
(
select * from stats$snapshot st
where st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B4
) a,
(
select
e.dbid,
e.instance_number,
e.snap_id,
ROUND((e.sync_time - nvl(b.sync_time, 0)) / 100,1) AS SYNC_TIME_SEC
from stats$dynamic_remaster_stats b, stats$dynamic_remaster_stats e
where b.snap_id(+)       = :B3
and e.snap_id            = :B4
and e.dbid               = :B1
and b.dbid(+)            = e.dbid
and e.instance_number    = :B2
and b.instance_number(+) = e.instance_number
and e.remaster_ops - nvl(b.remaster_ops, 0) > 0
) b
where a.DBID = b.DBID(+)
and   a.INSTANCE_NUMBER = b.INSTANCE_NUMBER(+)
and   a.SNAP_ID = b.SNAP_ID(+)
)"};

constexpr std::string_view kRemasterOperationsSqlColumns[] = {"REMASTER_OPERATIONS"};
constexpr std::string_view kRemasterTimeSecSqlColumns[] = {"REMASTER_TIME_SEC"};
constexpr std::string_view kRemasterdObjectsSqlColumns[] = {"REMASTERD_OBJECTS"};
constexpr std::string_view kQuiesceTimeSecSqlColumns[] = {"QUIESCE_TIME_SEC"};
constexpr std::string_view kAffinityObjectsBegSqlColumns[] = {"AFFINITY_OBJECTS_BEG"};
constexpr std::string_view kFreezeTimeSecSqlColumns[] = {"FREEZE_TIME_SEC"};
constexpr std::string_view kAffinityObjectsEndSqlColumns[] = {"AFFINITY_OBJECTS_END"};
constexpr std::string_view kCleanupTimeSecSqlColumns[] = {"CLEANUP_TIME_SEC"};
constexpr std::string_view kReplayedLocksSentSqlColumns[] = {"REPLAYED_LOCKS_SENT"};
constexpr std::string_view kReplayTimeSecSqlColumns[] = {"REPLAY_TIME_SEC"};
constexpr std::string_view kReplayedLocksRecvdSqlColumns[] = {"REPLAYED_LOCKS_RECVD"};
constexpr std::string_view kFixwriteTimeSecSqlColumns[] = {"FIXWRITE_TIME_SEC"};
constexpr std::string_view kResourcesCleanedSqlColumns[] = {"RESOURCES_CLEANED"};
constexpr std::string_view kSyncTimeSecSqlColumns[] = {"SYNC_TIME_SEC"};

constexpr Statement kStatements[] = {
    {"getREMASTER_OPERATIONS", kRemasterOperationsSql.view(), Fetch::Metric, kRemasterOperationsSqlColumns},
    {"getREMASTER_TIME_SEC", kRemasterTimeSecSql.view(), Fetch::Metric, kRemasterTimeSecSqlColumns},
    {"getREMASTERD_OBJECTS", kRemasterdObjectsSql.view(), Fetch::Metric, kRemasterdObjectsSqlColumns},
    {"getQUIESCE_TIME_SEC", kQuiesceTimeSecSql.view(), Fetch::Metric, kQuiesceTimeSecSqlColumns},
    {"getAFFINITY_OBJECTS_BEG", kAffinityObjectsBegSql.view(), Fetch::Metric, kAffinityObjectsBegSqlColumns},
    {"getFREEZE_TIME_SEC", kFreezeTimeSecSql.view(), Fetch::Metric, kFreezeTimeSecSqlColumns},
    {"getAFFINITY_OBJECTS_END", kAffinityObjectsEndSql.view(), Fetch::Metric, kAffinityObjectsEndSqlColumns},
    {"getCLEANUP_TIME_SEC", kCleanupTimeSecSql.view(), Fetch::Metric, kCleanupTimeSecSqlColumns},
    {"getREPLAYED_LOCKS_SENT", kReplayedLocksSentSql.view(), Fetch::Metric, kReplayedLocksSentSqlColumns},
    {"getREPLAY_TIME_SEC", kReplayTimeSecSql.view(), Fetch::Metric, kReplayTimeSecSqlColumns},
    {"getREPLAYED_LOCKS_RECVD", kReplayedLocksRecvdSql.view(), Fetch::Metric, kReplayedLocksRecvdSqlColumns},
    {"getFIXWRITE_TIME_SEC", kFixwriteTimeSecSql.view(), Fetch::Metric, kFixwriteTimeSecSqlColumns},
    {"getRESOURCES_CLEANED", kResourcesCleanedSql.view(), Fetch::Metric, kResourcesCleanedSqlColumns},
    {"getSYNC_TIME_SEC", kSyncTimeSecSql.view(), Fetch::Metric, kSyncTimeSecSqlColumns},
};

constexpr section::ClassDescriptor kClass{"clsDynamicRemasteringStats", section::Kind::SingleRow, section::kPairBinds,
                                          clsDynamicRemasteringStats::kRecord, kStatements};

constexpr std::string_view kAll[] = {
    "getREMASTER_OPERATIONS",
    "getREMASTER_TIME_SEC",
    "getREMASTERD_OBJECTS",
    "getQUIESCE_TIME_SEC",
    "getAFFINITY_OBJECTS_BEG",
    "getFREEZE_TIME_SEC",
    "getAFFINITY_OBJECTS_END",
    "getCLEANUP_TIME_SEC",
    "getREPLAYED_LOCKS_SENT",
    "getREPLAY_TIME_SEC",
    "getREPLAYED_LOCKS_RECVD",
    "getFIXWRITE_TIME_SEC",
    "getRESOURCES_CLEANED",
    "getSYNC_TIME_SEC",
};

constexpr section::StatementNames S{kStatements};

} // namespace

clsDynamicRemasteringStats::clsDynamicRemasteringStats() : SectionData(kClass) {}

const section::ClassDescriptor& clsDynamicRemasteringStats::descriptor() { return kClass; }

bool clsDynamicRemasteringStats::getALL(int pair) { return fetchInOrder(kAll, pair); }
bool clsDynamicRemasteringStats::getREMASTER_OPERATIONS(int pair) { return fetch(S("getREMASTER_OPERATIONS"), pair); }
bool clsDynamicRemasteringStats::getREMASTER_TIME_SEC(int pair) { return fetch(S("getREMASTER_TIME_SEC"), pair); }
bool clsDynamicRemasteringStats::getREMASTERD_OBJECTS(int pair) { return fetch(S("getREMASTERD_OBJECTS"), pair); }
bool clsDynamicRemasteringStats::getQUIESCE_TIME_SEC(int pair) { return fetch(S("getQUIESCE_TIME_SEC"), pair); }
bool clsDynamicRemasteringStats::getAFFINITY_OBJECTS_BEG(int pair) { return fetch(S("getAFFINITY_OBJECTS_BEG"), pair); }
bool clsDynamicRemasteringStats::getFREEZE_TIME_SEC(int pair) { return fetch(S("getFREEZE_TIME_SEC"), pair); }
bool clsDynamicRemasteringStats::getAFFINITY_OBJECTS_END(int pair) { return fetch(S("getAFFINITY_OBJECTS_END"), pair); }
bool clsDynamicRemasteringStats::getCLEANUP_TIME_SEC(int pair) { return fetch(S("getCLEANUP_TIME_SEC"), pair); }
bool clsDynamicRemasteringStats::getREPLAYED_LOCKS_SENT(int pair) { return fetch(S("getREPLAYED_LOCKS_SENT"), pair); }
bool clsDynamicRemasteringStats::getREPLAY_TIME_SEC(int pair) { return fetch(S("getREPLAY_TIME_SEC"), pair); }
bool clsDynamicRemasteringStats::getREPLAYED_LOCKS_RECVD(int pair) { return fetch(S("getREPLAYED_LOCKS_RECVD"), pair); }
bool clsDynamicRemasteringStats::getFIXWRITE_TIME_SEC(int pair) { return fetch(S("getFIXWRITE_TIME_SEC"), pair); }
bool clsDynamicRemasteringStats::getRESOURCES_CLEANED(int pair) { return fetch(S("getRESOURCES_CLEANED"), pair); }
bool clsDynamicRemasteringStats::getSYNC_TIME_SEC(int pair) { return fetch(S("getSYNC_TIME_SEC"), pair); }
