#include "clsSGAbreakdowndifference.h"

#include "session/clsSnapId.h"
#include "sections/common/SqlText.h"

namespace {

using section::Fetch;
using section::Statement;

// Ordered by size, largest first, before ROWNUM counts the rows that pass;
// a component whose begin size is 0 has no percentage (a blank).
constexpr std::string_view kBreakdown = R"(select
NVL(A.POOL,' ') AS POOL,
NAME AS NAME,
DECODE(BEGIN_MB,null,' ',BEGIN_MB) AS BEGIN_MB,
DECODE(END_MB,null,' ',END_MB) AS END_MB,
PER_DIFF AS PER_DIFF
from
(
    select
    *
    from
    (
        select
        nvl(e.pool, b.pool) AS POOL,
        nvl(e.name, b.name) AS NAME,
        ROUND(b.bytes / 1024 / 1024,1) AS BEGIN_MB,
        ROUND(e.bytes / 1024 / 1024,1) AS END_MB,
        DECODE(b.bytes,0,' ',ROUND(100 * (nvl(e.bytes,0) - nvl(b.bytes,0)) / nvl(b.bytes,1),2)) AS PER_DIFF
        from
        (
            select
            *
            from stats$sgastat
            where snap_id       = :B3
            and dbid            = :B1
            and instance_number = :B2
        ) b
        full outer join
        (
            select
            *
            from stats$sgastat
            where snap_id       = :B4
            and dbid            = :B1
            and instance_number = :B2
        ) e
        on b.name             = e.name
        and nvl(b.pool, 'a')  = nvl(e.pool, 'a')
        order by nvl(e.bytes, b.bytes) desc
    )
    where pool is null
    or name    = 'free memory'
    or rownum <= 35
    order by POOL, NAME
) A
)";

const std::string kBreakdownAll = section::sqlLines(kBreakdown);
const std::string kBreakdownKeyed = section::keyedLines(kBreakdown, 4, 0, ") Z where Z.POOL = :B5 and Z.NAME = :B6");

constexpr Statement kShapes[] = {
    section::withText({"getSGA_BREAKDOWN_DIFFERENCE_ALL", {}, Fetch::AllRows}, kBreakdownAll),
    section::withText({"getSGA_BREAKDOWN_DIFFERENCE_COL", {}, Fetch::KeyedRow}, kBreakdownKeyed),
};
const section::StatementTexts kStatements{kShapes};

constexpr section::BindParam kBinds[] = {
    {"B1", oradb::ORATYPE_NUMBER}, {"B2", oradb::ORATYPE_NUMBER},   {"B3", oradb::ORATYPE_NUMBER},
    {"B4", oradb::ORATYPE_NUMBER}, {"B5", oradb::ORATYPE_VARCHAR2}, {"B6", oradb::ORATYPE_VARCHAR2},
};
static_assert(section::keysFollow<clsSGAbreakdowndifference::Keys>(kBinds));

const section::ClassDescriptor kClass{"clsSGAbreakdowndifference", section::Kind::RowSet, kBinds,
                                      clsSGAbreakdowndifference::kRecord, kStatements.all()};

constexpr section::StatementNames S{kShapes};

} // namespace

clsSGAbreakdowndifference::clsSGAbreakdowndifference() : SectionData(kClass) {}

const section::ClassDescriptor& clsSGAbreakdowndifference::descriptor() { return kClass; }

bool clsSGAbreakdowndifference::bindPair(int pair, const std::vector<std::string>& keys)
{
    using section::keyValue;
    const clsSnapId& s = snapId();
    return setBAIND_VALUE(s.START_DBID(pair), s.START_INSTANCE_NUMBER(pair), s.START_SNAP_ID(pair),
                          s.END_SNAP_ID(pair), keyValue<&Keys::pool>(keys), keyValue<&Keys::name>(keys));
}

bool clsSGAbreakdowndifference::getSGA_BREAKDOWN_DIFFERENCE_ALL(int pair)
{
    return fetch(kStatements(S("getSGA_BREAKDOWN_DIFFERENCE_ALL")), pair);
}
bool clsSGAbreakdowndifference::getSGA_BREAKDOWN_DIFFERENCE_COL(int pair)
{
    return fetch(kStatements(S("getSGA_BREAKDOWN_DIFFERENCE_COL")), pair);
}
