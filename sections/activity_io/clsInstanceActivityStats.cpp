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
constexpr section::SqlText kMain1Columns{R"(select
b.name AS STATISTIC,
e.value - b.value AS TOTAL,
DECODE(:ela,0,' ',ROUND((e.value - b.value) / :ela,1)) AS PER_SECOND,
DECODE(:tran,0,' ',ROUND((e.value - b.value) / :tran,1)) AS PER_TRANS
)"};

constexpr section::SqlText kMain2Columns{R"(select
b.name AS STATISTIC,
b.value AS START_VALUE,
e.value AS END_VALUE
)"};

constexpr section::SqlText kPair{R"(from stats$sysstat b, stats$sysstat e
where b.snap_id = :B3
and e.snap_id = :B4
and b.dbid = :B1
and e.dbid = :B1
and b.instance_number = :B2
and e.instance_number = :B2
and b.name = e.name
)"};

constexpr section::SqlText kMain1Rows{R"(and e.name not in ('logons current','opened cursors current','workarea memory allocated','session cursor cache count')
and e.value >= b.value
and e.value > 0
)"};

constexpr section::SqlText kMain2Rows{R"(and e.name in ('logons current','opened cursors current','workarea memory allocated','session cursor cache count')
and (b.value > 0 or e.value > 0)
)"};

constexpr section::SqlText kOrder{R"(order by STATISTIC
)"};
constexpr section::SqlText kOneStatistic{R"(and b.name = :B5
)"};

constexpr auto kMain1AllSql = section::concatSql(kMain1Columns, kPair, kMain1Rows, kOrder);
constexpr auto kMain1ColSql = section::concatSql(kMain1Columns, kPair, kMain1Rows, kOneStatistic);
constexpr auto kMain2AllSql = section::concatSql(kMain2Columns, kPair, kMain2Rows);
constexpr auto kMain2ColSql = section::concatSql(kMain2Columns, kPair, kMain2Rows, kOneStatistic);

// [3]: log switches of each redo thread the instance holds at both snapshots.
constexpr section::SqlText kMain3Sql{R"(select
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
)"};

constexpr std::string_view kMain1[] = {"STATISTIC", "TOTAL", "PER_SECOND", "PER_TRANS"};
constexpr std::string_view kMain2[] = {"STATISTIC", "START_VALUE", "END_VALUE"};
constexpr std::string_view kMain3[] = {"STATISTIC", "TOTAL", "PER_HOUR"};

constexpr Statement kStatements[] = {
    section::kGetELA,
    section::kGetTRAN,
    {"getMAIN1_ALL", kMain1AllSql.view(), Fetch::AllRows, kMain1},
    {"getMAIN1_COL", kMain1ColSql.view(), Fetch::KeyedRow, kMain1},
    {"getMAIN2_ALL", kMain2AllSql.view(), Fetch::AllRows, kMain2},
    {"getMAIN2_COL", kMain2ColSql.view(), Fetch::KeyedRow, kMain2},
    {"getMAIN3_ALL", kMain3Sql.view(), Fetch::AllRows, kMain3},
    {"getMAIN3_COL", kMain3Sql.view(), Fetch::KeyedRow, kMain3},
};

constexpr section::ClassDescriptor kClass{"clsInstanceActivityStats", section::Kind::RowSet, kBinds,
                                          clsInstanceActivityStats::kRecord, kStatements};

constexpr section::StatementNames S{kStatements};

} // namespace

clsInstanceActivityStats::clsInstanceActivityStats() : SectionData(kClass) {}

const section::ClassDescriptor& clsInstanceActivityStats::descriptor() { return kClass; }

bool clsInstanceActivityStats::getMAIN1_ALL(int pair) { return fetch(S("getMAIN1_ALL"), pair); }
bool clsInstanceActivityStats::getMAIN1_COL(int pair) { return fetch(S("getMAIN1_COL"), pair); }
bool clsInstanceActivityStats::getMAIN2_ALL(int pair) { return fetch(S("getMAIN2_ALL"), pair); }
bool clsInstanceActivityStats::getMAIN2_COL(int pair) { return fetch(S("getMAIN2_COL"), pair); }
bool clsInstanceActivityStats::getMAIN3_ALL(int pair) { return fetch(S("getMAIN3_ALL"), pair); }
bool clsInstanceActivityStats::getMAIN3_COL(int pair) { return fetch(S("getMAIN3_COL"), pair); }
