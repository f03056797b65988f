#include "clsInstanceActivityStats.h"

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
    section::kEla,
    section::kTran,
};

// [1]: every statistic that grew (or stayed) and is positive at the end,
// but the four level statistics. [2]: the level statistics at both
// snapshots. The keyed forms name the statistic instead of ordering.
const std::string kMain1Columns = section::sqlLines(R"(select
b.name AS STATISTIC,
e.value - b.value AS TOTAL,
DECODE(:ela,0,' ',ROUND((e.value - b.value) / :ela,1)) AS PER_SECOND,
DECODE(:tran,0,' ',ROUND((e.value - b.value) / :tran,1)) AS PER_TRANS
)");

const std::string kMain2Columns = section::sqlLines(R"(select
b.name AS STATISTIC,
b.value AS START_VALUE,
e.value AS END_VALUE
)");

const std::string kPair = section::sqlLines(R"(from stats$sysstat b, stats$sysstat e
where b.snap_id = :B3
and e.snap_id = :B4
and b.dbid = :B1
and e.dbid = :B1
and b.instance_number = :B2
and e.instance_number = :B2
and b.name = e.name
)");

const std::string kMain1Rows = section::sqlLines(R"(and e.name not in ('logons current','opened cursors current','workarea memory allocated','session cursor cache count')
and e.value >= b.value
and e.value > 0
)");

const std::string kMain2Rows = section::sqlLines(R"(and e.name in ('logons current','opened cursors current','workarea memory allocated','session cursor cache count')
and (b.value > 0 or e.value > 0)
)");

const std::string kOrder = section::sqlLines(R"(order by STATISTIC
)");
const std::string kOneStatistic = section::sqlLines(R"(and b.name = :B5
)");

const std::string kMain1AllSql = section::sqlJoin({kMain1Columns, kPair, kMain1Rows, kOrder});
const std::string kMain1ColSql = section::sqlJoin({kMain1Columns, kPair, kMain1Rows, kOneStatistic});
const std::string kMain2AllSql = section::sqlJoin({kMain2Columns, kPair, kMain2Rows});
const std::string kMain2ColSql = section::sqlJoin({kMain2Columns, kPair, kMain2Rows, kOneStatistic});

// [3]: log switches of each redo thread the instance holds at both snapshots.
const std::string kMain3Sql = section::sqlLines(R"(select
'log switches (derived)' AS STATISTIC,
e.sequence# - b.sequence# AS TOTAL,
DECODE(:ela,0,' ',ROUND((e.sequence# - b.sequence#) / (:ela / 3600),2)) AS PER_HOUR
from stats$thread e, stats$thread b
where b.snap_id = :B3
and e.snap_id = :B4
and b.dbid = :B1
and e.dbid = :B1
and b.instance_number = :B2
and e.instance_number = :B2
and b.thread# = e.thread#
and b.thread_instance_number = e.thread_instance_number
and e.thread_instance_number = :B2
)");

constexpr auto kMain1 = section::fieldsOf(clsInstanceActivityStats::kColumns1);
constexpr auto kMain2 = section::fieldsOf(clsInstanceActivityStats::kColumns2);
constexpr auto kMain3 = section::fieldsOf(clsInstanceActivityStats::kColumns3);

constexpr Statement kShapes[] = {
    section::kGetELA,
    section::kGetTRAN,
    section::withText({"getMAIN1_ALL", {}, Fetch::AllRows, kMain1}, kMain1AllSql),
    section::withText({"getMAIN1_COL", {}, Fetch::KeyedRow, kMain1}, kMain1ColSql),
    section::withText({"getMAIN2_ALL", {}, Fetch::AllRows, kMain2}, kMain2AllSql),
    section::withText({"getMAIN2_COL", {}, Fetch::KeyedRow, kMain2}, kMain2ColSql),
    section::withText({"getMAIN3_ALL", {}, Fetch::AllRows, kMain3}, kMain3Sql),
    section::withText({"getMAIN3_COL", {}, Fetch::KeyedRow, kMain3}, kMain3Sql),
};
const section::StatementTexts kStatements{kShapes};

const section::ClassDescriptor kClass{"clsInstanceActivityStats", section::Kind::RowSet, kBinds,
                                      clsInstanceActivityStats::kRecord, kStatements.all()};

constexpr section::StatementNames S{kShapes};

} // namespace

clsInstanceActivityStats::clsInstanceActivityStats() : SectionData(kClass) {}

const section::ClassDescriptor& clsInstanceActivityStats::descriptor() { return kClass; }

bool clsInstanceActivityStats::getMAIN1_ALL(int pair) { return fetch(kStatements(S("getMAIN1_ALL")), pair); }
bool clsInstanceActivityStats::getMAIN1_COL(int pair) { return fetch(kStatements(S("getMAIN1_COL")), pair); }
bool clsInstanceActivityStats::getMAIN2_ALL(int pair) { return fetch(kStatements(S("getMAIN2_ALL")), pair); }
bool clsInstanceActivityStats::getMAIN2_COL(int pair) { return fetch(kStatements(S("getMAIN2_COL")), pair); }
bool clsInstanceActivityStats::getMAIN3_ALL(int pair) { return fetch(kStatements(S("getMAIN3_ALL")), pair); }
bool clsInstanceActivityStats::getMAIN3_COL(int pair) { return fetch(kStatements(S("getMAIN3_COL")), pair); }
