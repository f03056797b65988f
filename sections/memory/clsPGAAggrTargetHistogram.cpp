#include "clsPGAAggrTargetHistogram.h"

#include "sections/common/SqlText.h"

namespace {

using section::Fetch;
using section::Statement;

// A bound is written in the largest unit it reaches, rounded, and padded to
// twelve characters; the one-bucket text pads its keys the same way.
// The keyed text wraps the ordered select as it stands.
const section::RowSetSql kSql = section::rowSetSql(section::sqlLines(R"(select
case when e.low_optimal_size >= 1024 * 1024 * 1024 * 1024
then lpad(round(e.low_optimal_size / 1024 / 1024 / 1024 / 1024) || 'T',12)
when e.low_optimal_size >= 1024 * 1024 * 1024
then lpad(round(e.low_optimal_size / 1024 / 1024 / 1024) || 'G' ,12)
when e.low_optimal_size >= 1024 * 1024
then lpad(round(e.low_optimal_size / 1024 / 1024) || 'M',12)
when e.low_optimal_size >= 1024
then lpad(round(e.low_optimal_size / 1024) || 'K',12)
else lpad(e.low_optimal_size || 'B',12)
end AS LOW_OPTIMAL,
case when e.high_optimal_size >= 1024 * 1024 * 1024 * 1024
then lpad(round(e.high_optimal_size / 1024 / 1024 / 1024 / 1024) || 'T',12)
when e.high_optimal_size >= 1024 * 1024 * 1024
then lpad(round(e.high_optimal_size / 1024 / 1024 / 1024) || 'G',12)
when e.high_optimal_size >= 1024 * 1024
then lpad(round(e.high_optimal_size / 1024 / 1024) || 'M',12)
when e.high_optimal_size >= 1024
then lpad(round(e.high_optimal_size / 1024) || 'K',12)
else lpad(e.high_optimal_size || 'B',12)
end AS HIGH_OPTIMAL,
e.total_executions - nvl(b.total_executions,0) AS TOTAL_EXECS,
e.optimal_executions - nvl(b.optimal_executions,0) AS OPTIMAL_EXECS,
e.onepass_executions - nvl(b.onepass_executions,0) AS ONE_PASS_EXECS,
e.multipasses_executions - nvl(b.multipasses_executions,0) AS MULTI_PASS_EXECS
from stats$sql_workarea_histogram e, stats$sql_workarea_histogram b
where e.snap_id = :B4
and e.dbid = :B1
and e.instance_number = :B2
and b.snap_id(+) = :B3
and b.dbid(+) = e.dbid
and b.instance_number(+) = e.instance_number
and b.low_optimal_size(+) = e.low_optimal_size
and b.high_optimal_size(+) = e.high_optimal_size
and e.total_executions - nvl(b.total_executions,0) > 0
order by e.low_optimal_size
)"), "", "Z.LOW_OPTIMAL = lpad(:B5 ,12) and Z.HIGH_OPTIMAL = lpad(:B6 ,12)");

constexpr section::BindParam kBinds[] = {
    {"B1", oradb::ORATYPE_NUMBER}, {"B2", oradb::ORATYPE_NUMBER},   {"B3", oradb::ORATYPE_NUMBER},
    {"B4", oradb::ORATYPE_NUMBER}, {"B5", oradb::ORATYPE_VARCHAR2}, {"B6", oradb::ORATYPE_VARCHAR2},
};

constexpr Statement kShapes[] = {
    section::withText({"getPGA_AGGR_TARGET_HISTOGRAM_ALL", {}, Fetch::AllRows}, kSql.all),
    section::withText({"getPGA_AGGR_TARGET_HISTOGRAM_COL", {}, Fetch::KeyedRow}, kSql.keyed),
};
const section::StatementTexts kStatements{kShapes};

const section::ClassDescriptor kClass{"clsPGAAggrTargetHistogram", section::Kind::RowSet, kBinds,
                                      clsPGAAggrTargetHistogram::kRecord, kStatements.all()};

constexpr section::StatementNames S{kShapes};

} // namespace

clsPGAAggrTargetHistogram::clsPGAAggrTargetHistogram() : SectionData(kClass) {}

const section::ClassDescriptor& clsPGAAggrTargetHistogram::descriptor() { return kClass; }

bool clsPGAAggrTargetHistogram::getPGA_AGGR_TARGET_HISTOGRAM_ALL(int pair)
{
    return fetch(kStatements(S("getPGA_AGGR_TARGET_HISTOGRAM_ALL")), pair);
}

bool clsPGAAggrTargetHistogram::getPGA_AGGR_TARGET_HISTOGRAM_COL(int pair)
{
    return fetch(kStatements(S("getPGA_AGGR_TARGET_HISTOGRAM_COL")), pair);
}
