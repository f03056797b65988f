#pragma once

#include <string>
#include <string_view>

#include "SectionDescriptor.h"
#include "SqlText.h"

// The bind parameters that a section computes for itself while it binds, and
// the statements that value them. Each statement reads :B1 to :B4 of the
// interval, so the class lists these parameters after its keys; SectionData
// runs the statement named "get" + the parameter's name when it binds (see
// SectionData::computeBind), or the statement the parameter names. A section
// lists the BindParam among its binds and
// the Statement among its statements, a table made into StatementTexts (the
// text of kGetTRAN is assembled when the program starts):
//
//     constexpr BindParam kBinds[] = {..., section::kTRAN, section::kTIMSTAT};
//     constexpr Statement kShapes[] = {section::kGetTRAN, section::kGetTIMSTAT, ...};
//     const StatementTexts kStatements{kShapes};
//
// A statement that fails, finds no row or returns NULL removes every
// parameter of the class and shows "(class){getTWT} Error"; setting the value
// then fails too, so setBAIND_VALUE shows its own box and nothing stays bound;
// the error log gives both boxes the statement's reason.
namespace section {

// TWT: the non-idle wait time of the interval in microseconds, over every
// non-idle event recorded at each snapshot. NULL (so a failure) when a
// snapshot has no non-idle event row.
inline constexpr SqlText kTwtSql{R"(select
b.TIME_WAITED_MICRO - a.TIME_WAITED_MICRO AS TWT
from
(
select sum(se.time_waited_micro) AS time_waited_micro
from stats$system_event se
where se.DBID = :B1
and   se.INSTANCE_NUMBER = :B2
and   se.SNAP_ID = :B3
and   se.event not in (select event from stats$idle_event)
) a,
(
select sum(se.time_waited_micro) AS time_waited_micro
from stats$system_event se
where se.DBID = :B1
and   se.INSTANCE_NUMBER = :B2
and   se.SNAP_ID = :B4
and   se.event not in (select event from stats$idle_event)
) b
)"};

// TCPU: 'CPU used by this session' grown over the interval, in centiseconds.
// The statistic's name is an unmarked condition on the outer-joined side, so
// a snapshot without it gives no row.
inline constexpr SqlText kTcpuSql{R"(select
b.VALUE - a.VALUE AS TCPU
from
(
select ss.VALUE
from stats$snapshot st, stats$sysstat ss
where st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B3
and   ss.DBID(+) = st.DBID
and   ss.INSTANCE_NUMBER(+) = st.INSTANCE_NUMBER
and   ss.SNAP_ID(+) = st.SNAP_ID
and   ss.NAME = 'CPU used by this session'
) a,
(
select ss.VALUE
from stats$snapshot st, stats$sysstat ss
where st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B4
and   ss.DBID(+) = st.DBID
and   ss.INSTANCE_NUMBER(+) = st.INSTANCE_NUMBER
and   ss.SNAP_ID(+) = st.SNAP_ID
and   ss.NAME = 'CPU used by this session'
) b
)"};

// TIMSTAT: 'TRUE' when the timed_statistics setting is the same at both
// snapshots (two NULLs count as the same), 'FALSE' when it changed.
inline constexpr SqlText kTimstatSql{R"(select
decode(a.VALUE,b.VALUE,'TRUE','FALSE') AS TIMSTAT
from
(
select pa.VALUE
from stats$parameter pa
where pa.DBID = :B1
and   pa.INSTANCE_NUMBER = :B2
and   pa.SNAP_ID = :B3
and   pa.NAME in ('__' || 'timed_statistics','timed_statistics')
) a,
(
select pa.VALUE
from stats$parameter pa
where pa.DBID = :B1
and   pa.INSTANCE_NUMBER = :B2
and   pa.SNAP_ID = :B4
and   pa.NAME in ('__' || 'timed_statistics','timed_statistics')
) b
)"};

// TRAN: 'user commits' + 'user rollbacks' grown over the interval: the
// begin snapshot's sum set beside the end snapshot's.
inline const std::string kTranSql = beginEndSql(sqlLines("b.TRAN - a.TRAN AS TRAN\n"), [](std::string_view snapshot) {
    return sqlLinesAt(R"(select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, syc.VALUE + syr.VALUE AS TRAN
from stats$snapshot st, stats$sysstat syc, stats$sysstat syr
where st.DBID = syc.DBID
and   st.INSTANCE_NUMBER = syc.INSTANCE_NUMBER
and   st.SNAP_ID = syc.SNAP_ID
and   st.DBID = syr.DBID
and   st.INSTANCE_NUMBER = syr.INSTANCE_NUMBER
and   st.SNAP_ID = syr.SNAP_ID
and   syc.NAME = 'user commits'
and   syr.NAME = 'user rollbacks'
and   st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = )", snapshot, "\n");
}, "a", "b");

// ela: the interval's length in whole seconds. No row (so a failure) when
// the start snapshot is later than the end snapshot.
inline constexpr SqlText kElaSql{R"(select
ROUND(((e.snap_time - b.snap_time) * 1440 * 60), 0) AS ELA
from stats$snapshot b, stats$snapshot e
where b.snap_id = :B3
and e.snap_id = :B4
and b.dbid = :B1
and e.dbid = :B1
and b.instance_number = :B2
and e.instance_number = :B2
and b.snap_time <= e.snap_time
)"};

// bs: the default block size at the start snapshot; '__db_block_size' sorts
// before 'db_block_size' and wins where both are recorded. No row (so a
// failure) when neither is.
inline constexpr SqlText kBlockSizeSql{R"(select
value AS BLOCK_SIZE
from stats$parameter
where snap_id = :B3
and dbid = :B1
and instance_number = :B2
and ( name = '__' || 'db_block_size' or name = 'db_block_size' )
order by name
)"};

inline constexpr std::string_view kTwtColumn[] = {"TWT"};
inline constexpr std::string_view kTcpuColumn[] = {"TCPU"};
inline constexpr std::string_view kTimstatColumn[] = {"TIMSTAT"};
inline constexpr std::string_view kTranColumn[] = {"TRAN"};
inline constexpr std::string_view kElaColumn[] = {"ELA"};
inline constexpr std::string_view kBlockSizeColumn[] = {"BLOCK_SIZE"};

inline constexpr Statement kGetTWT{"getTWT", kTwtSql.view(), Fetch::Scalar, kTwtColumn};
inline constexpr Statement kGetTCPU{"getTCPU", kTcpuSql.view(), Fetch::Scalar, kTcpuColumn};
inline constexpr Statement kGetTIMSTAT{"getTIMSTAT", kTimstatSql.view(), Fetch::Scalar, kTimstatColumn};
inline constexpr Statement kGetTRAN = withText({"getTRAN", {}, Fetch::Scalar, kTranColumn}, kTranSql);
inline constexpr Statement kGetELA{"getELA", kElaSql.view(), Fetch::Scalar, kElaColumn};
inline constexpr Statement kGetBLOCK_SIZE{"getBLOCK_SIZE", kBlockSizeSql.view(), Fetch::Scalar, kBlockSizeColumn};

inline constexpr BindParam kTWT{"TWT", oradb::ORATYPE_NUMBER, BindSource::Computed};
inline constexpr BindParam kTCPU{"TCPU", oradb::ORATYPE_NUMBER, BindSource::Computed};
inline constexpr BindParam kTIMSTAT{"TIMSTAT", oradb::ORATYPE_VARCHAR2, BindSource::Computed};
inline constexpr BindParam kTRAN{"TRAN", oradb::ORATYPE_NUMBER, BindSource::Computed};
inline constexpr BindParam kELA{"ELA", oradb::ORATYPE_NUMBER, BindSource::Computed};
// The lower-case names the activity and I/O statements use (:ela, :tran, :bs).
inline constexpr BindParam kEla{"ela", oradb::ORATYPE_NUMBER, BindSource::Computed};
inline constexpr BindParam kTran{"tran", oradb::ORATYPE_NUMBER, BindSource::Computed};
inline constexpr BindParam kBs{"bs", oradb::ORATYPE_NUMBER, BindSource::Computed, oradb::ORAPARM_INPUT, "getBLOCK_SIZE"};

} // namespace section
