#pragma once

#include "sections/common/SqlText.h"

// The statements of the computed bind parameters that the activity and I/O
// classes share. Each reads B1 to B4 and returns one record.
namespace activity_io {

// ela: the pair's length in whole seconds; no record when the start snapshot
// is later than the end snapshot.
inline constexpr section::SqlText kElaSql{R"(select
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

// tran: the growth of 'user commits' plus 'user rollbacks' over the pair.
inline constexpr section::SqlText kTranSql{R"(select
b.TRAN - a.TRAN AS TRAN
from
(
select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, syc.VALUE + syr.VALUE AS TRAN
from stats$snapshot st, stats$sysstat syc, stats$sysstat syr
where st.DBID = syc.DBID
and st.DBID = syr.DBID
and st.INSTANCE_NUMBER = syc.INSTANCE_NUMBER
and st.INSTANCE_NUMBER = syr.INSTANCE_NUMBER
and st.SNAP_ID = syc.SNAP_ID
and st.SNAP_ID = syr.SNAP_ID
and syc.NAME = 'user commits'
and syr.NAME = 'user rollbacks'
and st.DBID = :B1
and st.INSTANCE_NUMBER = :B2
and st.SNAP_ID = :B3
) a,
(
select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, syc.VALUE + syr.VALUE AS TRAN
from stats$snapshot st, stats$sysstat syc, stats$sysstat syr
where st.DBID = syc.DBID
and st.DBID = syr.DBID
and st.INSTANCE_NUMBER = syc.INSTANCE_NUMBER
and st.INSTANCE_NUMBER = syr.INSTANCE_NUMBER
and st.SNAP_ID = syc.SNAP_ID
and st.SNAP_ID = syr.SNAP_ID
and syc.NAME = 'user commits'
and syr.NAME = 'user rollbacks'
and st.DBID = :B1
and st.INSTANCE_NUMBER = :B2
and st.SNAP_ID = :B4
) b
where a.DBID = b.DBID
and a.INSTANCE_NUMBER = b.INSTANCE_NUMBER
)"};

// bs: the default block size at the start snapshot; '__db_block_size' sorts
// before 'db_block_size' and wins where both are stored.
inline constexpr section::SqlText kBlockSizeSql{R"(select
value AS BLOCK_SIZE
from stats$parameter
where snap_id = :B3
and dbid = :B1
and instance_number = :B2
and ( name = '__' || 'db_block_size' or name = 'db_block_size' )
order by name
)"};

} // namespace activity_io
