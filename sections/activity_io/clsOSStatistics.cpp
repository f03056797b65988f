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
const std::string kHead = section::sqlLines(R"(select
Z.STATISTIC AS STATISTIC,
ROUND(Z.TOTAL) AS TOTAL
from
(
select
osn.stat_name AS STATISTIC,
)");

const std::string kTotalA = section::sqlLines(R"(decode(osn.osstat_id,0,e.value,15,e.value,16,e.value,17,e.value,1008,e.value,e.value - b.value) AS TOTAL,
)");
const std::string kTotalB = section::sqlLines(R"(decode( osn.cumulative, 'NO', e.value, e.value - b.value) AS TOTAL,
)");

const std::string kKindParts = section::sqlLines(R"(to_number(decode(sign(instrb(osn.stat_name,'TIME')),1,1,0))
+ to_number(decode(sign(instrb(osn.stat_name,'LOAD')),1,2,0))
+ to_number(decode(sign(instrb(osn.stat_name,'CPU_WAIT')),1,3,0))
+ to_number(decode(sign(instrb(osn.stat_name,'VM_')),1,4,0))
+ to_number(decode(sign(instrb(osn.stat_name,'PHYSICAL_MEMORY')),1,5,0))
)");
const std::string kKindA = section::sqlLines(R"(+ to_number(decode(sign(instrb(osn.stat_name,'NUM_CPU')),1,6,0)) AS STYP
)");
const std::string kKindB = section::sqlLines(R"(+ to_number(decode(sign(instrb(osn.stat_name,'NUM_CPU')),1,6,0))
+ to_number(decode(sign(instrb(osn.stat_name,'TCP')),1,7,0))
+ to_number(decode(sign(instrb(osn.stat_name,'GLOBAL')),1,7,0)) AS STYP
)");

const std::string kPair = section::sqlLines(R"(from stats$osstat b, stats$osstat e, stats$osstatname osn
where b.snap_id = :B3
and e.snap_id = :B4
and b.dbid = :B1
and e.dbid = :B1
and b.instance_number = :B2
and e.instance_number = :B2
and b.osstat_id = e.osstat_id
and osn.osstat_id = e.osstat_id
)");

const std::string kNamesA = section::sqlLines(R"(and osn.stat_name not like 'AVG_%'
)");
const std::string kNamesB = section::sqlLines(R"(and (osn.stat_name not like 'AVG_%' and osn.stat_name not like '%LOAD%')
)");

const std::string kGrown = section::sqlLines(R"(and e.value >= b.value
and e.value > 0
)");

const std::string kAllTail = section::sqlLines(R"(order by STYP, STATISTIC
) Z
)");
const std::string kColTail = section::sqlLines(R"(and osn.stat_name = :B5
) Z
)");

const std::string kFormAAllSql =
    section::sqlJoin({kHead, kTotalA, kKindParts, kKindA, kPair, kNamesA, kGrown, kAllTail});
const std::string kFormAColSql =
    section::sqlJoin({kHead, kTotalA, kKindParts, kKindA, kPair, kNamesA, kGrown, kColTail});
const std::string kFormBAllSql =
    section::sqlJoin({kHead, kTotalB, kKindParts, kKindB, kPair, kNamesB, kGrown, kAllTail});
const std::string kFormBColSql =
    section::sqlJoin({kHead, kTotalB, kKindParts, kKindB, kPair, kNamesB, kGrown, kColTail});

constexpr Statement kShapes[] = {
    section::withText({"getOS_STATISTICS_ALL", {}, Fetch::AllRows, {}, true, "A"}, kFormAAllSql),
    section::withText({"getOS_STATISTICS_COL", {}, Fetch::KeyedRow, {}, true, "A"}, kFormAColSql),
    section::withText({"getOS_STATISTICS_ALL", {}, Fetch::AllRows, {}, true, "B"}, kFormBAllSql),
    section::withText({"getOS_STATISTICS_COL", {}, Fetch::KeyedRow, {}, true, "B"}, kFormBColSql),
};
const section::StatementTexts kStatements{kShapes};

const section::ClassDescriptor kClass{"clsOSStatistics", section::Kind::RowSet, kBinds,
                                      clsOSStatistics::kRecord, kStatements.all()};

constexpr section::StatementNames S{kShapes};

} // namespace

clsOSStatistics::clsOSStatistics() : SectionData(kClass) {}

const section::ClassDescriptor& clsOSStatistics::descriptor() { return kClass; }

// "9" and "10" run form A; every other version, the empty one included, form B.
bool clsOSStatistics::getOS_STATISTICS_ALL(int pair)
{
    const bool formA = version() == "10" || version() == "9";
    return fetch(kStatements(formA ? S("getOS_STATISTICS_ALL", "A") : S("getOS_STATISTICS_ALL", "B")), pair);
}

bool clsOSStatistics::getOS_STATISTICS_COL(int pair)
{
    const bool formA = version() == "10" || version() == "9";
    return fetch(kStatements(formA ? S("getOS_STATISTICS_COL", "A") : S("getOS_STATISTICS_COL", "B")), pair);
}
