#include "clsDictionaryCacheStats.h"

#include "sections/common/SqlText.h"

namespace {

using section::Fetch;
using section::Statement;

const std::string kPart1 = section::sqlJoin({R"(select
lower(b.parameter) AS CACHE,
e.gets - b.gets AS GET_REQUESTS,
DECODE(e.gets,b.gets,' ',ROUND((e.getmisses - b.getmisses) * 100 / (e.gets - b.gets),1)) AS GET_PCT_MISS,
e.scans - b.scans AS SCAN_REQS,
DECODE(e.scans,b.scans,' ',ROUND((e.scanmisses - b.scanmisses) * 100 / (e.scans - b.scans),1)) AS SCAN_PCT_MISS,
e.modifications - b.modifications AS MOD_REQS,
e.usage AS FINAL_USAGE
)",
    section::pairJoinLines("stats$rowcache_summary", {.column = 22}),
    R"(and b.parameter       = e.parameter
and e.gets - b.gets   > 0
order by CACHE
)"});

const std::string kPart2 = section::sqlJoin({R"(select
lower(b.parameter) AS CACHE,
e.dlm_requests - b.dlm_requests AS GES_REQUESTS,
e.dlm_conflicts - b.dlm_conflicts AS GES_CONFLICTS,
e.dlm_releases - b.dlm_releases AS GES_RELEASES
)",
    section::pairJoinLines("stats$rowcache_summary", {.column = 36}),
    R"(and b.parameter                     = e.parameter
and e.dlm_requests - b.dlm_requests > 0
order by CACHE
)"});

const std::string kPart1All = section::sqlLines(kPart1);
const std::string kPart1Keyed = section::keyedLines(kPart1, 4, 1, ") Z where Z.CACHE = :B5");
const std::string kPart2All = section::sqlLines(kPart2);
const std::string kPart2Keyed = section::keyedLines(kPart2, 4, 1, ") Z where Z.CACHE = :B5");

constexpr auto kPart1Fields = section::fieldsOf(clsDictionaryCacheStats::kColumns1);
constexpr auto kPart2Fields = section::fieldsOf(clsDictionaryCacheStats::kColumns2);

constexpr Statement kShapes[] = {
    section::withText({"getDICTIONARY_CACHE_STATS_1_ALL", {}, Fetch::AllRows, kPart1Fields}, kPart1All),
    section::withText({"getDICTIONARY_CACHE_STATS_1_COL", {}, Fetch::KeyedRow, kPart1Fields}, kPart1Keyed),
    section::withText({"getDICTIONARY_CACHE_STATS_2_ALL", {}, Fetch::AllRows, kPart2Fields}, kPart2All),
    section::withText({"getDICTIONARY_CACHE_STATS_2_COL", {}, Fetch::KeyedRow, kPart2Fields}, kPart2Keyed),
};
const section::StatementTexts kStatements{kShapes};

constexpr section::BindParam kBinds[] = {
    {"B1", oradb::ORATYPE_NUMBER}, {"B2", oradb::ORATYPE_NUMBER},   {"B3", oradb::ORATYPE_NUMBER},
    {"B4", oradb::ORATYPE_NUMBER}, {"B5", oradb::ORATYPE_VARCHAR2},
};

const section::ClassDescriptor kClass{"clsDictionaryCacheStats", section::Kind::RowSet, kBinds,
                                      clsDictionaryCacheStats::kRecord, kStatements.all()};

constexpr section::StatementNames S{kShapes};

} // namespace

clsDictionaryCacheStats::clsDictionaryCacheStats() : SectionData(kClass) {}

const section::ClassDescriptor& clsDictionaryCacheStats::descriptor() { return kClass; }

bool clsDictionaryCacheStats::getDICTIONARY_CACHE_STATS_1_ALL(int pair)
{
    return fetch(kStatements(S("getDICTIONARY_CACHE_STATS_1_ALL")), pair);
}
bool clsDictionaryCacheStats::getDICTIONARY_CACHE_STATS_1_COL(int pair)
{
    return fetch(kStatements(S("getDICTIONARY_CACHE_STATS_1_COL")), pair);
}
bool clsDictionaryCacheStats::getDICTIONARY_CACHE_STATS_2_ALL(int pair)
{
    return fetch(kStatements(S("getDICTIONARY_CACHE_STATS_2_ALL")), pair);
}
bool clsDictionaryCacheStats::getDICTIONARY_CACHE_STATS_2_COL(int pair)
{
    return fetch(kStatements(S("getDICTIONARY_CACHE_STATS_2_COL")), pair);
}
