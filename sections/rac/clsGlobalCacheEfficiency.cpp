#include "clsGlobalCacheEfficiency.h"

#include <string>

#include "RacSql.h"
#include "sections/common/SqlText.h"

namespace {

using section::Fetch;
using section::Statement;

using racsql::statisticGrowth;

// Where the buffer gets of the pair were served from, in percent of the gets
// (a blank where there were none). The texts are assembled when the program
// starts; an input holds the lines inside its parentheses.
const std::string kPhyrc = statisticGrowth("phyrc", "physical reads cache");
const std::string kGccrrv = statisticGrowth("gccrrv", "gc cr blocks received");
const std::string kGccurv = statisticGrowth("gccurv", "gc current blocks received");

// The buffer gets of the pair, consistent and current.
const std::string kGets = section::sqlLines(R"(    select
    sum(sye.VALUE - syb.VALUE) AS gets
    from stats$sysstat syb,stats$sysstat sye
    where syb.NAME = sye.NAME
    and   syb.NAME in ('consistent gets from cache','db block gets from cache')
    and   syb.DBID = :B1
    and   syb.INSTANCE_NUMBER = :B2
    and   syb.SNAP_ID = :B3
    and   sye.DBID = :B1
    and   sye.INSTANCE_NUMBER = :B2
    and   sye.SNAP_ID = :B4
)");

const std::string kLocalCacheSql =
    racsql::crossedInputs("DECODE(gets,0,' ',ROUND(100 * (1 - (phyrc + gccrrv + gccurv) / gets),2)) AS LOCAL_CACHE", {kPhyrc, kGccrrv, kGccurv, kGets});
const std::string kRemoteCacheSql =
    racsql::crossedInputs("DECODE(gets,0,' ',ROUND(100 * (gccurv + gccrrv) / gets,2)) AS REMOTE_CACHE", {kGccrrv, kGccurv, kGets});
const std::string kDiskSql =
    racsql::crossedInputs("DECODE(gets,0,' ',ROUND(100 * phyrc / gets,2)) AS DISK", {kPhyrc, kGets});


constexpr std::string_view kLocalCacheSqlColumns[] = {"LOCAL_CACHE"};
constexpr std::string_view kRemoteCacheSqlColumns[] = {"REMOTE_CACHE"};
constexpr std::string_view kDiskSqlColumns[] = {"DISK"};

constexpr Statement kShapes[] = {
    {"getLOCAL_CACHE", {}, Fetch::Metric, kLocalCacheSqlColumns},
    {"getREMOTE_CACHE", {}, Fetch::Metric, kRemoteCacheSqlColumns},
    {"getDISK", {}, Fetch::Metric, kDiskSqlColumns},
};
const std::string kTexts[] = {kLocalCacheSql, kRemoteCacheSql, kDiskSql};
const section::StatementTexts kStatements{kShapes, kTexts};

const section::ClassDescriptor kClass{"clsGlobalCacheEfficiency", section::Kind::SingleRow, section::kPairBinds,
                                      clsGlobalCacheEfficiency::kRecord, kStatements.all()};

constexpr std::string_view kAll[] = {
    "getLOCAL_CACHE",
    "getREMOTE_CACHE",
    "getDISK",
};

constexpr section::StatementNames S{kShapes};

} // namespace

clsGlobalCacheEfficiency::clsGlobalCacheEfficiency() : SectionData(kClass) {}

const section::ClassDescriptor& clsGlobalCacheEfficiency::descriptor() { return kClass; }

bool clsGlobalCacheEfficiency::getALL(int pair) { return fetchInOrder(kAll, pair); }
bool clsGlobalCacheEfficiency::getLOCAL_CACHE(int pair) { return fetch(kStatements(S("getLOCAL_CACHE")), pair); }
bool clsGlobalCacheEfficiency::getREMOTE_CACHE(int pair) { return fetch(kStatements(S("getREMOTE_CACHE")), pair); }
bool clsGlobalCacheEfficiency::getDISK(int pair) { return fetch(kStatements(S("getDISK")), pair); }
