#include "clsVirtualMemoryPaging.h"

#include <string>

#include "sections/common/SqlText.h"

namespace {

// The row's counter at the begin (a) and the end snapshot (b), and the
// elapsed seconds (c).
std::string paging(const section::Metric& m)
{
    using section::sqlLines;
    const std::string name = section::sqlJoin({"and   na.STAT_NAME = '", m.source.as<section::Statistic>().name, "' "});
    return section::selectFrom(m, section::sqlJoin({sqlLines(R"(from
(
select os.VALUE
from stats$osstat os, stats$osstatname na
where os.OSSTAT_ID = na.OSSTAT_ID
)"), name, sqlLines(R"(and   os.SNAP_ID = :B3
and   os.DBID = :B1
and   os.INSTANCE_NUMBER = :B2
) a,
(
select os.VALUE
from stats$osstat os, stats$osstatname na
where os.OSSTAT_ID = na.OSSTAT_ID
)"), name, sqlLines(R"(and   os.SNAP_ID = :B4
and   os.DBID = :B1
and   os.INSTANCE_NUMBER = :B2
) b,
(
select ROUND(((e.snap_time - b.snap_time) * 1440 * 60), 0) AS ELA
from stats$snapshot b, stats$snapshot e
where b.SNAP_ID = :B3
and   e.SNAP_ID = :B4
and   b.DBID = :B1
and   e.DBID = :B1
and   b.INSTANCE_NUMBER = :B2
and   e.INSTANCE_NUMBER = :B2
and   b.snap_time < e.snap_time
) c
)")}));
}

const section::MetricStatements kStatements{clsVirtualMemoryPaging::kMetrics, paging};

const section::ClassDescriptor kClass{"clsVirtualMemoryPaging", section::Kind::SingleRow, section::kPairBinds,
                                      clsVirtualMemoryPaging::kRecord, kStatements.all()};

} // namespace

clsVirtualMemoryPaging::clsVirtualMemoryPaging() : SectionData(kClass) {}

const section::ClassDescriptor& clsVirtualMemoryPaging::descriptor() { return kClass; }
