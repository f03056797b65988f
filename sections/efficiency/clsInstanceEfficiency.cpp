#include "clsInstanceEfficiency.h"

#include "sections/common/SqlText.h"

namespace {

using section::Fetch;
using section::Statement;

// The interval ratios: the begin side A (:B3) and the end side B (:B4) each
// join the snapshot row to its inputs, every input restricted to the
// snapshot; a denominator that did not move gives ' '. The begin and end
// percentages guard their divisors the same way. The shared pool size is the
// larger of the two parameters taken as numbers, not as texts.
constexpr section::SqlText kBufferNowait10Sql{R"(select
DECODE((B.BUFFER_GETS - A.BUFFER_GETS),0,' ',ROUND(100 * ( 1 - (B.BUFFER_WAITS - A.BUFFER_WAITS) / (B.BUFFER_GETS - A.BUFFER_GETS) ),2)) AS BUFFER_NOWAIT
from
(
select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, i1.BUFFER_WAITS, i2.BUFFER_GETS
from
stats$snapshot st,
(
select DBID, INSTANCE_NUMBER, SNAP_ID, SUM(WAIT_COUNT) AS BUFFER_WAITS
from stats$waitstat
where DBID = :B1
and   INSTANCE_NUMBER = :B2
and   SNAP_ID = :B3
group by DBID, INSTANCE_NUMBER, SNAP_ID
) i1,
(
select DBID, INSTANCE_NUMBER, SNAP_ID, SUM(VALUE) AS BUFFER_GETS
from stats$sysstat
where NAME in ('consistent gets from cache','db block gets from cache')
and   DBID = :B1
and   INSTANCE_NUMBER = :B2
and   SNAP_ID = :B3
group by DBID, INSTANCE_NUMBER, SNAP_ID
) i2
where st.DBID = i1.DBID
and   st.INSTANCE_NUMBER = i1.INSTANCE_NUMBER
and   st.SNAP_ID = i1.SNAP_ID
and   st.DBID = i2.DBID
and   st.INSTANCE_NUMBER = i2.INSTANCE_NUMBER
and   st.SNAP_ID = i2.SNAP_ID
and   st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B3
) A,
(
select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, i1.BUFFER_WAITS, i2.BUFFER_GETS
from
stats$snapshot st,
(
select DBID, INSTANCE_NUMBER, SNAP_ID, SUM(WAIT_COUNT) AS BUFFER_WAITS
from stats$waitstat
where DBID = :B1
and   INSTANCE_NUMBER = :B2
and   SNAP_ID = :B4
group by DBID, INSTANCE_NUMBER, SNAP_ID
) i1,
(
select DBID, INSTANCE_NUMBER, SNAP_ID, SUM(VALUE) AS BUFFER_GETS
from stats$sysstat
where NAME in ('consistent gets from cache','db block gets from cache')
and   DBID = :B1
and   INSTANCE_NUMBER = :B2
and   SNAP_ID = :B4
group by DBID, INSTANCE_NUMBER, SNAP_ID
) i2
where st.DBID = i1.DBID
and   st.INSTANCE_NUMBER = i1.INSTANCE_NUMBER
and   st.SNAP_ID = i1.SNAP_ID
and   st.DBID = i2.DBID
and   st.INSTANCE_NUMBER = i2.INSTANCE_NUMBER
and   st.SNAP_ID = i2.SNAP_ID
and   st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B4
) B
where A.DBID = B.DBID
and   A.INSTANCE_NUMBER = B.INSTANCE_NUMBER
)"};
constexpr section::SqlText kBufferNowait9Sql{R"(select
DECODE((B.BUFFER_GETS - A.BUFFER_GETS),0,' ',ROUND(100 * ( 1 - (B.BUFFER_WAITS - A.BUFFER_WAITS) / (B.BUFFER_GETS - A.BUFFER_GETS) ),2)) AS BUFFER_NOWAIT
from
(
select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, i1.BUFFER_WAITS, i2.BUFFER_GETS
from
stats$snapshot st,
(
select DBID, INSTANCE_NUMBER, SNAP_ID, SUM(WAIT_COUNT) AS BUFFER_WAITS
from stats$waitstat
where DBID = :B1
and   INSTANCE_NUMBER = :B2
and   SNAP_ID = :B3
group by DBID, INSTANCE_NUMBER, SNAP_ID
) i1,
(
select DBID, INSTANCE_NUMBER, SNAP_ID, SUM(VALUE) AS BUFFER_GETS
from stats$sysstat
where NAME in ('session logical reads')
and   DBID = :B1
and   INSTANCE_NUMBER = :B2
and   SNAP_ID = :B3
group by DBID, INSTANCE_NUMBER, SNAP_ID
) i2
where st.DBID = i1.DBID
and   st.INSTANCE_NUMBER = i1.INSTANCE_NUMBER
and   st.SNAP_ID = i1.SNAP_ID
and   st.DBID = i2.DBID
and   st.INSTANCE_NUMBER = i2.INSTANCE_NUMBER
and   st.SNAP_ID = i2.SNAP_ID
and   st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B3
) A,
(
select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, i1.BUFFER_WAITS, i2.BUFFER_GETS
from
stats$snapshot st,
(
select DBID, INSTANCE_NUMBER, SNAP_ID, SUM(WAIT_COUNT) AS BUFFER_WAITS
from stats$waitstat
where DBID = :B1
and   INSTANCE_NUMBER = :B2
and   SNAP_ID = :B4
group by DBID, INSTANCE_NUMBER, SNAP_ID
) i1,
(
select DBID, INSTANCE_NUMBER, SNAP_ID, SUM(VALUE) AS BUFFER_GETS
from stats$sysstat
where NAME in ('session logical reads')
and   DBID = :B1
and   INSTANCE_NUMBER = :B2
and   SNAP_ID = :B4
group by DBID, INSTANCE_NUMBER, SNAP_ID
) i2
where st.DBID = i1.DBID
and   st.INSTANCE_NUMBER = i1.INSTANCE_NUMBER
and   st.SNAP_ID = i1.SNAP_ID
and   st.DBID = i2.DBID
and   st.INSTANCE_NUMBER = i2.INSTANCE_NUMBER
and   st.SNAP_ID = i2.SNAP_ID
and   st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B4
) B
where A.DBID = B.DBID
and   A.INSTANCE_NUMBER = B.INSTANCE_NUMBER
)"};
constexpr section::SqlText kRedoNowaitSql{R"(select
DECODE((B.REDO_ENTRIES - A.REDO_ENTRIES),0,' ',ROUND( 100 * ( 1 - (B.REDO_LOG_SPAC_REQUESTS - A.REDO_LOG_SPAC_REQUESTS) / (B.REDO_ENTRIES - A.REDO_ENTRIES) ),2)) AS REDO_NOWAIT
from
(
select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, i1.REDO_LOG_SPAC_REQUESTS, i2.REDO_ENTRIES
from
stats$snapshot st,
(
select DBID, INSTANCE_NUMBER, SNAP_ID, VALUE AS REDO_LOG_SPAC_REQUESTS
from stats$sysstat
where NAME = 'redo log space requests'
and   DBID = :B1
and   INSTANCE_NUMBER = :B2
and   SNAP_ID = :B3
) i1,
(
select DBID, INSTANCE_NUMBER, SNAP_ID, VALUE AS REDO_ENTRIES
from stats$sysstat
where NAME = 'redo entries'
and   DBID = :B1
and   INSTANCE_NUMBER = :B2
and   SNAP_ID = :B3
) i2
where st.DBID = i1.DBID
and   st.INSTANCE_NUMBER = i1.INSTANCE_NUMBER
and   st.SNAP_ID = i1.SNAP_ID
and   st.DBID = i2.DBID
and   st.INSTANCE_NUMBER = i2.INSTANCE_NUMBER
and   st.SNAP_ID = i2.SNAP_ID
and   st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B3
) A,
(
select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, i1.REDO_LOG_SPAC_REQUESTS, i2.REDO_ENTRIES
from
stats$snapshot st,
(
select DBID, INSTANCE_NUMBER, SNAP_ID, VALUE AS REDO_LOG_SPAC_REQUESTS
from stats$sysstat
where NAME = 'redo log space requests'
and   DBID = :B1
and   INSTANCE_NUMBER = :B2
and   SNAP_ID = :B4
) i1,
(
select DBID, INSTANCE_NUMBER, SNAP_ID, VALUE AS REDO_ENTRIES
from stats$sysstat
where NAME = 'redo entries'
and   DBID = :B1
and   INSTANCE_NUMBER = :B2
and   SNAP_ID = :B4
) i2
where st.DBID = i1.DBID
and   st.INSTANCE_NUMBER = i1.INSTANCE_NUMBER
and   st.SNAP_ID = i1.SNAP_ID
and   st.DBID = i2.DBID
and   st.INSTANCE_NUMBER = i2.INSTANCE_NUMBER
and   st.SNAP_ID = i2.SNAP_ID
and   st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B4
) B
where A.DBID = B.DBID
and   A.INSTANCE_NUMBER = B.INSTANCE_NUMBER
)"};
constexpr section::SqlText kBufferHit10Sql{R"(select
DECODE((B.BUFFER_GETS - A.BUFFER_GETS),0,' ',ROUND(100 * ( 1 - (B.PHYSICAL_READS_CACHE - A.PHYSICAL_READS_CACHE) / (B.BUFFER_GETS - A.BUFFER_GETS) ),2)) AS BUFFER_HIT
from
(
select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, i1.PHYSICAL_READS_CACHE, i2.BUFFER_GETS
from
stats$snapshot st,
(
select DBID, INSTANCE_NUMBER, SNAP_ID, VALUE AS PHYSICAL_READS_CACHE
from stats$sysstat
where NAME = 'physical reads cache'
and   DBID = :B1
and   INSTANCE_NUMBER = :B2
and   SNAP_ID = :B3
) i1,
(
select DBID, INSTANCE_NUMBER, SNAP_ID, SUM(VALUE) AS BUFFER_GETS
from stats$sysstat
where NAME in ('consistent gets from cache','db block gets from cache')
and   DBID = :B1
and   INSTANCE_NUMBER = :B2
and   SNAP_ID = :B3
group by DBID, INSTANCE_NUMBER, SNAP_ID
) i2
where st.DBID = i1.DBID
and   st.INSTANCE_NUMBER = i1.INSTANCE_NUMBER
and   st.SNAP_ID = i1.SNAP_ID
and   st.DBID = i2.DBID
and   st.INSTANCE_NUMBER = i2.INSTANCE_NUMBER
and   st.SNAP_ID = i2.SNAP_ID
and   st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B3
) A,
(
select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, i1.PHYSICAL_READS_CACHE, i2.BUFFER_GETS
from
stats$snapshot st,
(
select DBID, INSTANCE_NUMBER, SNAP_ID, VALUE AS PHYSICAL_READS_CACHE
from stats$sysstat
where NAME = 'physical reads cache'
and   DBID = :B1
and   INSTANCE_NUMBER = :B2
and   SNAP_ID = :B4
) i1,
(
select DBID, INSTANCE_NUMBER, SNAP_ID, SUM(VALUE) AS BUFFER_GETS
from stats$sysstat
where NAME in ('consistent gets from cache','db block gets from cache')
and   DBID = :B1
and   INSTANCE_NUMBER = :B2
and   SNAP_ID = :B4
group by DBID, INSTANCE_NUMBER, SNAP_ID
) i2
where st.DBID = i1.DBID
and   st.INSTANCE_NUMBER = i1.INSTANCE_NUMBER
and   st.SNAP_ID = i1.SNAP_ID
and   st.DBID = i2.DBID
and   st.INSTANCE_NUMBER = i2.INSTANCE_NUMBER
and   st.SNAP_ID = i2.SNAP_ID
and   st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B4
) B
where A.DBID = B.DBID
and   A.INSTANCE_NUMBER = B.INSTANCE_NUMBER
)"};
constexpr section::SqlText kBufferHit9Sql{R"(select
DECODE((B.BUFFER_GETS - A.BUFFER_GETS),0,' ',
ROUND(100 * ( 1 - ( (B.PHYSICAL_READS - A.PHYSICAL_READS) -
(B.PHYSICAL_READS_DIRECT - A.PHYSICAL_READS_DIRECT) -
(B.PHYSICAL_READS_DIRECT_LOB - A.PHYSICAL_READS_DIRECT_LOB)) /
(B.BUFFER_GETS - A.BUFFER_GETS) ),2)) AS BUFFER_HIT
from
(
select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, i1.PHYSICAL_READS, i2.PHYSICAL_READS_DIRECT, i3.PHYSICAL_READS_DIRECT_LOB, i4.BUFFER_GETS
from
stats$snapshot st,
(
select DBID, INSTANCE_NUMBER, SNAP_ID, VALUE AS PHYSICAL_READS
from stats$sysstat
where NAME = 'physical reads'
and   DBID = :B1
and   INSTANCE_NUMBER = :B2
and   SNAP_ID = :B3
) i1,
(
select DBID, INSTANCE_NUMBER, SNAP_ID, VALUE AS PHYSICAL_READS_DIRECT
from stats$sysstat
where NAME = 'physical reads direct'
and   DBID = :B1
and   INSTANCE_NUMBER = :B2
and   SNAP_ID = :B3
) i2,
(
select DBID, INSTANCE_NUMBER, SNAP_ID, VALUE AS PHYSICAL_READS_DIRECT_LOB
from stats$sysstat
where NAME = 'physical reads direct (lob)'
and   DBID = :B1
and   INSTANCE_NUMBER = :B2
and   SNAP_ID = :B3
) i3,
(
select DBID, INSTANCE_NUMBER, SNAP_ID, SUM(VALUE) AS BUFFER_GETS
from stats$sysstat
where NAME in ('session logical reads')
and   DBID = :B1
and   INSTANCE_NUMBER = :B2
and   SNAP_ID = :B3
group by DBID, INSTANCE_NUMBER, SNAP_ID
) i4
where st.DBID = i1.DBID
and   st.INSTANCE_NUMBER = i1.INSTANCE_NUMBER
and   st.SNAP_ID = i1.SNAP_ID
and   st.DBID = i2.DBID
and   st.INSTANCE_NUMBER = i2.INSTANCE_NUMBER
and   st.SNAP_ID = i2.SNAP_ID
and   st.DBID = i3.DBID
and   st.INSTANCE_NUMBER = i3.INSTANCE_NUMBER
and   st.SNAP_ID = i3.SNAP_ID
and   st.DBID = i4.DBID
and   st.INSTANCE_NUMBER = i4.INSTANCE_NUMBER
and   st.SNAP_ID = i4.SNAP_ID
and   st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B3
) A,
(
select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, i1.PHYSICAL_READS, i2.PHYSICAL_READS_DIRECT, i3.PHYSICAL_READS_DIRECT_LOB, i4.BUFFER_GETS
from
stats$snapshot st,
(
select DBID, INSTANCE_NUMBER, SNAP_ID, VALUE AS PHYSICAL_READS
from stats$sysstat
where NAME = 'physical reads'
and   DBID = :B1
and   INSTANCE_NUMBER = :B2
and   SNAP_ID = :B4
) i1,
(
select DBID, INSTANCE_NUMBER, SNAP_ID, VALUE AS PHYSICAL_READS_DIRECT
from stats$sysstat
where NAME = 'physical reads direct'
and   DBID = :B1
and   INSTANCE_NUMBER = :B2
and   SNAP_ID = :B4
) i2,
(
select DBID, INSTANCE_NUMBER, SNAP_ID, VALUE AS PHYSICAL_READS_DIRECT_LOB
from stats$sysstat
where NAME = 'physical reads direct (lob)'
and   DBID = :B1
and   INSTANCE_NUMBER = :B2
and   SNAP_ID = :B4
) i3,
(
select DBID, INSTANCE_NUMBER, SNAP_ID, SUM(VALUE) AS BUFFER_GETS
from stats$sysstat
where NAME in ('session logical reads')
and   DBID = :B1
and   INSTANCE_NUMBER = :B2
and   SNAP_ID = :B4
group by DBID, INSTANCE_NUMBER, SNAP_ID
) i4
where st.DBID = i1.DBID
and   st.INSTANCE_NUMBER = i1.INSTANCE_NUMBER
and   st.SNAP_ID = i1.SNAP_ID
and   st.DBID = i2.DBID
and   st.INSTANCE_NUMBER = i2.INSTANCE_NUMBER
and   st.SNAP_ID = i2.SNAP_ID
and   st.DBID = i3.DBID
and   st.INSTANCE_NUMBER = i3.INSTANCE_NUMBER
and   st.SNAP_ID = i3.SNAP_ID
and   st.DBID = i4.DBID
and   st.INSTANCE_NUMBER = i4.INSTANCE_NUMBER
and   st.SNAP_ID = i4.SNAP_ID
and   st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B4
) B
where A.DBID = B.DBID
and   A.INSTANCE_NUMBER = B.INSTANCE_NUMBER
)"};
constexpr section::SqlText kInMemorySortSql{R"(select
DECODE((B.SORTS_DISK - A.SORTS_DISK) + (B.SORTS_MEMORY - A.SORTS_MEMORY),0,' ',ROUND(100 * (B.SORTS_MEMORY - A.SORTS_MEMORY) / ((B.SORTS_DISK - A.SORTS_DISK) + (B.SORTS_MEMORY - A.SORTS_MEMORY)),2)) AS IN_MEMORY_SORT
from
(
select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, i1.SORTS_MEMORY, i2.SORTS_DISK
from
stats$snapshot st,
(
select DBID, INSTANCE_NUMBER, SNAP_ID, VALUE AS SORTS_MEMORY
from stats$sysstat
where NAME = 'sorts (memory)'
and   DBID = :B1
and   INSTANCE_NUMBER = :B2
and   SNAP_ID = :B3
) i1,
(
select DBID, INSTANCE_NUMBER, SNAP_ID, VALUE AS SORTS_DISK
from stats$sysstat
where NAME = 'sorts (disk)'
and   DBID = :B1
and   INSTANCE_NUMBER = :B2
and   SNAP_ID = :B3
) i2
where st.DBID = i1.DBID
and   st.INSTANCE_NUMBER = i1.INSTANCE_NUMBER
and   st.SNAP_ID = i1.SNAP_ID
and   st.DBID = i2.DBID
and   st.INSTANCE_NUMBER = i2.INSTANCE_NUMBER
and   st.SNAP_ID = i2.SNAP_ID
and   st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B3
) A,
(
select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, i1.SORTS_MEMORY, i2.SORTS_DISK
from
stats$snapshot st,
(
select DBID, INSTANCE_NUMBER, SNAP_ID, VALUE AS SORTS_MEMORY
from stats$sysstat
where NAME = 'sorts (memory)'
and   DBID = :B1
and   INSTANCE_NUMBER = :B2
and   SNAP_ID = :B4
) i1,
(
select DBID, INSTANCE_NUMBER, SNAP_ID, VALUE AS SORTS_DISK
from stats$sysstat
where NAME = 'sorts (disk)'
and   DBID = :B1
and   INSTANCE_NUMBER = :B2
and   SNAP_ID = :B4
) i2
where st.DBID = i1.DBID
and   st.INSTANCE_NUMBER = i1.INSTANCE_NUMBER
and   st.SNAP_ID = i1.SNAP_ID
and   st.DBID = i2.DBID
and   st.INSTANCE_NUMBER = i2.INSTANCE_NUMBER
and   st.SNAP_ID = i2.SNAP_ID
and   st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B4
) B
where A.DBID = B.DBID
and   A.INSTANCE_NUMBER = B.INSTANCE_NUMBER
)"};
constexpr section::SqlText kLibraryHitSql{R"(select
DECODE((B.PINS - A.PINS),0,' ',ROUND(100 * (B.PINHITS - A.PINHITS) / (B.PINS - A.PINS),2)) AS LIBRARY_HIT
from
(
select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, i1.PINS, i2.PINHITS
from
stats$snapshot st,
(
select DBID, INSTANCE_NUMBER, SNAP_ID, SUM(PINS) AS PINS
from stats$librarycache
where DBID = :B1
and   INSTANCE_NUMBER = :B2
and   SNAP_ID = :B3
group by DBID, INSTANCE_NUMBER, SNAP_ID
) i1,
(
select DBID, INSTANCE_NUMBER, SNAP_ID, SUM(PINHITS) AS PINHITS
from stats$librarycache
where DBID = :B1
and   INSTANCE_NUMBER = :B2
and   SNAP_ID = :B3
group by DBID, INSTANCE_NUMBER, SNAP_ID
) i2
where st.DBID = i1.DBID
and   st.INSTANCE_NUMBER = i1.INSTANCE_NUMBER
and   st.SNAP_ID = i1.SNAP_ID
and   st.DBID = i2.DBID
and   st.INSTANCE_NUMBER = i2.INSTANCE_NUMBER
and   st.SNAP_ID = i2.SNAP_ID
and   st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B3
) A,
(
select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, i1.PINS, i2.PINHITS
from
stats$snapshot st,
(
select DBID, INSTANCE_NUMBER, SNAP_ID, SUM(PINS) AS PINS
from stats$librarycache
where DBID = :B1
and   INSTANCE_NUMBER = :B2
and   SNAP_ID = :B4
group by DBID, INSTANCE_NUMBER, SNAP_ID
) i1,
(
select DBID, INSTANCE_NUMBER, SNAP_ID, SUM(PINHITS) AS PINHITS
from stats$librarycache
where DBID = :B1
and   INSTANCE_NUMBER = :B2
and   SNAP_ID = :B4
group by DBID, INSTANCE_NUMBER, SNAP_ID
) i2
where st.DBID = i1.DBID
and   st.INSTANCE_NUMBER = i1.INSTANCE_NUMBER
and   st.SNAP_ID = i1.SNAP_ID
and   st.DBID = i2.DBID
and   st.INSTANCE_NUMBER = i2.INSTANCE_NUMBER
and   st.SNAP_ID = i2.SNAP_ID
and   st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B4
) B
where A.DBID = B.DBID
and   A.INSTANCE_NUMBER = B.INSTANCE_NUMBER
)"};
constexpr section::SqlText kSoftParseSql{R"(select
DECODE((B.PARSE_COUNT_TOTAL - A.PARSE_COUNT_TOTAL),0,' ',ROUND(100 * ( 1 - (B.PARSE_COUNT_HARD - A.PARSE_COUNT_HARD) / (B.PARSE_COUNT_TOTAL - A.PARSE_COUNT_TOTAL) ),2)) AS SOFT_PARSE
from
(
select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, i1.PARSE_COUNT_HARD, i2.PARSE_COUNT_TOTAL
from
stats$snapshot st,
(
select DBID, INSTANCE_NUMBER, SNAP_ID, VALUE AS PARSE_COUNT_HARD
from stats$sysstat
where NAME = 'parse count (hard)'
and   DBID = :B1
and   INSTANCE_NUMBER = :B2
and   SNAP_ID = :B3
) i1,
(
select DBID, INSTANCE_NUMBER, SNAP_ID, VALUE AS PARSE_COUNT_TOTAL
from stats$sysstat
where NAME = 'parse count (total)'
and   DBID = :B1
and   INSTANCE_NUMBER = :B2
and   SNAP_ID = :B3
) i2
where st.DBID = i1.DBID
and   st.INSTANCE_NUMBER = i1.INSTANCE_NUMBER
and   st.SNAP_ID = i1.SNAP_ID
and   st.DBID = i2.DBID
and   st.INSTANCE_NUMBER = i2.INSTANCE_NUMBER
and   st.SNAP_ID = i2.SNAP_ID
and   st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B3
) A,
(
select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, i1.PARSE_COUNT_HARD, i2.PARSE_COUNT_TOTAL
from
stats$snapshot st,
(
select DBID, INSTANCE_NUMBER, SNAP_ID, VALUE AS PARSE_COUNT_HARD
from stats$sysstat
where NAME = 'parse count (hard)'
and   DBID = :B1
and   INSTANCE_NUMBER = :B2
and   SNAP_ID = :B4
) i1,
(
select DBID, INSTANCE_NUMBER, SNAP_ID, VALUE AS PARSE_COUNT_TOTAL
from stats$sysstat
where NAME = 'parse count (total)'
and   DBID = :B1
and   INSTANCE_NUMBER = :B2
and   SNAP_ID = :B4
) i2
where st.DBID = i1.DBID
and   st.INSTANCE_NUMBER = i1.INSTANCE_NUMBER
and   st.SNAP_ID = i1.SNAP_ID
and   st.DBID = i2.DBID
and   st.INSTANCE_NUMBER = i2.INSTANCE_NUMBER
and   st.SNAP_ID = i2.SNAP_ID
and   st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B4
) B
where A.DBID = B.DBID
and   A.INSTANCE_NUMBER = B.INSTANCE_NUMBER
)"};
constexpr section::SqlText kExecuteToParseSql{R"(select
DECODE((B.EXECUTE_COUNT - A.EXECUTE_COUNT),0,' ',ROUND(100 * ( 1 - (B.PARSE_COUNT_TOTAL - A.PARSE_COUNT_TOTAL) / (B.EXECUTE_COUNT - A.EXECUTE_COUNT) ),2)) AS EXECUTE_TO_PARSE
from
(
select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, i1.PARSE_COUNT_TOTAL, i2.EXECUTE_COUNT
from
stats$snapshot st,
(
select DBID, INSTANCE_NUMBER, SNAP_ID, VALUE AS PARSE_COUNT_TOTAL
from stats$sysstat
where NAME = 'parse count (total)'
and   DBID = :B1
and   INSTANCE_NUMBER = :B2
and   SNAP_ID = :B3
) i1,
(
select DBID, INSTANCE_NUMBER, SNAP_ID, VALUE AS EXECUTE_COUNT
from stats$sysstat
where NAME = 'execute count'
and   DBID = :B1
and   INSTANCE_NUMBER = :B2
and   SNAP_ID = :B3
) i2
where st.DBID = i1.DBID
and   st.INSTANCE_NUMBER = i1.INSTANCE_NUMBER
and   st.SNAP_ID = i1.SNAP_ID
and   st.DBID = i2.DBID
and   st.INSTANCE_NUMBER = i2.INSTANCE_NUMBER
and   st.SNAP_ID = i2.SNAP_ID
and   st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B3
) A,
(
select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, i1.PARSE_COUNT_TOTAL, i2.EXECUTE_COUNT
from
stats$snapshot st,
(
select DBID, INSTANCE_NUMBER, SNAP_ID, VALUE AS PARSE_COUNT_TOTAL
from stats$sysstat
where NAME = 'parse count (total)'
and   DBID = :B1
and   INSTANCE_NUMBER = :B2
and   SNAP_ID = :B4
) i1,
(
select DBID, INSTANCE_NUMBER, SNAP_ID, VALUE AS EXECUTE_COUNT
from stats$sysstat
where NAME = 'execute count'
and   DBID = :B1
and   INSTANCE_NUMBER = :B2
and   SNAP_ID = :B4
) i2
where st.DBID = i1.DBID
and   st.INSTANCE_NUMBER = i1.INSTANCE_NUMBER
and   st.SNAP_ID = i1.SNAP_ID
and   st.DBID = i2.DBID
and   st.INSTANCE_NUMBER = i2.INSTANCE_NUMBER
and   st.SNAP_ID = i2.SNAP_ID
and   st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B4
) B
where A.DBID = B.DBID
and   A.INSTANCE_NUMBER = B.INSTANCE_NUMBER
)"};
constexpr section::SqlText kLatchHitSql{R"(select
DECODE((B.GETS - A.GETS),0,' ',ROUND(100 * ( 1 - ( (B.MISSES - A.MISSES) / (B.GETS - A.GETS) ) ),2)) AS LATCH_HIT
from
(
select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, i1.GETS, i2.MISSES
from
stats$snapshot st,
(
select DBID, INSTANCE_NUMBER, SNAP_ID, SUM(GETS) AS GETS
from stats$latch
where DBID = :B1
and   INSTANCE_NUMBER = :B2
and   SNAP_ID = :B3
group by DBID, INSTANCE_NUMBER, SNAP_ID
) i1,
(
select DBID, INSTANCE_NUMBER, SNAP_ID, SUM(MISSES) AS MISSES
from stats$latch
where DBID = :B1
and   INSTANCE_NUMBER = :B2
and   SNAP_ID = :B3
group by DBID, INSTANCE_NUMBER, SNAP_ID
) i2
where st.DBID = i1.DBID
and   st.INSTANCE_NUMBER = i1.INSTANCE_NUMBER
and   st.SNAP_ID = i1.SNAP_ID
and   st.DBID = i2.DBID
and   st.INSTANCE_NUMBER = i2.INSTANCE_NUMBER
and   st.SNAP_ID = i2.SNAP_ID
and   st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B3
) A,
(
select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, i1.GETS, i2.MISSES
from
stats$snapshot st,
(
select DBID, INSTANCE_NUMBER, SNAP_ID, SUM(GETS) AS GETS
from stats$latch
where DBID = :B1
and   INSTANCE_NUMBER = :B2
and   SNAP_ID = :B4
group by DBID, INSTANCE_NUMBER, SNAP_ID
) i1,
(
select DBID, INSTANCE_NUMBER, SNAP_ID, SUM(MISSES) AS MISSES
from stats$latch
where DBID = :B1
and   INSTANCE_NUMBER = :B2
and   SNAP_ID = :B4
group by DBID, INSTANCE_NUMBER, SNAP_ID
) i2
where st.DBID = i1.DBID
and   st.INSTANCE_NUMBER = i1.INSTANCE_NUMBER
and   st.SNAP_ID = i1.SNAP_ID
and   st.DBID = i2.DBID
and   st.INSTANCE_NUMBER = i2.INSTANCE_NUMBER
and   st.SNAP_ID = i2.SNAP_ID
and   st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B4
) B
where A.DBID = B.DBID
and   A.INSTANCE_NUMBER = B.INSTANCE_NUMBER
)"};
constexpr section::SqlText kParseCpuToParseElapsdSql{R"(select
DECODE((B.PARSE_TIME_ELAPSED - A.PARSE_TIME_ELAPSED),0,' ',ROUND(100 * (B.PARSE_TIME_CPU - A.PARSE_TIME_CPU) / (B.PARSE_TIME_ELAPSED - A.PARSE_TIME_ELAPSED),2)) AS PARSE_CPU_TO_PARSE_ELAPSD
from
(
select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, i1.PARSE_TIME_CPU, i2.PARSE_TIME_ELAPSED
from
stats$snapshot st,
(
select DBID, INSTANCE_NUMBER, SNAP_ID, VALUE AS PARSE_TIME_CPU
from stats$sysstat
where NAME = 'parse time cpu'
and   DBID = :B1
and   INSTANCE_NUMBER = :B2
and   SNAP_ID = :B3
) i1,
(
select DBID, INSTANCE_NUMBER, SNAP_ID, VALUE AS PARSE_TIME_ELAPSED
from stats$sysstat
where NAME = 'parse time elapsed'
and   DBID = :B1
and   INSTANCE_NUMBER = :B2
and   SNAP_ID = :B3
) i2
where st.DBID = i1.DBID
and   st.INSTANCE_NUMBER = i1.INSTANCE_NUMBER
and   st.SNAP_ID = i1.SNAP_ID
and   st.DBID = i2.DBID
and   st.INSTANCE_NUMBER = i2.INSTANCE_NUMBER
and   st.SNAP_ID = i2.SNAP_ID
and   st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B3
) A,
(
select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, i1.PARSE_TIME_CPU, i2.PARSE_TIME_ELAPSED
from
stats$snapshot st,
(
select DBID, INSTANCE_NUMBER, SNAP_ID, VALUE AS PARSE_TIME_CPU
from stats$sysstat
where NAME = 'parse time cpu'
and   DBID = :B1
and   INSTANCE_NUMBER = :B2
and   SNAP_ID = :B4
) i1,
(
select DBID, INSTANCE_NUMBER, SNAP_ID, VALUE AS PARSE_TIME_ELAPSED
from stats$sysstat
where NAME = 'parse time elapsed'
and   DBID = :B1
and   INSTANCE_NUMBER = :B2
and   SNAP_ID = :B4
) i2
where st.DBID = i1.DBID
and   st.INSTANCE_NUMBER = i1.INSTANCE_NUMBER
and   st.SNAP_ID = i1.SNAP_ID
and   st.DBID = i2.DBID
and   st.INSTANCE_NUMBER = i2.INSTANCE_NUMBER
and   st.SNAP_ID = i2.SNAP_ID
and   st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B4
) B
where A.DBID = B.DBID
and   A.INSTANCE_NUMBER = B.INSTANCE_NUMBER
)"};
constexpr section::SqlText kNonParseCpuSql{R"(select
DECODE((B.CPU_USED_BY_THIS_SESSION - A.CPU_USED_BY_THIS_SESSION),0,' ',ROUND(100 * ( 1 - ( (B.PARSE_TIME_CPU - A.PARSE_TIME_CPU) / (B.CPU_USED_BY_THIS_SESSION - A.CPU_USED_BY_THIS_SESSION) ) ),2)) AS NON_PARSE_CPU
from
(
select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, i1.PARSE_TIME_CPU, i2.CPU_USED_BY_THIS_SESSION
from
stats$snapshot st,
(
select DBID, INSTANCE_NUMBER, SNAP_ID, VALUE AS PARSE_TIME_CPU
from stats$sysstat
where NAME = 'parse time cpu'
and   DBID = :B1
and   INSTANCE_NUMBER = :B2
and   SNAP_ID = :B3
) i1,
(
select DBID, INSTANCE_NUMBER, SNAP_ID, VALUE AS CPU_USED_BY_THIS_SESSION
from stats$sysstat
where NAME = 'CPU used by this session'
and   DBID = :B1
and   INSTANCE_NUMBER = :B2
and   SNAP_ID = :B3
) i2
where st.DBID = i1.DBID
and   st.INSTANCE_NUMBER = i1.INSTANCE_NUMBER
and   st.SNAP_ID = i1.SNAP_ID
and   st.DBID = i2.DBID
and   st.INSTANCE_NUMBER = i2.INSTANCE_NUMBER
and   st.SNAP_ID = i2.SNAP_ID
and   st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B3
) A,
(
select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, i1.PARSE_TIME_CPU, i2.CPU_USED_BY_THIS_SESSION
from
stats$snapshot st,
(
select DBID, INSTANCE_NUMBER, SNAP_ID, VALUE AS PARSE_TIME_CPU
from stats$sysstat
where NAME = 'parse time cpu'
and   DBID = :B1
and   INSTANCE_NUMBER = :B2
and   SNAP_ID = :B4
) i1,
(
select DBID, INSTANCE_NUMBER, SNAP_ID, VALUE AS CPU_USED_BY_THIS_SESSION
from stats$sysstat
where NAME = 'CPU used by this session'
and   DBID = :B1
and   INSTANCE_NUMBER = :B2
and   SNAP_ID = :B4
) i2
where st.DBID = i1.DBID
and   st.INSTANCE_NUMBER = i1.INSTANCE_NUMBER
and   st.SNAP_ID = i1.SNAP_ID
and   st.DBID = i2.DBID
and   st.INSTANCE_NUMBER = i2.INSTANCE_NUMBER
and   st.SNAP_ID = i2.SNAP_ID
and   st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B4
) B
where A.DBID = B.DBID
and   A.INSTANCE_NUMBER = B.INSTANCE_NUMBER
)"};
constexpr section::SqlText kSqlWithExecutionsSql{R"(select
A.SQL_WITH_EXECUTIONS AS SQL_WITH_EXECUTIONS_START,
B.SQL_WITH_EXECUTIONS AS SQL_WITH_EXECUTIONS_END
from
(
select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID,
DECODE(sta.TOTAL_SQL,0,' ',ROUND(100 * ( 1 - sta.SINGLE_USE_SQL / sta.TOTAL_SQL),2)) AS SQL_WITH_EXECUTIONS
from stats$snapshot st, stats$sql_statistics sta
where st.DBID = sta.DBID
and   st.INSTANCE_NUMBER = sta.INSTANCE_NUMBER
and   st.SNAP_ID = sta.SNAP_ID
and   st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B3
) A,
(
select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID,
DECODE(sta.TOTAL_SQL,0,' ',ROUND(100 * ( 1 - sta.SINGLE_USE_SQL / sta.TOTAL_SQL),2)) AS SQL_WITH_EXECUTIONS
from stats$snapshot st, stats$sql_statistics sta
where st.DBID = sta.DBID
and   st.INSTANCE_NUMBER = sta.INSTANCE_NUMBER
and   st.SNAP_ID = sta.SNAP_ID
and   st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B4
) B
where A.DBID = B.DBID
and   A.INSTANCE_NUMBER = B.INSTANCE_NUMBER
)"};
constexpr section::SqlText kMemoryForSqlWexecSql{R"(select
A.MEMORY_FOR_SQL_WEXEC AS MEMORY_FOR_SQL_WEXEC_START,
B.MEMORY_FOR_SQL_WEXEC AS MEMORY_FOR_SQL_WEXEC_END
from
(
select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID,
DECODE(sta.TOTAL_SQL_MEM,0,' ',ROUND(100 * ( 1 - sta.SINGLE_USE_SQL_MEM / sta.TOTAL_SQL_MEM ),2)) AS  MEMORY_FOR_SQL_WEXEC
from stats$snapshot st, stats$sql_statistics sta
where st.DBID = sta.DBID
and   st.INSTANCE_NUMBER = sta.INSTANCE_NUMBER
and   st.SNAP_ID = sta.SNAP_ID
and   st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B3
) A,
(
select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID,
DECODE(sta.TOTAL_SQL_MEM,0,' ',ROUND(100 * ( 1 - sta.SINGLE_USE_SQL_MEM / sta.TOTAL_SQL_MEM ),2)) AS  MEMORY_FOR_SQL_WEXEC
from stats$snapshot st, stats$sql_statistics sta
where st.DBID = sta.DBID
and   st.INSTANCE_NUMBER = sta.INSTANCE_NUMBER
and   st.SNAP_ID = sta.SNAP_ID
and   st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B4
) B
where A.DBID = B.DBID
and   A.INSTANCE_NUMBER = B.INSTANCE_NUMBER
)"};
constexpr section::SqlText kMemoryUsage10Sql{R"(select
A.MEMORY_USAGE AS MEMORY_USAGE_START,
B.MEMORY_USAGE AS MEMORY_USAGE_END
from
(
select a.DBID, a.INSTANCE_NUMBER, a.SNAP_ID,
DECODE(b.SHARED_POOL_SIZE,0,' ',ROUND(100 * ( 1 - a.FREE_MEM_SIZE / b.SHARED_POOL_SIZE),2)) AS MEMORY_USAGE
from
(
select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, sga.NAME, sga.BYTES AS FREE_MEM_SIZE
from stats$snapshot st, stats$sgastat sga
where st.DBID = sga.DBID
and   st.INSTANCE_NUMBER = sga.INSTANCE_NUMBER
and   st.SNAP_ID = sga.SNAP_ID
and   sga.NAME = 'free memory'
and   sga.pool in ('shared pool', 'all pools')
and   st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B3
) a,
(
select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, MAX(to_number(pa.value)) AS SHARED_POOL_SIZE
from stats$snapshot st, stats$parameter pa
where st.DBID = pa.DBID
and   st.INSTANCE_NUMBER = pa.INSTANCE_NUMBER
and   st.SNAP_ID = pa.SNAP_ID
and   pa.NAME in ('__' || 'shared_pool_size','shared_pool_size')
and   st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B3
group by st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID
) b
where a.DBID = b.DBID
and   a.INSTANCE_NUMBER = b.INSTANCE_NUMBER
and   a.SNAP_ID = b.SNAP_ID
) A,
(
select a.DBID, a.INSTANCE_NUMBER, a.SNAP_ID,
DECODE(b.SHARED_POOL_SIZE,0,' ',ROUND(100 * ( 1 - a.FREE_MEM_SIZE / b.SHARED_POOL_SIZE),2)) AS MEMORY_USAGE
from
(
select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, sga.NAME, sga.BYTES AS FREE_MEM_SIZE
from stats$snapshot st, stats$sgastat sga
where st.DBID = sga.DBID
and   st.INSTANCE_NUMBER = sga.INSTANCE_NUMBER
and   st.SNAP_ID = sga.SNAP_ID
and   sga.NAME = 'free memory'
and   sga.pool in ('shared pool', 'all pools')
and   st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B4
) a,
(
select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, MAX(to_number(pa.value)) AS SHARED_POOL_SIZE
from stats$snapshot st, stats$parameter pa
where st.DBID = pa.DBID
and   st.INSTANCE_NUMBER = pa.INSTANCE_NUMBER
and   st.SNAP_ID = pa.SNAP_ID
and   pa.NAME in ('__' || 'shared_pool_size','shared_pool_size')
and   st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B4
group by st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID
) b
where a.DBID = b.DBID
and   a.INSTANCE_NUMBER = b.INSTANCE_NUMBER
and   a.SNAP_ID = b.SNAP_ID
) B
where A.DBID = B.DBID
and   A.INSTANCE_NUMBER = B.INSTANCE_NUMBER
)"};
constexpr section::SqlText kMemoryUsage9Sql{R"(select
A.MEMORY_USAGE AS MEMORY_USAGE_START,
B.MEMORY_USAGE AS MEMORY_USAGE_END
from
(
select a.DBID, a.INSTANCE_NUMBER, a.SNAP_ID,
DECODE(b.SHARED_POOL_SIZE,0,' ',ROUND(100 * ( 1 - a.FREE_MEM_SIZE / b.SHARED_POOL_SIZE),2)) AS MEMORY_USAGE
from
(
select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, sga.NAME, sga.BYTES AS FREE_MEM_SIZE
from stats$snapshot st, stats$sgastat sga
where st.DBID = sga.DBID
and   st.INSTANCE_NUMBER = sga.INSTANCE_NUMBER
and   st.SNAP_ID = sga.SNAP_ID
and   sga.NAME = 'free memory'
and   sga.pool in ('shared pool', 'all pools')
and   st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B3
) a,
(
select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, SUM(sga.bytes) AS SHARED_POOL_SIZE
from stats$snapshot st, stats$sgastat sga
where st.DBID = sga.DBID
and   st.INSTANCE_NUMBER = sga.INSTANCE_NUMBER
and   st.SNAP_ID = sga.SNAP_ID
and   sga.pool in ('shared pool', 'all pools')
and   st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B3
group by st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID
) b
where a.DBID = b.DBID
and   a.INSTANCE_NUMBER = b.INSTANCE_NUMBER
and   a.SNAP_ID = b.SNAP_ID
) A,
(
select a.DBID, a.INSTANCE_NUMBER, a.SNAP_ID,
DECODE(b.SHARED_POOL_SIZE,0,' ',ROUND(100 * ( 1 - a.FREE_MEM_SIZE / b.SHARED_POOL_SIZE),2)) AS MEMORY_USAGE
from
(
select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, sga.NAME, sga.BYTES AS FREE_MEM_SIZE
from stats$snapshot st, stats$sgastat sga
where st.DBID = sga.DBID
and   st.INSTANCE_NUMBER = sga.INSTANCE_NUMBER
and   st.SNAP_ID = sga.SNAP_ID
and   sga.NAME = 'free memory'
and   sga.pool in ('shared pool', 'all pools')
and   st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B4
) a,
(
select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, SUM(sga.bytes) AS SHARED_POOL_SIZE
from stats$snapshot st, stats$sgastat sga
where st.DBID = sga.DBID
and   st.INSTANCE_NUMBER = sga.INSTANCE_NUMBER
and   st.SNAP_ID = sga.SNAP_ID
and   sga.pool in ('shared pool', 'all pools')
and   st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B4
group by st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID
) b
where a.DBID = b.DBID
and   a.INSTANCE_NUMBER = b.INSTANCE_NUMBER
and   a.SNAP_ID = b.SNAP_ID
) B
where A.DBID = B.DBID
and   A.INSTANCE_NUMBER = B.INSTANCE_NUMBER
)"};
constexpr section::SqlText kOptimalWaExecSql{R"(select
DECODE(TOTAL_EXEC, 0, ' ', ROUND (100 * OPT_EXEC / TOTAL_EXEC,2)) AS OPTIMAL_WA_EXEC
from
(
select sum(e.optimal_executions - nvl(b.optimal_executions,0)) AS OPT_EXEC
from stats$sql_workarea_histogram b, stats$sql_workarea_histogram e
where e.SNAP_ID = :B4
and   e.DBID = :B1
and   e.INSTANCE_NUMBER = :B2
and   b.SNAP_ID(+) = :B3
and   b.DBID(+) = :B1
and   b.INSTANCE_NUMBER(+) = :B2
and   b.LOW_OPTIMAL_SIZE(+) = e.LOW_OPTIMAL_SIZE
and   b.HIGH_OPTIMAL_SIZE(+) = e.HIGH_OPTIMAL_SIZE
) o,
(
select sum(e.total_executions - nvl(b.total_executions,0)) AS TOTAL_EXEC
from stats$sql_workarea_histogram b, stats$sql_workarea_histogram e
where e.SNAP_ID = :B4
and   e.DBID = :B1
and   e.INSTANCE_NUMBER = :B2
and   b.SNAP_ID(+) = :B3
and   b.DBID(+) = :B1
and   b.INSTANCE_NUMBER(+) = :B2
and   b.LOW_OPTIMAL_SIZE(+) = e.LOW_OPTIMAL_SIZE
and   b.HIGH_OPTIMAL_SIZE(+) = e.HIGH_OPTIMAL_SIZE
) t
)"};

constexpr std::string_view kFBUFFER_NOWAIT[] = {"BUFFER_NOWAIT"};
constexpr std::string_view kFREDO_NOWAIT[] = {"REDO_NOWAIT"};
constexpr std::string_view kFBUFFER_HIT[] = {"BUFFER_HIT"};
constexpr std::string_view kFIN_MEMORY_SORT[] = {"IN_MEMORY_SORT"};
constexpr std::string_view kFLIBRARY_HIT[] = {"LIBRARY_HIT"};
constexpr std::string_view kFSOFT_PARSE[] = {"SOFT_PARSE"};
constexpr std::string_view kFEXECUTE_TO_PARSE[] = {"EXECUTE_TO_PARSE"};
constexpr std::string_view kFLATCH_HIT[] = {"LATCH_HIT"};
constexpr std::string_view kFPARSE_CPU_TO_PARSE_ELAPSD[] = {"PARSE_CPU_TO_PARSE_ELAPSD"};
constexpr std::string_view kFNON_PARSE_CPU[] = {"NON_PARSE_CPU"};
constexpr std::string_view kFOPTIMAL_WA_EXEC[] = {"OPTIMAL_WA_EXEC"};
constexpr std::string_view kFMEMORY_USAGE[] = {"MEMORY_USAGE_START", "MEMORY_USAGE_END"};
constexpr std::string_view kFSQL_WITH_EXECUTIONS[] = {"SQL_WITH_EXECUTIONS_START", "SQL_WITH_EXECUTIONS_END"};
constexpr std::string_view kFMEMORY_FOR_SQL_WEXEC[] = {"MEMORY_FOR_SQL_WEXEC_START", "MEMORY_FOR_SQL_WEXEC_END"};

constexpr Statement kStatements[] = {
    {"getBUFFER_NOWAIT", kBufferNowait10Sql.view(), Fetch::Metric, kFBUFFER_NOWAIT, true, "10"},
    {"getBUFFER_NOWAIT", kBufferNowait9Sql.view(), Fetch::Metric, kFBUFFER_NOWAIT, true, "9"},
    {"getREDO_NOWAIT", kRedoNowaitSql.view(), Fetch::Metric, kFREDO_NOWAIT},
    {"getBUFFER_HIT", kBufferHit10Sql.view(), Fetch::Metric, kFBUFFER_HIT, true, "10"},
    {"getBUFFER_HIT", kBufferHit9Sql.view(), Fetch::Metric, kFBUFFER_HIT, true, "9"},
    {"getIN_MEMORY_SORT", kInMemorySortSql.view(), Fetch::Metric, kFIN_MEMORY_SORT},
    {"getLIBRARY_HIT", kLibraryHitSql.view(), Fetch::Metric, kFLIBRARY_HIT},
    {"getSOFT_PARSE", kSoftParseSql.view(), Fetch::Metric, kFSOFT_PARSE},
    {"getEXECUTE_TO_PARSE", kExecuteToParseSql.view(), Fetch::Metric, kFEXECUTE_TO_PARSE},
    {"getLATCH_HIT", kLatchHitSql.view(), Fetch::Metric, kFLATCH_HIT},
    {"getPARSE_CPU_TO_PARSE_ELAPSD", kParseCpuToParseElapsdSql.view(), Fetch::Metric, kFPARSE_CPU_TO_PARSE_ELAPSD},
    {"getNON_PARSE_CPU", kNonParseCpuSql.view(), Fetch::Metric, kFNON_PARSE_CPU},
    {"getMEMORY_USAGE", kMemoryUsage10Sql.view(), Fetch::Metric, kFMEMORY_USAGE, true, "10"},
    {"getMEMORY_USAGE", kMemoryUsage9Sql.view(), Fetch::Metric, kFMEMORY_USAGE, true, "9"},
    {"getSQL_WITH_EXECUTIONS", kSqlWithExecutionsSql.view(), Fetch::Metric, kFSQL_WITH_EXECUTIONS},
    {"getMEMORY_FOR_SQL_WEXEC", kMemoryForSqlWexecSql.view(), Fetch::Metric, kFMEMORY_FOR_SQL_WEXEC},
    {"getOPTIMAL_WA_EXEC", kOptimalWaExecSql.view(), Fetch::Metric, kFOPTIMAL_WA_EXEC},
};

constexpr section::ClassDescriptor kClass{"clsInstanceEfficiency", section::Kind::SingleRow, section::kPairBinds,
                                          clsInstanceEfficiency::kRecord, kStatements};

consteval const Statement& S(std::string_view member, std::string_view variant = {})
{
    return section::statementOf(kStatements, member, variant);
}

} // namespace

clsInstanceEfficiency::clsInstanceEfficiency() : SectionData(kClass) {}

const section::ClassDescriptor& clsInstanceEfficiency::descriptor() { return kClass; }

bool clsInstanceEfficiency::getALL(int pair)
{
    using Getter = bool (clsInstanceEfficiency::*)(int);
    // Row 4 of the grid: In-memory Sort on "9" and "10", Optimal W/A Exec on
    // "11", neither on any other version.
    Getter row4 = nullptr;
    if (version() == "9" || version() == "10")
        row4 = &clsInstanceEfficiency::getIN_MEMORY_SORT;
    else if (version() == "11")
        row4 = &clsInstanceEfficiency::getOPTIMAL_WA_EXEC;
    const Getter order[] = {
        &clsInstanceEfficiency::getBUFFER_NOWAIT,       &clsInstanceEfficiency::getREDO_NOWAIT,
        &clsInstanceEfficiency::getBUFFER_HIT,          row4,
        &clsInstanceEfficiency::getLIBRARY_HIT,         &clsInstanceEfficiency::getSOFT_PARSE,
        &clsInstanceEfficiency::getEXECUTE_TO_PARSE,    &clsInstanceEfficiency::getLATCH_HIT,
        &clsInstanceEfficiency::getPARSE_CPU_TO_PARSE_ELAPSD, &clsInstanceEfficiency::getNON_PARSE_CPU,
        &clsInstanceEfficiency::getMEMORY_USAGE,        &clsInstanceEfficiency::getSQL_WITH_EXECUTIONS,
        &clsInstanceEfficiency::getMEMORY_FOR_SQL_WEXEC,
    };
    for (Getter g : order)
        if (g && !(this->*g)(pair))
            return false;
    return true;
}

bool clsInstanceEfficiency::fetchVersioned(const Statement& form10, const Statement& form9, int pair)
{
    if (version() == "10" || version() == "11")
        return fetch(form10, pair);
    if (version() == "9")
        return fetch(form9, pair);
    // No text for this version: the read fails unless the pair is skipped.
    const Statement none{form10.member, {}, form10.fetch, form10.columns};
    return fetch(none, pair);
}

bool clsInstanceEfficiency::getBUFFER_NOWAIT(int pair) { return fetchVersioned(S("getBUFFER_NOWAIT", "10"), S("getBUFFER_NOWAIT", "9"), pair); }
bool clsInstanceEfficiency::getREDO_NOWAIT(int pair) { return fetch(S("getREDO_NOWAIT"), pair); }
bool clsInstanceEfficiency::getBUFFER_HIT(int pair) { return fetchVersioned(S("getBUFFER_HIT", "10"), S("getBUFFER_HIT", "9"), pair); }
bool clsInstanceEfficiency::getIN_MEMORY_SORT(int pair) { return fetch(S("getIN_MEMORY_SORT"), pair); }
bool clsInstanceEfficiency::getLIBRARY_HIT(int pair) { return fetch(S("getLIBRARY_HIT"), pair); }
bool clsInstanceEfficiency::getSOFT_PARSE(int pair) { return fetch(S("getSOFT_PARSE"), pair); }
bool clsInstanceEfficiency::getEXECUTE_TO_PARSE(int pair) { return fetch(S("getEXECUTE_TO_PARSE"), pair); }
bool clsInstanceEfficiency::getLATCH_HIT(int pair) { return fetch(S("getLATCH_HIT"), pair); }
bool clsInstanceEfficiency::getPARSE_CPU_TO_PARSE_ELAPSD(int pair) { return fetch(S("getPARSE_CPU_TO_PARSE_ELAPSD"), pair); }
bool clsInstanceEfficiency::getNON_PARSE_CPU(int pair) { return fetch(S("getNON_PARSE_CPU"), pair); }
bool clsInstanceEfficiency::getMEMORY_USAGE(int pair) { return fetchVersioned(S("getMEMORY_USAGE", "10"), S("getMEMORY_USAGE", "9"), pair); }
bool clsInstanceEfficiency::getSQL_WITH_EXECUTIONS(int pair) { return fetch(S("getSQL_WITH_EXECUTIONS"), pair); }
bool clsInstanceEfficiency::getMEMORY_FOR_SQL_WEXEC(int pair) { return fetch(S("getMEMORY_FOR_SQL_WEXEC"), pair); }
bool clsInstanceEfficiency::getOPTIMAL_WA_EXEC(int pair) { return fetch(S("getOPTIMAL_WA_EXEC"), pair); }
