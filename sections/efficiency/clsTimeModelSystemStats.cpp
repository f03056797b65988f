#include "clsTimeModelSystemStats.h"

#include <string>

#include "sections/common/SqlText.h"

namespace {

using section::BindParam;
using section::Fetch;
using section::Statement;

// The growth of each statistic from :B3 to :B4 (microseconds), with the DB
// time growth beside it; the keyed text adds the statistic's name. A DB time that did not grow leaves the share blank
// rather than failing the statement on ordinary data. The texts are assembled
// when the program starts.

// One snapshot's time-model rows, cut where the snapshot's bind stands.
constexpr std::string_view kSnapshotBefore = R"(select
st.DBID,
st.INSTANCE_NUMBER,
st.SNAP_TIME,
st.SNAP_ID,
tms.STAT_NAME,
stm.VALUE,
decode(tms.STAT_NAME,'DB time',1,'background cpu time',2,'background elapsed time',2,0) AS ORDER_COL
from stats$snapshot st, stats$sys_time_model stm, stats$time_model_statname tms
where st.DBID = stm.DBID
and   st.INSTANCE_NUMBER = stm.INSTANCE_NUMBER
and   st.SNAP_ID = stm.SNAP_ID
and   stm.STAT_ID = tms.STAT_ID
and   st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = )";
const std::string kSnapshot = section::sqlLinesAt(kSnapshotBefore, section::kBeginSnapshot, "\n");
const std::string kSnapshotAtEnd = section::sqlLinesAt(kSnapshotBefore, section::kEndSnapshot, "\n");
constexpr std::string_view kDbTimeOnly = "and   tms.STAT_NAME = 'DB time' ";
constexpr std::string_view kNext = ") A, ( ";

const std::string kHead = section::sqlJoin({section::sqlLines(R"(select
DBID,
INSTANCE_NUMBER,
START_TIME,
START_ID,
END_TIME,
END_ID,
STATISTIC,
ROUND(TIME_VALUE,1) AS TIME_VALUE,
DECODE(PER_DBTIME_VALUE,null,' ',ROUND(PER_DBTIME_VALUE,1)) AS PER_DBTIME_VALUE
from
(
select
AA.DBID,
AA.INSTANCE_NUMBER,
AA.START_TIME,
AA.START_ID,
AA.END_TIME,
AA.END_ID,
AA.STATISTIC,
AA.TIMES / 1000000 AS TIME_VALUE,
decode(AA.ORDER_COL, 0, decode(BB.VALUE, 0, to_number(null), 100 * AA.TIMES / BB.VALUE), to_number(null)) AS PER_DBTIME_VALUE
from
(
select
A.DBID,
A.INSTANCE_NUMBER,
A.SNAP_TIME AS START_TIME,
A.SNAP_ID AS START_ID,
B.SNAP_TIME AS END_TIME,
B.SNAP_ID AS END_ID,
A.STAT_NAME AS STATISTIC,
B.VALUE - A.VALUE AS TIMES,
A.ORDER_COL
from
(
)"),
                                           kSnapshot, kNext, kSnapshotAtEnd, section::sqlLines(R"() B
where A.DBID = B.DBID
and   A.INSTANCE_NUMBER = B.INSTANCE_NUMBER
and   A.STAT_NAME = B.STAT_NAME
) AA,
(
select
A.DBID,
A.INSTANCE_NUMBER,
A.SNAP_ID,
B.VALUE - A.VALUE AS VALUE
from
(
)"),
                                           kSnapshot, kDbTimeOnly, kNext, kSnapshotAtEnd, kDbTimeOnly,
                                           section::sqlLines(R"() B
where A.DBID = B.DBID
and   A.INSTANCE_NUMBER = B.INSTANCE_NUMBER
) BB
where AA.DBID = BB.DBID
and   AA.INSTANCE_NUMBER = BB.INSTANCE_NUMBER
and   AA.START_ID = BB.SNAP_ID
and   AA.TIMES > 0
)")});
constexpr std::string_view kKey = "and   AA.STATISTIC = :B5 ";
constexpr std::string_view kTail =
    "order by AA.DBID,AA.INSTANCE_NUMBER,AA.START_ID,AA.ORDER_COL, decode(PER_DBTIME_VALUE, null, TIME_VALUE, PER_DBTIME_VALUE) desc ) ";
const std::string kAllSql = section::sqlJoin({kHead, kTail});
const std::string kKeyedSql = section::sqlJoin({kHead, kKey, kTail});

constexpr BindParam kBinds[] = {
    {"B1", oradb::ORATYPE_NUMBER}, {"B2", oradb::ORATYPE_NUMBER}, {"B3", oradb::ORATYPE_NUMBER},
    {"B4", oradb::ORATYPE_NUMBER}, {"B5", oradb::ORATYPE_VARCHAR2},
};

constexpr Statement kShapes[] = {
    section::withText({"getTIME_MODEL_SYSTEM_STATS_ALL", {}, Fetch::AllRows}, kAllSql),
    section::withText({"getTIME_MODEL_SYSTEM_STATS_COL", {}, Fetch::KeyedRow}, kKeyedSql),
};
const section::StatementTexts kStatements{kShapes};

const section::ClassDescriptor kClass{"clsTimeModelSystemStats", section::Kind::RowSet, kBinds,
                                      clsTimeModelSystemStats::kRecord, kStatements.all()};

constexpr section::StatementNames S{kShapes};

} // namespace

clsTimeModelSystemStats::clsTimeModelSystemStats() : SectionData(kClass) {}

const section::ClassDescriptor& clsTimeModelSystemStats::descriptor() { return kClass; }

bool clsTimeModelSystemStats::getTIME_MODEL_SYSTEM_STATS_ALL(int pair)
{
    return fetch(kStatements(S("getTIME_MODEL_SYSTEM_STATS_ALL")), pair);
}
bool clsTimeModelSystemStats::getTIME_MODEL_SYSTEM_STATS_COL(int pair)
{
    return fetch(kStatements(S("getTIME_MODEL_SYSTEM_STATS_COL")), pair);
}
