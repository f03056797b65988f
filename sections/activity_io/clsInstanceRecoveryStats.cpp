#include "clsInstanceRecoveryStats.h"

#include <string>

#include "sections/common/SqlText.h"

namespace {

using section::Fetch;
using section::Statement;

constexpr section::BindParam kBinds[] = {
    {"B1", oradb::ORATYPE_NUMBER},
    {"B2", oradb::ORATYPE_NUMBER},
    {"B3", oradb::ORATYPE_NUMBER},
    {"B4", oradb::ORATYPE_NUMBER},
    {"B5", oradb::ORATYPE_VARCHAR2},
};

// The start snapshot's row ("B") before the end snapshot's ("E"); a null
// value shows as a blank.
constexpr section::SqlText kGridSql{R"(select
'B' AS SNAP,
DECODE(target_mttr,null,' ',target_mttr) AS TARGT_MTTR_SEC,
DECODE(estimated_mttr,null,' ',estimated_mttr) AS ESTD_MTTR_SEC,
DECODE(recovery_estimated_ios,null,' ',recovery_estimated_ios) AS RECOVERY_ESTD_IOS,
DECODE(actual_redo_blks,null,' ',actual_redo_blks) AS ACTUAL_REDO_BLKS,
DECODE(target_redo_blks,null,' ',target_redo_blks) AS TARGET_REDO_BLKS,
DECODE(log_file_size_redo_blks,null,' ',log_file_size_redo_blks) AS LOG_FILE_SIZE_REDO_BLKS,
DECODE(log_chkpt_timeout_redo_blks,null,' ',log_chkpt_timeout_redo_blks) AS LOG_CKPT_TIMEOUT_REDO_BLKS,
DECODE(log_chkpt_interval_redo_blks,null,' ',log_chkpt_interval_redo_blks) AS LOG_CKPT_INTERVAL_REDO_BLKS,
snap_id AS SNAP_ID
from stats$instance_recovery b
where b.snap_id = :B3
and b.dbid = :B1
and b.instance_number = :B2
union all
select
'E' AS SNAP,
DECODE(target_mttr,null,' ',target_mttr) AS TARGT_MTTR_SEC,
DECODE(estimated_mttr,null,' ',estimated_mttr) AS ESTD_MTTR_SEC,
DECODE(recovery_estimated_ios,null,' ',recovery_estimated_ios) AS RECOVERY_ESTD_IOS,
DECODE(actual_redo_blks,null,' ',actual_redo_blks) AS ACTUAL_REDO_BLKS,
DECODE(target_redo_blks,null,' ',target_redo_blks) AS TARGET_REDO_BLKS,
DECODE(log_file_size_redo_blks,null,' ',log_file_size_redo_blks) AS LOG_FILE_SIZE_REDO_BLKS,
DECODE(log_chkpt_timeout_redo_blks,null,' ',log_chkpt_timeout_redo_blks) AS LOG_CKPT_TIMEOUT_REDO_BLKS,
DECODE(log_chkpt_interval_redo_blks,null,' ',log_chkpt_interval_redo_blks) AS LOG_CKPT_INTERVAL_REDO_BLKS,
snap_id AS SNAP_ID
from stats$instance_recovery e
where e.snap_id = :B4
and e.dbid = :B1
and e.instance_number = :B2
order by SNAP_ID
)"};

constexpr std::string seriesText() { return "select * from ( " + std::string(kGridSql.view()) + ") Z where Z.SNAP = :B5 "; }
constexpr auto kSeriesSql = section::buildSql<seriesText>();

// Values of one snapshot: no "DB RESTART" skip.
constexpr Statement kStatements[] = {
    {"getINSTANCE_RECOVERY_STATS_ALL", kGridSql.view(), Fetch::AllRows, {}, false},
    {"getINSTANCE_RECOVERY_STATS_COL", kSeriesSql.view(), Fetch::KeyedRow, {}, false},
};

constexpr section::ClassDescriptor kClass{"clsInstanceRecoveryStats", section::Kind::RowSet, kBinds,
                                          clsInstanceRecoveryStats::kRecord, kStatements};

constexpr section::StatementNames S{kStatements};

} // namespace

clsInstanceRecoveryStats::clsInstanceRecoveryStats() : SectionData(kClass) {}

const section::ClassDescriptor& clsInstanceRecoveryStats::descriptor() { return kClass; }

bool clsInstanceRecoveryStats::getINSTANCE_RECOVERY_STATS_ALL(int pair)
{
    return fetch(S("getINSTANCE_RECOVERY_STATS_ALL"), pair);
}

bool clsInstanceRecoveryStats::getINSTANCE_RECOVERY_STATS_COL(int pair)
{
    return fetch(S("getINSTANCE_RECOVERY_STATS_COL"), pair);
}
