#include "clsPGAAggrTargetStats.h"

#include <string>

#include "sections/common/SqlText.h"

namespace {

using section::Fetch;
using section::Statement;
using section::sqlJoin;
using section::sqlLines;

// What the work areas processed in the pair: end minus begin of the two
// cumulative figures; no row when 'bytes processed' did not grow. One side
// (`t` over stats$pgastat at `snap`) as `closing`: the begin side b1 at :B3
// as ") b,", the end side e1 at :B4 as ") e".
std::string processed(std::string_view t, std::string_view snap, std::string_view closing)
{
    return sqlJoin({R"((
    select
    sum(case when name = 'bytes processed' then value else 0 end) AS bytes,
    sum(case when name = 'extra bytes read/written' then value else 0 end) AS bytesrw
    from stats$pgastat )", t, "\n    where ", t, ".snap_id        = ", snap, "\n    and ", t,
                    ".dbid             = :B1\n    and ", t, ".instance_number  = :B2\n    and ", t,
                    ".name in ('bytes processed','extra bytes read/written')\n", closing, "\n"});
}

const std::string kCacheHitSql = sqlLines(sqlJoin({R"(select
ROUND(100 * (e.bytes - nvl(b.bytes,0)) / (e.bytes - nvl(b.bytes,0) + e.bytesrw - nvl(b.bytesrw,0)),1) AS PGA_CACHE_HIT_PAR,
ROUND((e.bytes - nvl(b.bytes,0)) / 1024 / 1024) AS W_A_MB_PROCESSED,
ROUND((e.bytesrw - nvl(b.bytesrw,0)) / 1024 / 1024) AS EXTRA_W_A_MB_READ_WRITTEN
from
)", processed("b1", ":B3", ") b,"), processed("e1", ":B4", ") e"), R"(where e.bytes - nvl(b.bytes,0) > 0
)"}));

// The PGA of one snapshot (its bind `snap`), where that snapshot has a
// 'pga_aggregate_target' other than '0', as lines: `head` opens the row (the
// begin row writes "select" and its SNAP on two lines, the end row on one)
// and `gap` stands before the work-area share's alias. A snapshot whose
// 'total PGA allocated' is 0 shows a blank work-area share.
std::string memoryRow(std::string_view head, std::string_view gap, std::string_view snap)
{
    return sqlJoin({head, R"(ROUND(to_number(p.value) / 1024 / 1024) AS PGA_AGGR_TARGET_MB,
ROUND(mu.pat / 1024 / 1024) AS AUTO_PGA_TARGET_MB,
ROUND(mu.PGA_alloc / 1024 / 1024,1) AS PGA_MEM_ALLOC_MB,
ROUND((mu.PGA_used_auto + mu.PGA_used_man) / 1024 / 1024,1) AS W_A_PGA_USED_MB,
DECODE(mu.PGA_alloc, 0, ' ', ROUND(100 * (mu.PGA_used_auto + mu.PGA_used_man) / PGA_alloc,1)))", gap, R"(AS PAR_PGA_W_A_MEM,
ROUND(decode(mu.PGA_used_auto + mu.PGA_used_man, 0, 0, 100 * mu.PGA_used_auto / (mu.PGA_used_auto + mu.PGA_used_man)),1) AS PAR_AUTO_W_A_MEM,
ROUND(decode(mu.PGA_used_auto + mu.PGA_used_man, 0, 0, 100 * mu.PGA_used_man  / (mu.PGA_used_auto + mu.PGA_used_man)),1) AS PAR_MAN_W_A_MEM,
ROUND(mu.glob_mem_bnd / 1024) AS GLOBAL_MEM_BOUND_KB
from (
    select
    sum(case when name = 'total PGA allocated'                  then value else 0 end) AS PGA_alloc,
    sum(case when name = 'total PGA used for auto workareas'    then value else 0 end) AS PGA_used_auto,
    sum(case when name = 'total PGA used for manual workareas'  then value else 0 end) AS PGA_used_man,
    sum(case when name = 'global memory bound'                  then value else 0 end) AS glob_mem_bnd,
    sum(case when name = 'aggregate PGA auto target'            then value else 0 end) AS pat
    from stats$pgastat pga
    where pga.snap_id          = )", snap, R"(
    and pga.dbid               = :B1
    and pga.instance_number    = :B2
) mu, stats$parameter p
where p.snap_id                = )", snap, R"(
and p.dbid                     = :B1
and p.instance_number          = :B2
and p.name                     = 'pga_aggregate_target'
and p.value                   != '0'
)"});
}

// The begin snapshot's row ("B") before the end snapshot's ("E"), as lines.
const std::string kMemoryLines = sqlJoin({memoryRow("select\n'B' AS SNAP,\n", " ", ":B3"), "union all\n",
                                          memoryRow("select 'E' AS SNAP,\n", "  ", ":B4"), "order by snap\n"});
const std::string kMemorySql = sqlLines(kMemoryLines);

// The same, keeping the row of one snapshot (B5: "B" or "E").
const std::string kKeyedMemorySql = section::keyedLines(kMemoryLines, 4, 0, ") Z where Z.SNAP = :B5");

constexpr section::BindParam kBinds[] = {
    {"B1", oradb::ORATYPE_NUMBER}, {"B2", oradb::ORATYPE_NUMBER}, {"B3", oradb::ORATYPE_NUMBER},
    {"B4", oradb::ORATYPE_NUMBER}, {"B5", oradb::ORATYPE_VARCHAR2},
};

constexpr auto kCacheHitFields = section::fieldsOf(clsPGAAggrTargetStats::kHitColumns);
constexpr auto kMemoryFields = section::fieldsOf(clsPGAAggrTargetStats::kMemoryColumns);

// The memory statements describe one snapshot each: they run for a
// "DB RESTART" pair too.
constexpr Statement kShapes[] = {
    section::withText({"getPGA_AGGR_TARGET_STATS_1_ALL", {}, Fetch::AllRows, kCacheHitFields}, kCacheHitSql),
    section::withText({"getPGA_AGGR_TARGET_STATS_1_COL", {}, Fetch::KeyedRow, kCacheHitFields}, kCacheHitSql),
    section::withText({"getPGA_AGGR_TARGET_STATS_2_ALL", {}, Fetch::AllRows, kMemoryFields, false}, kMemorySql),
    section::withText({"getPGA_AGGR_TARGET_STATS_2_COL", {}, Fetch::KeyedRow, kMemoryFields, false}, kKeyedMemorySql),
};

const section::StatementTexts kStatements{kShapes};

const section::ClassDescriptor kClass{"clsPGAAggrTargetStats", section::Kind::RowSet, kBinds,
                                      clsPGAAggrTargetStats::kRecord, kStatements.all()};

constexpr section::StatementNames S{kShapes};

} // namespace

clsPGAAggrTargetStats::clsPGAAggrTargetStats() : SectionData(kClass) {}

const section::ClassDescriptor& clsPGAAggrTargetStats::descriptor() { return kClass; }

bool clsPGAAggrTargetStats::getPGA_AGGR_TARGET_STATS_1_ALL(int pair)
{
    return fetch(kStatements(S("getPGA_AGGR_TARGET_STATS_1_ALL")), pair);
}

bool clsPGAAggrTargetStats::getPGA_AGGR_TARGET_STATS_1_COL(int pair)
{
    return fetch(kStatements(S("getPGA_AGGR_TARGET_STATS_1_COL")), pair);
}

bool clsPGAAggrTargetStats::getPGA_AGGR_TARGET_STATS_2_ALL(int pair)
{
    return fetch(kStatements(S("getPGA_AGGR_TARGET_STATS_2_ALL")), pair);
}

bool clsPGAAggrTargetStats::getPGA_AGGR_TARGET_STATS_2_COL(int pair)
{
    return fetch(kStatements(S("getPGA_AGGR_TARGET_STATS_2_COL")), pair);
}
