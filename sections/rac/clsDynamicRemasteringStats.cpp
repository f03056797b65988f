#include "clsDynamicRemasteringStats.h"

#include <string>

#include "sections/common/SqlText.h"

namespace {

using section::Fetch;
using section::Statement;

using section::sqlJoin;
using section::sqlLines;

// Every figure is one column of the instance's remastering statistics at the
// end snapshot less the begin snapshot's (none: 0), for a pair in which
// remastering happened; the end snapshot's row joined to it shows a blank
// where there is none. The texts are assembled when the program starts:
// each is the text before the figure's value, the value, the text after.
const std::string kBeforeValue = sqlLines(R"(from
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
)");

const std::string kAfterValue = sqlLines(R"(from stats$dynamic_remaster_stats b, stats$dynamic_remaster_stats e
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
)");

std::string figure(std::string_view alias, std::string_view value)
{
    return sqlJoin({"select DECODE(b.", alias, ",null,' ',b.", alias, ") AS ", alias, " ", kBeforeValue, value, " AS ",
                    alias, " ", kAfterValue});
}

const std::string kRemasterOperationsSql = figure("REMASTER_OPERATIONS", "e.remaster_ops - nvl(b.remaster_ops, 0)");
const std::string kRemasterTimeSecSql = figure("REMASTER_TIME_SEC", "ROUND((e.remaster_time - nvl(b.remaster_time, 0)) / 100,1)");
const std::string kRemasterdObjectsSql = figure("REMASTERD_OBJECTS", "e.remastered_objects - nvl(b.remastered_objects, 0)");
const std::string kQuiesceTimeSecSql = figure("QUIESCE_TIME_SEC", "ROUND((e.quiesce_time - nvl(b.quiesce_time, 0)) / 100,1)");
const std::string kAffinityObjectsBegSql = figure("AFFINITY_OBJECTS_BEG", "b.current_objects");
const std::string kFreezeTimeSecSql = figure("FREEZE_TIME_SEC", "ROUND((e.freeze_time - nvl(b.freeze_time, 0)) / 100,1)");
const std::string kAffinityObjectsEndSql = figure("AFFINITY_OBJECTS_END", "e.current_objects");
const std::string kCleanupTimeSecSql = figure("CLEANUP_TIME_SEC", "ROUND((e.cleanup_time - nvl(b.cleanup_time, 0)) / 100,1)");
const std::string kReplayedLocksSentSql = figure("REPLAYED_LOCKS_SENT", "e.replayed_locks_sent - nvl(b.replayed_locks_sent, 0)");
const std::string kReplayTimeSecSql = figure("REPLAY_TIME_SEC", "ROUND((e.replay_time - nvl(b.replay_time, 0)) / 100,1)");
const std::string kReplayedLocksRecvdSql = figure("REPLAYED_LOCKS_RECVD", "e.replayed_locks_received - nvl(b.replayed_locks_received, 0)");
const std::string kFixwriteTimeSecSql = figure("FIXWRITE_TIME_SEC", "ROUND((e.fixwrite_time - nvl(b.fixwrite_time, 0)) / 100,1)");
const std::string kResourcesCleanedSql = figure("RESOURCES_CLEANED", "e.resources_cleaned - nvl(b.resources_cleaned, 0)");
const std::string kSyncTimeSecSql = figure("SYNC_TIME_SEC", "ROUND((e.sync_time - nvl(b.sync_time, 0)) / 100,1)");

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

constexpr Statement kShapes[] = {
    {"getREMASTER_OPERATIONS", {}, Fetch::Metric, kRemasterOperationsSqlColumns},
    {"getREMASTER_TIME_SEC", {}, Fetch::Metric, kRemasterTimeSecSqlColumns},
    {"getREMASTERD_OBJECTS", {}, Fetch::Metric, kRemasterdObjectsSqlColumns},
    {"getQUIESCE_TIME_SEC", {}, Fetch::Metric, kQuiesceTimeSecSqlColumns},
    {"getAFFINITY_OBJECTS_BEG", {}, Fetch::Metric, kAffinityObjectsBegSqlColumns},
    {"getFREEZE_TIME_SEC", {}, Fetch::Metric, kFreezeTimeSecSqlColumns},
    {"getAFFINITY_OBJECTS_END", {}, Fetch::Metric, kAffinityObjectsEndSqlColumns},
    {"getCLEANUP_TIME_SEC", {}, Fetch::Metric, kCleanupTimeSecSqlColumns},
    {"getREPLAYED_LOCKS_SENT", {}, Fetch::Metric, kReplayedLocksSentSqlColumns},
    {"getREPLAY_TIME_SEC", {}, Fetch::Metric, kReplayTimeSecSqlColumns},
    {"getREPLAYED_LOCKS_RECVD", {}, Fetch::Metric, kReplayedLocksRecvdSqlColumns},
    {"getFIXWRITE_TIME_SEC", {}, Fetch::Metric, kFixwriteTimeSecSqlColumns},
    {"getRESOURCES_CLEANED", {}, Fetch::Metric, kResourcesCleanedSqlColumns},
    {"getSYNC_TIME_SEC", {}, Fetch::Metric, kSyncTimeSecSqlColumns},
};
const std::string kTexts[] = {kRemasterOperationsSql, kRemasterTimeSecSql, kRemasterdObjectsSql, kQuiesceTimeSecSql,
                              kAffinityObjectsBegSql, kFreezeTimeSecSql, kAffinityObjectsEndSql, kCleanupTimeSecSql,
                              kReplayedLocksSentSql, kReplayTimeSecSql, kReplayedLocksRecvdSql, kFixwriteTimeSecSql,
                              kResourcesCleanedSql, kSyncTimeSecSql};
const section::StatementTexts kStatements{kShapes, kTexts};

const section::ClassDescriptor kClass{"clsDynamicRemasteringStats", section::Kind::SingleRow, section::kPairBinds,
                                      clsDynamicRemasteringStats::kRecord, kStatements.all()};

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

constexpr section::StatementNames S{kShapes};

} // namespace

clsDynamicRemasteringStats::clsDynamicRemasteringStats() : SectionData(kClass) {}

const section::ClassDescriptor& clsDynamicRemasteringStats::descriptor() { return kClass; }

bool clsDynamicRemasteringStats::getALL(int pair) { return fetchInOrder(kAll, pair); }
bool clsDynamicRemasteringStats::getREMASTER_OPERATIONS(int pair) { return fetch(kStatements(S("getREMASTER_OPERATIONS")), pair); }
bool clsDynamicRemasteringStats::getREMASTER_TIME_SEC(int pair) { return fetch(kStatements(S("getREMASTER_TIME_SEC")), pair); }
bool clsDynamicRemasteringStats::getREMASTERD_OBJECTS(int pair) { return fetch(kStatements(S("getREMASTERD_OBJECTS")), pair); }
bool clsDynamicRemasteringStats::getQUIESCE_TIME_SEC(int pair) { return fetch(kStatements(S("getQUIESCE_TIME_SEC")), pair); }
bool clsDynamicRemasteringStats::getAFFINITY_OBJECTS_BEG(int pair) { return fetch(kStatements(S("getAFFINITY_OBJECTS_BEG")), pair); }
bool clsDynamicRemasteringStats::getFREEZE_TIME_SEC(int pair) { return fetch(kStatements(S("getFREEZE_TIME_SEC")), pair); }
bool clsDynamicRemasteringStats::getAFFINITY_OBJECTS_END(int pair) { return fetch(kStatements(S("getAFFINITY_OBJECTS_END")), pair); }
bool clsDynamicRemasteringStats::getCLEANUP_TIME_SEC(int pair) { return fetch(kStatements(S("getCLEANUP_TIME_SEC")), pair); }
bool clsDynamicRemasteringStats::getREPLAYED_LOCKS_SENT(int pair) { return fetch(kStatements(S("getREPLAYED_LOCKS_SENT")), pair); }
bool clsDynamicRemasteringStats::getREPLAY_TIME_SEC(int pair) { return fetch(kStatements(S("getREPLAY_TIME_SEC")), pair); }
bool clsDynamicRemasteringStats::getREPLAYED_LOCKS_RECVD(int pair) { return fetch(kStatements(S("getREPLAYED_LOCKS_RECVD")), pair); }
bool clsDynamicRemasteringStats::getFIXWRITE_TIME_SEC(int pair) { return fetch(kStatements(S("getFIXWRITE_TIME_SEC")), pair); }
bool clsDynamicRemasteringStats::getRESOURCES_CLEANED(int pair) { return fetch(kStatements(S("getRESOURCES_CLEANED")), pair); }
bool clsDynamicRemasteringStats::getSYNC_TIME_SEC(int pair) { return fetch(kStatements(S("getSYNC_TIME_SEC")), pair); }
