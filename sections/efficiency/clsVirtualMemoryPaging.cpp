#include "clsVirtualMemoryPaging.h"

#include <string>

#include "sections/common/SqlText.h"

namespace {

using section::Fetch;
using section::Statement;

// The counter's growth in kilobytes over the elapsed seconds; an end snapshot
// that is not later than the begin snapshot gives no row. One statement per
// counter of stats$osstat, assembled when the program starts.
std::string paging(std::string_view alias, std::string_view counter)
{
    using section::sqlLines;
    const std::string name = section::sqlJoin({"and   na.STAT_NAME = '", counter, "' "});
    return section::sqlJoin({"select ROUND((b.VALUE -a.VALUE) / 1024 / c.ELA,1) AS ", alias, " ",
                             sqlLines(R"(from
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
)")});
}

const std::string kOutSql = paging("KE_PAGED_OUT_PER_SEC", "VM_OUT_BYTES");
const std::string kInSql = paging("KE_PAGED_IN_PER_SEC", "VM_IN_BYTES");

constexpr std::string_view kOut[] = {"KE_PAGED_OUT_PER_SEC"};
constexpr std::string_view kIn[] = {"KE_PAGED_IN_PER_SEC"};

constexpr Statement kShapes[] = {
    {"getKE_PAGED_OUT_PER_SEC", {}, Fetch::MetricChecked, kOut},
    {"getKE_PAGED_IN_PER_SEC", {}, Fetch::MetricChecked, kIn},
};
const std::string kTexts[] = {kOutSql, kInSql};
const section::StatementTexts kStatements{kShapes, kTexts};

const section::ClassDescriptor kClass{"clsVirtualMemoryPaging", section::Kind::SingleRow, section::kPairBinds,
                                      clsVirtualMemoryPaging::kRecord, kStatements.all()};

constexpr std::string_view kAll[] = {"getKE_PAGED_OUT_PER_SEC", "getKE_PAGED_IN_PER_SEC"};

constexpr section::StatementNames S{kShapes};

} // namespace

clsVirtualMemoryPaging::clsVirtualMemoryPaging() : SectionData(kClass) {}

const section::ClassDescriptor& clsVirtualMemoryPaging::descriptor() { return kClass; }

bool clsVirtualMemoryPaging::getALL(int pair) { return fetchInOrder(kAll, pair); }
bool clsVirtualMemoryPaging::getKE_PAGED_OUT_PER_SEC(int pair) { return fetch(kStatements(S("getKE_PAGED_OUT_PER_SEC")), pair); }
bool clsVirtualMemoryPaging::getKE_PAGED_IN_PER_SEC(int pair) { return fetch(kStatements(S("getKE_PAGED_IN_PER_SEC")), pair); }
