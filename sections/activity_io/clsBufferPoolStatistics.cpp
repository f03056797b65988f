#include "clsBufferPoolStatistics.h"

#include <string>

#include "sections/common/ComputedBinds.h"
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
    section::kBs,
};

// BUFFERS: the pool's size in buffers as at most four digits and a unit
// letter (K, M, G, T, P) or a blank, padded to seven characters.
// The computed name is compared as text; the first matching row is kept.
const section::RowSetSql kSql = section::rowSetSql(section::sqlLines(R"(select
replace(e.block_size / 1024 || 'k', :bs / 1024 || 'k', substr(e.name,1,1)) AS NAME,
lpad(case when e.set_msize <= 9999 then to_char(e.set_msize) || ' '
when trunc((e.set_msize) / 1000) <= 9999 then to_char(trunc((e.set_msize) / 1000)) || 'K'
when trunc((e.set_msize) / 1000000) <= 9999 then to_char(trunc((e.set_msize) / 1000000)) || 'M'
when trunc((e.set_msize) / 1000000000) <= 9999 then to_char(trunc((e.set_msize) / 1000000000)) || 'G'
when trunc((e.set_msize) / 1000000000000) <= 9999 then to_char(trunc((e.set_msize) / 1000000000000)) || 'T'
else substr(to_char(trunc((e.set_msize) / 1000000000000000)) || 'P', 1, 5) end, 7, ' ') AS BUFFERS,
DECODE((e.db_block_gets - nvl(b.db_block_gets,0)) + (e.consistent_gets - nvl(b.consistent_gets,0)), 0, ' ', ROUND(100 * (1 - ((e.physical_reads - nvl(b.physical_reads,0)) / ((e.db_block_gets - nvl(b.db_block_gets,0)) + (e.consistent_gets - nvl(b.consistent_gets,0))))))) AS POOL_HIT,
(e.db_block_gets - nvl(b.db_block_gets,0)) + (e.consistent_gets - nvl(b.consistent_gets,0)) AS BUFFER_GETS,
e.physical_reads - nvl(b.physical_reads,0) AS PHYSICAL_READS,
e.physical_writes - nvl(b.physical_writes,0) AS PHYSICAL_WRITE,
e.free_buffer_wait - nvl(b.free_buffer_wait,0) AS FREE_BUFFER_WAITS,
e.write_complete_wait - nvl(b.write_complete_wait,0) AS WRITE_COMPLETE_WAIT,
e.buffer_busy_wait - nvl(b.buffer_busy_wait,0) AS BUFFER_BUSY_WAITS
from stats$buffer_pool_statistics b, stats$buffer_pool_statistics e
where b.snap_id(+) = :B3
and e.snap_id = :B4
and b.dbid(+) = :B1
and e.dbid = :B1
and b.dbid(+) = e.dbid
and b.instance_number(+) = :B2
and e.instance_number = :B2
and b.instance_number(+) = e.instance_number
and b.id(+) = e.id
order by e.name
)"), "", "Z.NAME = :B5");

constexpr Statement kShapes[] = {
    section::kGetBLOCK_SIZE,
    section::withText({"getBUFFER_POOL_STATISTICS_ALL", {}, Fetch::AllRows}, kSql.all),
    section::withText({"getBUFFER_POOL_STATISTICS_COL", {}, Fetch::KeyedRow}, kSql.keyed),
};
const section::StatementTexts kStatements{kShapes};

const section::ClassDescriptor kClass{"clsBufferPoolStatistics", section::Kind::RowSet, kBinds,
                                      clsBufferPoolStatistics::kRecord, kStatements.all()};

constexpr section::StatementNames S{kShapes};

} // namespace

clsBufferPoolStatistics::clsBufferPoolStatistics() : SectionData(kClass) {}

const section::ClassDescriptor& clsBufferPoolStatistics::descriptor() { return kClass; }

bool clsBufferPoolStatistics::getBUFFER_POOL_STATISTICS_ALL(int pair)
{
    return fetch(kStatements(S("getBUFFER_POOL_STATISTICS_ALL")), pair);
}

bool clsBufferPoolStatistics::getBUFFER_POOL_STATISTICS_COL(int pair)
{
    return fetch(kStatements(S("getBUFFER_POOL_STATISTICS_COL")), pair);
}
