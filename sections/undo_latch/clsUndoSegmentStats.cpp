#include "clsUndoSegmentStats.h"

#include "sections/common/SqlText.h"

namespace {

using section::Fetch;
using section::Statement;

constexpr section::SqlText kSql10{R"(select
endt   AS END_TIME,
undob  AS NUM_UNDO_BLOCKS,
txcnt  AS NUMBER_OF_TRANSACTIONS,
maxq   AS MAX_QRY_LEN_SEC,
maxc   AS MAX_TX_CONCY,
mintun AS TUN_RET_MINS,
snolno AS STO_OOS,
blkst  AS US_UR_UU_ES_ER_EU
from
(
select
to_char(ud.end_time,'YYYY-MM-DD HH24:MI') AS endt,
ud.undoblks AS undob,
ud.txncount AS txcnt,
ud.maxquerylen AS maxq,
ud.maxconcurrency AS maxc,
ROUND(ud.tuned_undoretention / 60) AS mintun,
ud.ssolderrcnt ||'/'|| ud.nospaceerrcnt AS snolno,
ud.unxpstealcnt ||'/'|| ud.unxpblkrelcnt ||'/'|| ud.unxpblkreucnt ||'/'|| ud.expstealcnt ||'/'|| ud.expblkrelcnt ||'/'|| ud.expblkreucnt AS blkst
from stats$snapshot stb,stats$snapshot ste,stats$undostat ud
where stb.dbid            = ud.dbid
and   ste.dbid            = ud.dbid
and   stb.instance_number = ud.instance_number
and   ste.instance_number = ud.instance_number
and   stb.snap_id         = :B3
and   ste.snap_id         = :B4
and   ud.dbid             = :B1
and   ud.instance_number  = :B2
and   ud.end_time         > stb.snap_time
and   ud.begin_time       < ste.snap_time
order by ud.begin_time desc
)
where rownum < :B5
)"};

constexpr section::SqlText kSql9{R"(select
endt   AS ENDT,
undob  AS UNDOB,
txcnt  AS TXCNT,
maxq   AS MAXQ,
maxc   AS MAXC,
snol   AS SNOL,
nosp   AS NOSP,
blkst  AS BLKST
from
(
select
to_char(end_time,'YYYY-MM-DD HH24:MI') AS endt,
undoblks AS undob,
txncount AS txcnt,
maxquerylen AS maxq,
maxconcurrency AS maxc,
ssolderrcnt AS snol,
nospaceerrcnt AS nosp,
unxpstealcnt ||'/'|| unxpblkrelcnt ||'/'|| unxpblkreucnt ||'/'|| expstealcnt ||'/'|| expblkrelcnt ||'/'|| expblkreucnt AS blkst
from stats$snapshot stb,stats$snapshot ste,stats$undostat ud
where stb.dbid            = ud.dbid
and   ste.dbid            = ud.dbid
and   stb.instance_number = ud.instance_number
and   ste.instance_number = ud.instance_number
and   stb.snap_id         = :B3
and   ste.snap_id         = :B4
and   ud.dbid             = :B1
and   ud.instance_number  = :B2
and   ud.end_time         > stb.snap_time
and   ud.begin_time       < ste.snap_time
order by begin_time desc
)
where rownum < :B5
)"};

constexpr auto kFields10 = section::fieldsOf(clsUndoSegmentStats::kColumns10);
constexpr auto kFields9 = section::fieldsOf(clsUndoSegmentStats::kColumns9);

constexpr section::BindParam kBinds[] = {
    {"B1", oradb::ORATYPE_NUMBER}, {"B2", oradb::ORATYPE_NUMBER}, {"B3", oradb::ORATYPE_NUMBER},
    {"B4", oradb::ORATYPE_NUMBER}, {"B5", oradb::ORATYPE_NUMBER},
};
static_assert(section::keysFollow<clsUndoSegmentStats::Keys>(kBinds));

constexpr Statement kStatements[] = {
    {"getUNDO_SEGMENT_STATS_ALL", kSql10.view(), Fetch::AllRows, kFields10, true, "10"},
    {"getUNDO_SEGMENT_STATS_ALL", kSql10.view(), Fetch::AllRows, kFields10, true, "11"},
    {"getUNDO_SEGMENT_STATS_ALL", kSql9.view(), Fetch::AllRows, kFields9, true, "9"},
};

constexpr section::ClassDescriptor kClass{"clsUndoSegmentStats", section::Kind::RowSet, kBinds,
                                          clsUndoSegmentStats::kRecord, kStatements};

// The getters run by name, resolved with every other when the catalogue is
// built (a name the class lacks stops the program there).
const section::NamedGetter kAllGetter{&clsUndoSegmentStats::descriptor, "getUNDO_SEGMENT_STATS_ALL"};

} // namespace

clsUndoSegmentStats::clsUndoSegmentStats() : SectionData(kClass) {}

const section::ClassDescriptor& clsUndoSegmentStats::descriptor() { return kClass; }

bool clsUndoSegmentStats::getUNDO_SEGMENT_STATS_ALL(int pair)
{
    return fetchForVersion(kAllGetter, pair, NoVariant::Skip);
}
