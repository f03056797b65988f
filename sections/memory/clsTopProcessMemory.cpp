#include "clsTopProcessMemory.h"

#include <string>

#include "sections/common/SqlText.h"

namespace {

using section::Fetch;
using section::Statement;

// A process line's category is its program's name between the first "(" and
// the first ")", a blank, and "-" up to 13 characters.
// The keyed statement wraps the whole statement, its ordering included.
const section::RowSetSql kSql = section::rowSetSql(section::sqlLines(R"(select
ZZ.B_OR_E AS SNAP,
ZZ.PID AS PID,
ZZ.CAT AS CATEGORY,
DECODE(ZZ.TOT_ALLOC_MB      ,null,' ',ROUND(ZZ.TOT_ALLOC_MB / 1024 / 1024,1)) AS ALLOC_MB,
DECODE(ZZ.TOT_USED_MB       ,null,' ',ROUND(ZZ.TOT_USED_MB / 1024 / 1024,1)) AS USED_MB,
DECODE(ZZ.TOT_FREE_PGA_MB   ,null,' ',ROUND(ZZ.TOT_FREE_PGA_MB / 1024 / 1024,1)) AS FREE_MB,
DECODE(ZZ.MAX_ALLOC_MB      ,null,' ',ROUND(ZZ.MAX_ALLOC_MB / 1024 / 1024,1)) AS MAX_ALLOC_MB,
DECODE(ZZ.MAX_MAX_ALLOC_MB  ,null,' ',ROUND(ZZ.MAX_MAX_ALLOC_MB / 1024 / 1024,1)) AS HIST_MAX_ALLOC_MB
from
(
 select decode(snap_id, :B3, 'B', :B4, 'E') b_or_e,
        snap_id           snid,
        1                 ord_col,
        pid               pid,
        rpad(substr( program, instrb(program,'(') + 1, instrb(program, ')')-1-instrb(program,'(')) || ' ', 13, '-') cat,
        pga_alloc_mem     tot_alloc_mb,
        pga_used_mem      tot_used_mb,
        pga_freeable_mem  tot_free_pga_mb,
        max_pga_alloc_mem max_alloc_mb,
        max_pga_max_mem   max_max_alloc_mb,
        pga_alloc_mem     tot_alloc_mb2
   from stats$process_rollup
  where snap_id in (:B3, :B4)
    and dbid            = :B1
    and instance_number = :B2
    and pid            != -9
 union all
 select decode(pmr.snap_id, :B3, 'B', :B4, 'E'),
        pmr.snap_id,
        2,
        pmr.pid,
        pmr.category,
        pmr.allocated,
        pmr.used,
        to_number(null),
        pmr.max_allocated,
        pmr.max_max_allocated,
        pr.pga_alloc_mem
   from stats$process_memory_rollup pmr, stats$process_rollup pr
  where pmr.snap_id in (:B3, :B4)
    and pmr.dbid            = :B1
    and pmr.instance_number = :B2
    and pmr.pid            != -9
    and pr.snap_id          = pmr.snap_id
    and pr.dbid             = pmr.dbid
    and pr.instance_number  = pmr.instance_number
    and pr.pid              = pmr.pid
    and pr.serial#          = pmr.serial#
 order by snid, tot_alloc_mb2 desc, pid, ord_col,tot_alloc_mb desc
) ZZ
)"), "", "Z.SNAP = :B5 and Z.PID = :B6 and Z.CATEGORY = :B7");

constexpr section::BindParam kBinds[] = {
    {"B1", oradb::ORATYPE_NUMBER},   {"B2", oradb::ORATYPE_NUMBER}, {"B3", oradb::ORATYPE_NUMBER},
    {"B4", oradb::ORATYPE_NUMBER},   {"B5", oradb::ORATYPE_VARCHAR2}, {"B6", oradb::ORATYPE_NUMBER},
    {"B7", oradb::ORATYPE_VARCHAR2},
};
static_assert(section::keysFollow<clsTopProcessMemory::Keys>(kBinds));

// No "DB RESTART" test: the rows describe the two snapshots themselves.
constexpr Statement kShapes[] = {
    section::withText({"getTOP_PROCESS_MEMORY_ALL", {}, Fetch::AllRows, {}, false}, kSql.all),
    section::withText({"getTOP_PROCESS_MEMORY_COL", {}, Fetch::KeyedRow, {}, false}, kSql.keyed),
};
const section::StatementTexts kStatements{kShapes};

const section::ClassDescriptor kClass{"clsTopProcessMemory", section::Kind::RowSet, kBinds,
                                      clsTopProcessMemory::kRecord, kStatements.all()};

constexpr section::StatementNames S{kShapes};

} // namespace

clsTopProcessMemory::clsTopProcessMemory() : SectionData(kClass) {}

const section::ClassDescriptor& clsTopProcessMemory::descriptor() { return kClass; }

bool clsTopProcessMemory::getTOP_PROCESS_MEMORY_ALL(int pair) { return fetch(kStatements(S("getTOP_PROCESS_MEMORY_ALL")), pair); }
bool clsTopProcessMemory::getTOP_PROCESS_MEMORY_COL(int pair) { return fetch(kStatements(S("getTOP_PROCESS_MEMORY_COL")), pair); }
