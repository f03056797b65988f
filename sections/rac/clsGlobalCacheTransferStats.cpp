#include "clsGlobalCacheTransferStats.h"

#include "sections/common/SqlText.h"

namespace {

using section::Fetch;
using section::Statement;

// Per snapshot, sending instance and folded class: the summed counters.
const std::string kWith = section::sqlLines(R"(with instance_cache_transfer AS
(
    select
    snap_id,
    instance,
    case when class in ('data block', 'undo header', 'undo block') then class else 'others' end AS class,
    sum(cr_block) AS cr_block,
    sum(cr_busy) AS cr_busy,
    sum(cr_congested) AS cr_congested,
    sum(current_block) AS current_block,
    sum(current_busy) AS current_busy,
    sum(current_congested) AS current_congested,
    sum(cr_block) + sum(cr_busy) + sum(cr_congested) AS totcr,
    sum(current_block) + sum(current_busy) + sum(current_congested) AS totcu
    from stats$instance_cache_transfer
    where instance_number = :B2
    and   dbid = :B1
    group by snap_id, instance, case when class in ('data block', 'undo header', 'undo block') then class else 'others' end
)
)");

const std::string kSelect = section::sqlLines(R"(select
e.instance AS INST,
e.class AS BLOCK_CLASS,
e.totcr - nvl(b.totcr , 0) AS TOTCR,
DECODE(e.totcr-nvl(b.totcr, 0), 0, ' ', ROUND((e.cr_block-nvl(b.cr_block, 0))*100/(e.totcr-nvl(b.totcr, 0)),1)) AS CR_BLKIMM,
DECODE(e.totcr-nvl(b.totcr, 0), 0, ' ', ROUND((e.cr_busy -nvl(b.cr_busy,  0))*100/(e.totcr-nvl(b.totcr, 0)),1)) AS CR_BLKBUS,
DECODE(e.totcr-nvl(b.totcr,0),  0, ' ', ROUND((e.cr_congested-nvl(b.cr_congested, 0))*100/(e.totcr-nvl(b.totcr,0)),1)) AS CR_BLKCGT,
e.totcu - nvl(b.totcu , 0) AS TOTCU,
DECODE(e.totcu-nvl(b.totcu, 0), 0, ' ', ROUND((e.current_block-nvl(b.current_block, 0))*100/(e.totcu-nvl(b.totcu, 0)),1)) AS CU_BLKIMM,
DECODE(e.totcu-nvl(b.totcu, 0), 0, ' ', ROUND((e.current_busy -nvl(b.current_busy,  0))*100/(e.totcu-nvl(b.totcu, 0)),1)) AS CU_BLKBUS,
DECODE(e.totcu-nvl(b.totcu,0),  0, ' ', ROUND((e.current_congested-nvl(b.current_congested, 0))*100/(e.totcu-nvl(b.totcu,0)),1)) AS CU_BLKCGT
from
(select * from instance_cache_transfer where snap_id = :B3) b,
(select * from instance_cache_transfer where snap_id = :B4) e
where b.class(+) = e.class
and   b.instance(+) = e.instance
and   e.totcr + e.totcu - nvl(b.totcr, 0) - nvl(b.totcu, 0) > 0
)");

const std::string kOrder = section::sqlLines(R"(order by totcr + totcu desc
)");
const std::string kKeyOpen = section::sqlLines(R"(select * from (
)");
const std::string kKeyClose = section::sqlLines(R"() z where z.BLOCK_CLASS = :B5 and z.INST = :B6
)");

const std::string kAllSql = section::sqlJoin({kWith, kSelect, kOrder});
const std::string kColSql = section::sqlJoin({kWith, kKeyOpen, kSelect, kKeyClose});

constexpr section::BindParam kBinds[] = {
    {"B1", oradb::ORATYPE_NUMBER}, {"B2", oradb::ORATYPE_NUMBER},   {"B3", oradb::ORATYPE_NUMBER},
    {"B4", oradb::ORATYPE_NUMBER}, {"B5", oradb::ORATYPE_VARCHAR2}, {"B6", oradb::ORATYPE_NUMBER},
};

constexpr Statement kShapes[] = {
    section::withText({"getGLOBAL_CACHE_TRANSFER_STATS_Y_ALL", {}, Fetch::AllRows}, kAllSql),
    section::withText({"getGLOBAL_CACHE_TRANSFER_STATS_Y_COL", {}, Fetch::KeyedRow}, kColSql),
};
const section::StatementTexts kStatements{kShapes};

const section::ClassDescriptor kClass{"clsGlobalCacheTransferStats", section::Kind::RowSet, kBinds,
                                      clsGlobalCacheTransferStats::kRecord, kStatements.all()};

constexpr section::StatementNames S{kShapes};

} // namespace

clsGlobalCacheTransferStats::clsGlobalCacheTransferStats() : SectionData(kClass) {}

const section::ClassDescriptor& clsGlobalCacheTransferStats::descriptor() { return kClass; }

bool clsGlobalCacheTransferStats::getGLOBAL_CACHE_TRANSFER_STATS_Y_ALL(int pair)
{
    return fetch(kStatements(S("getGLOBAL_CACHE_TRANSFER_STATS_Y_ALL")), pair);
}
bool clsGlobalCacheTransferStats::getGLOBAL_CACHE_TRANSFER_STATS_Y_COL(int pair)
{
    return fetch(kStatements(S("getGLOBAL_CACHE_TRANSFER_STATS_Y_COL")), pair);
}
