#include "clsIOStatbyFunctionsummary.h"

#include <string>

#include "sections/common/ComputedBinds.h"
#include "IOStatFunctionSql.h"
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
};

// The rates are null for a pair of no elapsed time (statspack.v1024 shows a
// blank for null). Only functions whose read requests grew are listed, so
// the average wait time always has requests to divide by.
const section::RowSetSql kSql = section::rowSetSql(
    section::sqlJoin({section::sqlLines(R"(select
func AS FUNC,
statspack.v1024(read_mb, 'M', 'M', 0, 1024) AS DATA_READ,
statspack.v1024(read_reqs_ps, 'B', 'B', 1, 1000) AS RRPS,
statspack.v1024(read_mb_ps, 'M', 'M', 1, 1024) AS MBRPS,
statspack.v1024(write_mb, 'M', 'M', 0, 1024) AS DATA_WRIT,
statspack.v1024(write_reqs_ps, 'B', 'B', 1, 1000) AS WRPS,
statspack.v1024(write_mb_ps, 'M', 'M', 1, 1024) AS MBWPS,
statspack.v1024(waits, 'B', 'B', 0, 1000) AS WAITS,
ROUND(avg_wait_time, 1) AS ATPW
from
(
select
n.function_name AS func,
(e.small_read_megabytes - b.small_read_megabytes) + (e.large_read_megabytes - b.large_read_megabytes) AS read_mb,
DECODE(:ela, 0, null, ((e.small_read_reqs - b.small_read_reqs) + (e.large_read_reqs - b.large_read_reqs)) / :ela) AS read_reqs_ps,
DECODE(:ela, 0, null, ((e.small_read_megabytes - b.small_read_megabytes) + (e.large_read_megabytes - b.large_read_megabytes)) / :ela) AS read_mb_ps,
(e.small_write_megabytes - b.small_write_megabytes) + (e.large_write_megabytes - b.large_write_megabytes) AS write_mb,
DECODE(:ela, 0, null, ((e.small_write_reqs - b.small_write_reqs) + (e.large_write_reqs - b.large_write_reqs)) / :ela) AS write_reqs_ps,
DECODE(:ela, 0, null, ((e.small_write_megabytes - b.small_write_megabytes) + (e.large_write_megabytes - b.large_write_megabytes)) / :ela) AS write_mb_ps,
e.number_of_waits - b.number_of_waits AS waits,
(e.wait_time - b.wait_time) / ((e.small_read_reqs - b.small_read_reqs) + (e.large_read_reqs - b.large_read_reqs) + (e.small_write_reqs - b.small_write_reqs) + (e.large_write_reqs - b.large_write_reqs)) / 1000 AS avg_wait_time
)"), iostatsql::kFunctionPair.view()}), "order by read_mb + write_mb desc", "Z.FUNC = :B5");

constexpr Statement kShapes[] = {
    section::kGetELA,
    section::withText({"getIO_STAT_BY_FUNCTION_SUMMARY_ALL", {}, Fetch::AllRows}, kSql.all),
    section::withText({"getIO_STAT_BY_FUNCTION_SUMMARY_COL", {}, Fetch::KeyedRow}, kSql.keyed),
};
const section::StatementTexts kStatements{kShapes};

const section::ClassDescriptor kClass{"clsIOStatbyFunctionsummary", section::Kind::RowSet, kBinds,
                                      clsIOStatbyFunctionsummary::kRecord, kStatements.all()};

constexpr section::StatementNames S{kShapes};

} // namespace

clsIOStatbyFunctionsummary::clsIOStatbyFunctionsummary() : SectionData(kClass) {}

const section::ClassDescriptor& clsIOStatbyFunctionsummary::descriptor() { return kClass; }

bool clsIOStatbyFunctionsummary::getIO_STAT_BY_FUNCTION_SUMMARY_ALL(int pair)
{
    return fetch(kStatements(S("getIO_STAT_BY_FUNCTION_SUMMARY_ALL")), pair);
}

bool clsIOStatbyFunctionsummary::getIO_STAT_BY_FUNCTION_SUMMARY_COL(int pair)
{
    return fetch(kStatements(S("getIO_STAT_BY_FUNCTION_SUMMARY_COL")), pair);
}
