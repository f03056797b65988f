#include "clsInstanceRecoveryStats.h"

#include <string>

#include "sections/common/SqlText.h"

namespace {

using section::Fetch;
using section::Statement;
using section::sqlJoin;
using section::sqlLines;

constexpr section::BindParam kBinds[] = {
    {"B1", oradb::ORATYPE_NUMBER},
    {"B2", oradb::ORATYPE_NUMBER},
    {"B3", oradb::ORATYPE_NUMBER},
    {"B4", oradb::ORATYPE_NUMBER},
    {"B5", oradb::ORATYPE_VARCHAR2},
};

// One snapshot's row: `snap` ("B" or "E") read from stats$instance_recovery
// as `alias` at the snapshot `bind`; a null value shows as a blank.
std::string snapshotRow(std::string_view snap, std::string_view alias, std::string_view bind)
{
    return sqlJoin({"select '", snap, "' AS SNAP, ", sqlLines(R"(DECODE(target_mttr,null,' ',target_mttr) AS TARGT_MTTR_SEC,
DECODE(estimated_mttr,null,' ',estimated_mttr) AS ESTD_MTTR_SEC,
DECODE(recovery_estimated_ios,null,' ',recovery_estimated_ios) AS RECOVERY_ESTD_IOS,
DECODE(actual_redo_blks,null,' ',actual_redo_blks) AS ACTUAL_REDO_BLKS,
DECODE(target_redo_blks,null,' ',target_redo_blks) AS TARGET_REDO_BLKS,
DECODE(log_file_size_redo_blks,null,' ',log_file_size_redo_blks) AS LOG_FILE_SIZE_REDO_BLKS,
DECODE(log_chkpt_timeout_redo_blks,null,' ',log_chkpt_timeout_redo_blks) AS LOG_CKPT_TIMEOUT_REDO_BLKS,
DECODE(log_chkpt_interval_redo_blks,null,' ',log_chkpt_interval_redo_blks) AS LOG_CKPT_INTERVAL_REDO_BLKS,
snap_id AS SNAP_ID
)"), "from stats$instance_recovery ", alias, " where ", alias, ".snap_id = ", bind, " and ", alias,
                    ".dbid = :B1 and ", alias, ".instance_number = :B2 "});
}

// The start snapshot's row ("B") before the end snapshot's ("E"). The texts
// are assembled when the program starts.
const std::string kGridSql =
    sqlJoin({snapshotRow("B", "b", ":B3"), "union all ", snapshotRow("E", "e", ":B4"), "order by SNAP_ID "});

// The row of one snapshot, "B" or "E".
const std::string kSnapshotSql = sqlJoin({"select * from ( ", kGridSql, ") Z where Z.SNAP = :B5 "});

// Values of one snapshot: no "DB RESTART" skip.
constexpr Statement kShapes[] = {
    section::withText({"getINSTANCE_RECOVERY_STATS_ALL", {}, Fetch::AllRows, {}, false}, kGridSql),
    section::withText({"getINSTANCE_RECOVERY_STATS_COL", {}, Fetch::KeyedRow, {}, false}, kSnapshotSql),
};

const section::StatementTexts kStatements{kShapes};

const section::ClassDescriptor kClass{"clsInstanceRecoveryStats", section::Kind::RowSet, kBinds,
                                      clsInstanceRecoveryStats::kRecord, kStatements.all()};

constexpr section::StatementNames S{kShapes};

} // namespace

clsInstanceRecoveryStats::clsInstanceRecoveryStats() : SectionData(kClass) {}

const section::ClassDescriptor& clsInstanceRecoveryStats::descriptor() { return kClass; }

bool clsInstanceRecoveryStats::getINSTANCE_RECOVERY_STATS_ALL(int pair)
{
    return fetch(kStatements(S("getINSTANCE_RECOVERY_STATS_ALL")), pair);
}

bool clsInstanceRecoveryStats::getINSTANCE_RECOVERY_STATS_COL(int pair)
{
    return fetch(kStatements(S("getINSTANCE_RECOVERY_STATS_COL")), pair);
}
