#include "clsDynamicRemasteringStats.h"

#include <string>

#include "sections/common/SqlText.h"

namespace {

using section::sqlJoin;
using section::sqlLines;

// Every figure is computed for a pair in which remastering happened; the end
// snapshot's row joined to it shows a blank where there is none. Each text is
// the figure's blank-or-value, the text before its value, the value, the text
// after.
const std::string kBeforeValue = sqlLines(R"(from
(
select * from stats$snapshot st
where st.DBID = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID = :B4
) a,
(
select
e.dbid,
e.instance_number,
e.snap_id,
)");

const std::string kAfterValue = sqlLines(R"(from stats$dynamic_remaster_stats b, stats$dynamic_remaster_stats e
where b.snap_id(+)       = :B3
and e.snap_id            = :B4
and e.dbid               = :B1
and b.dbid(+)            = e.dbid
and e.instance_number    = :B2
and b.instance_number(+) = e.instance_number
and e.remaster_ops - nvl(b.remaster_ops, 0) > 0
) b
where a.DBID = b.DBID(+)
and   a.INSTANCE_NUMBER = b.INSTANCE_NUMBER(+)
and   a.SNAP_ID = b.SNAP_ID(+)
)");

std::string figure(const section::Metric& m)
{
    const section::Cell& c = m.cells[0];
    return sqlJoin({"select DECODE(b.", c.field, ",null,' ',b.", c.field, ") AS ", c.field, " ", kBeforeValue,
                    section::selectList(m), kAfterValue});
}

const section::MetricStatements kStatements{clsDynamicRemasteringStats::kMetrics, figure};

const section::ClassDescriptor kClass{"clsDynamicRemasteringStats", section::Kind::SingleRow, section::kPairBinds,
                                      clsDynamicRemasteringStats::kRecord, kStatements.all()};

} // namespace

clsDynamicRemasteringStats::clsDynamicRemasteringStats() : SectionData(kClass) {}

const section::ClassDescriptor& clsDynamicRemasteringStats::descriptor() { return kClass; }
