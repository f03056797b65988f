#include "clsIOStatbyFunctiondetail.h"

#include <string>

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
};

const section::RowSetSql kSql = section::rowSetSql(
    section::sqlJoin({section::sqlLines(R"(select
func AS FUNC,
statspack.v1024(small_rr, 'B', 'B', 0, 1000) AS S_RR,
statspack.v1024(large_rr, 'B', 'B', 0, 1000) AS L_RR,
statspack.v1024(small_rm, 'M', 'M', 0, 1024) AS S_RM,
statspack.v1024(large_rm, 'M', 'M', 0, 1024) AS L_RM,
statspack.v1024(small_wr, 'B', 'B', 0, 1000) AS S_WR,
statspack.v1024(large_wr, 'B', 'B', 0, 1000) AS L_WR,
statspack.v1024(small_wm, 'M', 'M', 0, 1024) AS S_WM,
statspack.v1024(large_wm, 'M', 'M', 0, 1024) AS L_WM
from
(
select
n.function_name AS func,
e.small_read_reqs - b.small_read_reqs AS small_rr,
e.large_read_reqs - b.large_read_reqs AS large_rr,
e.small_read_megabytes - b.small_read_megabytes AS small_rm,
e.large_read_megabytes - b.large_read_megabytes AS large_rm,
e.small_write_reqs - b.small_write_reqs AS small_wr,
e.large_write_reqs - b.large_write_reqs AS large_wr,
e.small_write_megabytes - b.small_write_megabytes AS small_wm,
e.large_write_megabytes - b.large_write_megabytes AS large_wm
)"), iostatsql::kFunctionPair.view()}), "order by small_rm + small_wm + large_rm + large_wm desc", "Z.FUNC = :B5");

constexpr Statement kShapes[] = {
    section::withText({"getIO_STAT_BY_FUNCTION_DETAIL_ALL", {}, Fetch::AllRows}, kSql.all),
    section::withText({"getIO_STAT_BY_FUNCTION_DETAIL_COL", {}, Fetch::KeyedRow}, kSql.keyed),
};
const section::StatementTexts kStatements{kShapes};

const section::ClassDescriptor kClass{"clsIOStatbyFunctiondetail", section::Kind::RowSet, kBinds,
                                      clsIOStatbyFunctiondetail::kRecord, kStatements.all()};

constexpr section::StatementNames S{kShapes};

} // namespace

clsIOStatbyFunctiondetail::clsIOStatbyFunctiondetail() : SectionData(kClass) {}

const section::ClassDescriptor& clsIOStatbyFunctiondetail::descriptor() { return kClass; }

bool clsIOStatbyFunctiondetail::getIO_STAT_BY_FUNCTION_DETAIL_ALL(int pair)
{
    return fetch(kStatements(S("getIO_STAT_BY_FUNCTION_DETAIL_ALL")), pair);
}

bool clsIOStatbyFunctiondetail::getIO_STAT_BY_FUNCTION_DETAIL_COL(int pair)
{
    return fetch(kStatements(S("getIO_STAT_BY_FUNCTION_DETAIL_COL")), pair);
}
