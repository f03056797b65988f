#include "clsSQLMemoryStatistics.h"

#include <string>

#include "sections/common/SqlText.h"

namespace {

// Every row's cells over the same pair of rows, the begin (b) and end (e)
// row of stats$sql_statistics.
const std::string kPair = section::sqlLines(R"(from
(
    select
    nvl(b.total_cursors, 0) AS b_total_cursors,
    nvl(e.total_cursors, 0) AS e_total_cursors,
    nvl(b.total_sql, 0) AS b_total_sql,
    nvl(e.total_sql, 0) AS e_total_sql,
    nvl(b.total_sql_mem, 0) AS b_total_sql_mem,
    nvl(e.total_sql_mem, 0) AS e_total_sql_mem
    from stats$sql_statistics b, stats$sql_statistics e
    where b.snap_id         = :B3
    and   e.snap_id         = :B4
    and   b.instance_number = :B2
    and   e.instance_number = :B2
    and   b.dbid            = :B1
    and   e.dbid            = :B1
)
)");

const section::MetricStatements kStatements{clsSQLMemoryStatistics::kMetrics,
                                            [](const section::Metric& m) { return section::selectFrom(m, kPair); }};

const section::ClassDescriptor kClass{"clsSQLMemoryStatistics", section::Kind::SingleRow, section::kPairBinds,
                                      clsSQLMemoryStatistics::kRecord, kStatements.all()};

} // namespace

clsSQLMemoryStatistics::clsSQLMemoryStatistics() : SectionData(kClass) {}

const section::ClassDescriptor& clsSQLMemoryStatistics::descriptor() { return kClass; }
