#include "clsProcessMemorySummaryStats.h"

#include <string>

#include "sections/common/SqlText.h"

namespace {

using section::Fetch;
using section::Statement;

// The totals line ('---------') of each snapshot first, then its categories
// by allocated memory; the begin snapshot's lines before the end snapshot's.
// The keyed statement wraps the whole statement, its ordering included.
const section::RowSetSql kSql = section::rowSetSql(section::sqlLines(R"(select
ZZ.B_OR_E AS SNAP,
ZZ.CAT AS CATEGORY,
DECODE(ZZ.TOT_ALLOC_MB,     null,' ',ROUND(ZZ.TOT_ALLOC_MB / 1024 / 1024,1)) AS ALLOC_MB,
DECODE(ZZ.TOT_USED_MB,      null,' ',ROUND(ZZ.TOT_USED_MB / 1024 / 1024,1)) AS USED_MB,
DECODE(ZZ.TOT_FREE_PGA_MB,  null,' ',ROUND(ZZ.TOT_FREE_PGA_MB / 1024 / 1024,1)) AS FREE_MB,
DECODE(ZZ.AVG_ALLOC_MB,     null,' ',ROUND(ZZ.AVG_ALLOC_MB / 1024 / 1024,1)) AS AVG_ALLOC_MB,
DECODE(ZZ.STDDEV_ALLOC_MB,  null,' ',ROUND(ZZ.STDDEV_ALLOC_MB / 1024 / 1024,1)) AS STDDEV_ALLOC_MB,
DECODE(ZZ.MAX_ALLOC_MB,     null,' ',ROUND(ZZ.MAX_ALLOC_MB / 1024 / 1024)) AS MAX_ALLOC_MB,
DECODE(ZZ.MAX_MAX_ALLOC_MB, null,' ',ROUND(ZZ.MAX_MAX_ALLOC_MB / 1024 / 1024)) AS HIST_MAX_ALLOC_MB,
DECODE(ZZ.NZA,              null,' ',ZZ.NZA) AS NUM_PROCS_OR_ALLOCS
from
(
 select decode(snap_id, :B3, 'B', :B4, 'E') b_or_e,
        1                    ord_col,
        snap_id              snid,
        '---------'          cat,
        pga_alloc_mem        tot_alloc_mb,
        pga_used_mem         tot_used_mb,
        pga_freeable_mem     tot_free_pga_mb,
        avg_pga_alloc_mem    avg_alloc_mb,
        stddev_pga_alloc_mem stddev_alloc_mb,
        max_pga_alloc_mem    max_alloc_mb,
        max_pga_max_mem      max_max_alloc_mb,
        num_processes        nza
   from stats$process_rollup
  where snap_id in (:B3, :B4)
    and dbid            = :B1
    and instance_number = :B2
    and pid             = -9
 union all
 select decode(snap_id, :B3, 'B', :B4, 'E'),
        2,
        snap_id,
        category,
        allocated,
        used,
        to_number(null),
        avg_allocated,
        stddev_allocated,
        max_allocated,
        max_max_allocated,
        non_zero_allocations
   from stats$process_memory_rollup
  where snap_id in (:B3, :B4)
    and dbid            = :B1
    and instance_number = :B2
    and pid             = -9
 order by snid, ord_col, tot_alloc_mb desc
) ZZ
)"), "", "Z.SNAP = :B5 and Z.CATEGORY = :B6");

constexpr section::BindParam kBinds[] = {
    {"B1", oradb::ORATYPE_NUMBER}, {"B2", oradb::ORATYPE_NUMBER},   {"B3", oradb::ORATYPE_NUMBER},
    {"B4", oradb::ORATYPE_NUMBER}, {"B5", oradb::ORATYPE_VARCHAR2}, {"B6", oradb::ORATYPE_VARCHAR2},
};

// No "DB RESTART" test: the rows describe the two snapshots themselves.
constexpr Statement kShapes[] = {
    section::withText({"getPROCESS_MEMORY_SUMMARY_STATS_ALL", {}, Fetch::AllRows, {}, false}, kSql.all),
    section::withText({"getPROCESS_MEMORY_SUMMARY_STATS_COL", {}, Fetch::KeyedRow, {}, false}, kSql.keyed),
};
const section::StatementTexts kStatements{kShapes};

const section::ClassDescriptor kClass{"clsProcessMemorySummaryStats", section::Kind::RowSet, kBinds,
                                      clsProcessMemorySummaryStats::kRecord, kStatements.all()};

constexpr section::StatementNames S{kShapes};

} // namespace

clsProcessMemorySummaryStats::clsProcessMemorySummaryStats() : SectionData(kClass) {}

const section::ClassDescriptor& clsProcessMemorySummaryStats::descriptor() { return kClass; }

bool clsProcessMemorySummaryStats::getPROCESS_MEMORY_SUMMARY_STATS_ALL(int pair)
{
    return fetch(kStatements(S("getPROCESS_MEMORY_SUMMARY_STATS_ALL")), pair);
}
bool clsProcessMemorySummaryStats::getPROCESS_MEMORY_SUMMARY_STATS_COL(int pair)
{
    return fetch(kStatements(S("getPROCESS_MEMORY_SUMMARY_STATS_COL")), pair);
}
