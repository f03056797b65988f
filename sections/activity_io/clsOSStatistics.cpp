#include "clsOSStatistics.h"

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

// STYP orders the names by kind: the sum of the numbers of the name parts a
// name contains (0 for none, listed first). Form B sums two more parts. The
// keyed form of each names the statistic instead of ordering.
constexpr section::SqlText kHead{R"(select
Z.STATISTIC AS STATISTIC,
ROUND(Z.TOTAL) AS TOTAL
from
(
select
osn.stat_name AS STATISTIC,
)"};

constexpr section::SqlText kTotalA{R"(decode(osn.osstat_id,0,e.value,15,e.value,16,e.value,17,e.value,1008,e.value,e.value - b.value) AS TOTAL,
)"};
constexpr section::SqlText kTotalB{R"(decode( osn.cumulative, 'NO', e.value, e.value - b.value) AS TOTAL,
)"};

constexpr section::SqlText kKindParts{R"(to_number(decode(sign(instrb(osn.stat_name,'TIME')),1,1,0))
+ to_number(decode(sign(instrb(osn.stat_name,'LOAD')),1,2,0))
+ to_number(decode(sign(instrb(osn.stat_name,'CPU_WAIT')),1,3,0))
+ to_number(decode(sign(instrb(osn.stat_name,'VM_')),1,4,0))
+ to_number(decode(sign(instrb(osn.stat_name,'PHYSICAL_MEMORY')),1,5,0))
)"};
constexpr section::SqlText kKindA{R"(+ to_number(decode(sign(instrb(osn.stat_name,'NUM_CPU')),1,6,0)) AS STYP
)"};
constexpr section::SqlText kKindB{R"(+ to_number(decode(sign(instrb(osn.stat_name,'NUM_CPU')),1,6,0))
+ to_number(decode(sign(instrb(osn.stat_name,'TCP')),1,7,0))
+ to_number(decode(sign(instrb(osn.stat_name,'GLOBAL')),1,7,0)) AS STYP
)"};

constexpr section::SqlText kPair{R"(from stats$osstat b, stats$osstat e, stats$osstatname osn
where b.snap_id = :B3
and e.snap_id = :B4
and b.dbid = :B1
and e.dbid = :B1
and b.instance_number = :B2
and e.instance_number = :B2
and b.osstat_id = e.osstat_id
and osn.osstat_id = e.osstat_id
)"};

constexpr section::SqlText kNamesA{R"(and osn.stat_name not like 'AVG_%'
)"};
constexpr section::SqlText kNamesB{R"(and (osn.stat_name not like 'AVG_%' and osn.stat_name not like '%LOAD%')
)"};

constexpr section::SqlText kGrown{R"(and e.value >= b.value
and e.value > 0
)"};

constexpr section::SqlText kAllTail{R"(order by STYP, STATISTIC
) Z
)"};
constexpr section::SqlText kColTail{R"(and osn.stat_name = :B5
) Z
)"};

constexpr auto kFormAAllSql = section::concatSql(kHead, kTotalA, kKindParts, kKindA, kPair, kNamesA, kGrown, kAllTail);
constexpr auto kFormAColSql = section::concatSql(kHead, kTotalA, kKindParts, kKindA, kPair, kNamesA, kGrown, kColTail);
constexpr auto kFormBAllSql = section::concatSql(kHead, kTotalB, kKindParts, kKindB, kPair, kNamesB, kGrown, kAllTail);
constexpr auto kFormBColSql = section::concatSql(kHead, kTotalB, kKindParts, kKindB, kPair, kNamesB, kGrown, kColTail);

constexpr Statement kStatements[] = {
    {"getOS_STATISTICS_ALL", kFormAAllSql.view(), Fetch::AllRows, {}, true, "A"},
    {"getOS_STATISTICS_COL", kFormAColSql.view(), Fetch::KeyedRow, {}, true, "A"},
    {"getOS_STATISTICS_ALL", kFormBAllSql.view(), Fetch::AllRows, {}, true, "B"},
    {"getOS_STATISTICS_COL", kFormBColSql.view(), Fetch::KeyedRow, {}, true, "B"},
};

constexpr section::ClassDescriptor kClass{"clsOSStatistics", section::Kind::RowSet, kBinds,
                                          clsOSStatistics::kRecord, kStatements};

constexpr section::StatementNames S{kStatements};

} // namespace

clsOSStatistics::clsOSStatistics() : SectionData(kClass) {}

const section::ClassDescriptor& clsOSStatistics::descriptor() { return kClass; }

// "9" and "10" run form A; every other version, the empty one included, form B.
bool clsOSStatistics::getOS_STATISTICS_ALL(int pair)
{
    const bool formA = version() == "10" || version() == "9";
    return fetch(formA ? S("getOS_STATISTICS_ALL", "A") : S("getOS_STATISTICS_ALL", "B"), pair);
}

bool clsOSStatistics::getOS_STATISTICS_COL(int pair)
{
    const bool formA = version() == "10" || version() == "9";
    return fetch(formA ? S("getOS_STATISTICS_COL", "A") : S("getOS_STATISTICS_COL", "B"), pair);
}
