#include "clsUndoSegmentSummary.h"

#include <string>

#include "sections/common/SqlText.h"

namespace {

using section::Fetch;
using section::Statement;

// A period counts when it ends after the begin snapshot and begins before the
// end snapshot (both strict); its figures are not prorated. Both versions
// read the same source under the same conditions.
const std::string kOverlapping = section::sqlLines(R"(from stats$snapshot stb,stats$snapshot ste,stats$undostat ud
where stb.DBID = ud.DBID
and   ste.DBID = ud.DBID
and   stb.INSTANCE_NUMBER = ud.INSTANCE_NUMBER
and   ste.INSTANCE_NUMBER = ud.INSTANCE_NUMBER
and   stb.SNAP_ID         = :B3
and   ste.SNAP_ID         = :B4
and   ud.dbid             = :B1
and   ud.instance_number  = :B2
and   ud.end_time         > stb.SNAP_TIME
and   ud.begin_time       < ste.SNAP_TIME
group by ud.undotsn
)");

const std::string kSelect10 = section::sqlLines(R"(select
ud.undotsn AS UNDO_TS,
ROUND(sum(ud.undoblks) / 1000,1) AS NUM_UNDO_BLOCKS_K,
sum(ud.txncount) AS NUMBER_OF_TRANSACTIONS,
max(ud.maxquerylen) AS MAX_QRY_LEN_SEC,
max(ud.maxconcurrency) AS MAX_TX_CONCY,
round(min(ud.tuned_undoretention) / 60,1) || '/' || round(max(ud.tuned_undoretention) / 60,1) AS MIN_MAX_TR_MINS,
sum(ud.ssolderrcnt)   || '/' || sum(ud.nospaceerrcnt) AS STO_OOS,
sum(ud.unxpstealcnt)  || '/' || sum(ud.unxpblkrelcnt) || '/' || sum(ud.unxpblkreucnt) || '/' || sum(ud.expstealcnt)   || '/' || sum(ud.expblkrelcnt)  || '/' || sum(ud.expblkreucnt) AS US_UR_UU_ES_ER_EU
)");

const std::string kSelect9 = section::sqlLines(R"(select
ud.undotsn             AS UNDOTSN,
sum(ud.undoblks)       AS UNDOOB,
sum(ud.txncount)       AS TXCNT,
max(ud.maxquerylen)    AS MAXQ,
max(ud.maxconcurrency) AS MAXC,
sum(ud.ssolderrcnt)    AS SNOL,
sum(ud.nospaceerrcnt)  AS NOSP,
sum(ud.unxpstealcnt)  ||'/'|| sum(ud.unxpblkrelcnt) ||'/'|| sum(ud.unxpblkreucnt) ||'/'|| sum(ud.expstealcnt)   ||'/'|| sum(ud.expblkrelcnt)  ||'/'|| sum(ud.expblkreucnt)   AS BLKST
)");

constexpr auto kFields10 = section::fieldsOf(clsUndoSegmentSummary::kColumns10);
constexpr auto kFields9 = section::fieldsOf(clsUndoSegmentSummary::kColumns9);

// Every tablespace of the interval, and the one tablespace a series follows.
const section::RowSetSql kSql10 = section::rowSetSql(kSelect10 + kOverlapping, "", "Z.UNDO_TS = :B5");
const section::RowSetSql kSql9 = section::rowSetSql(kSelect9 + kOverlapping, "", "Z.UNDOTSN = :B5");

constexpr section::BindParam kBinds[] = {
    {"B1", oradb::ORATYPE_NUMBER}, {"B2", oradb::ORATYPE_NUMBER}, {"B3", oradb::ORATYPE_NUMBER},
    {"B4", oradb::ORATYPE_NUMBER}, {"B5", oradb::ORATYPE_NUMBER},
};

constexpr Statement kShapes[] = {
    section::withText({"getUNDO_SEGMENT_SUMMARY_ALL", {}, Fetch::AllRows, kFields10, true, "10"}, kSql10.all),
    section::withText({"getUNDO_SEGMENT_SUMMARY_ALL", {}, Fetch::AllRows, kFields10, true, "11"}, kSql10.all),
    section::withText({"getUNDO_SEGMENT_SUMMARY_ALL", {}, Fetch::AllRows, kFields9, true, "9"}, kSql9.all),
    section::withText({"getUNDO_SEGMENT_SUMMARY_COL", {}, Fetch::KeyedRow, kFields10, true, "10"}, kSql10.keyed),
    section::withText({"getUNDO_SEGMENT_SUMMARY_COL", {}, Fetch::KeyedRow, kFields10, true, "11"}, kSql10.keyed),
    section::withText({"getUNDO_SEGMENT_SUMMARY_COL", {}, Fetch::KeyedRow, kFields9, true, "9"}, kSql9.keyed),
};
const section::StatementTexts kStatements{kShapes};

const section::ClassDescriptor kClass{"clsUndoSegmentSummary", section::Kind::RowSet, kBinds,
                                      clsUndoSegmentSummary::kRecord, kStatements.all()};

// The getters run by name, resolved with every other when the catalogue is
// built (a name the class lacks stops the program there).
const section::NamedGetter kAllGetter{&clsUndoSegmentSummary::descriptor, "getUNDO_SEGMENT_SUMMARY_ALL"};
const section::NamedGetter kColGetter{&clsUndoSegmentSummary::descriptor, "getUNDO_SEGMENT_SUMMARY_COL"};

} // namespace

clsUndoSegmentSummary::clsUndoSegmentSummary() : SectionData(kClass) {}

const section::ClassDescriptor& clsUndoSegmentSummary::descriptor() { return kClass; }

bool clsUndoSegmentSummary::getUNDO_SEGMENT_SUMMARY_ALL(int pair)
{
    return fetchForVersion(kAllGetter, pair, NoVariant::Skip);
}
bool clsUndoSegmentSummary::getUNDO_SEGMENT_SUMMARY_COL(int pair)
{
    return fetchForVersion(kColGetter, pair, NoVariant::Skip);
}
