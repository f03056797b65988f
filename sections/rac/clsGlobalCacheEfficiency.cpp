#include "clsGlobalCacheEfficiency.h"

#include "sections/common/SqlText.h"

namespace {

using section::Fetch;
using section::Statement;

constexpr section::SqlText kLocalCacheSql{R"(select
DECODE(gets,0,' ',ROUND(100 * (1 - (phyrc + gccrrv + gccurv) / gets),2)) AS LOCAL_CACHE
from
(
    select
    sye.VALUE - syb.VALUE AS  phyrc
    from stats$sysstat syb,stats$sysstat sye
    where syb.NAME = sye.NAME
    and   syb.NAME = 'physical reads cache'
    and   syb.DBID = :B1
    and   syb.INSTANCE_NUMBER = :B2
    and   syb.SNAP_ID = :B3
    and   sye.DBID = :B1
    and   sye.INSTANCE_NUMBER = :B2
    and   sye.SNAP_ID = :B4
),
(
    select
    sye.VALUE - syb.VALUE AS  gccrrv
    from stats$sysstat syb,stats$sysstat sye
    where syb.NAME = sye.NAME
    and   syb.NAME = 'gc cr blocks received'
    and   syb.DBID = :B1
    and   syb.INSTANCE_NUMBER = :B2
    and   syb.SNAP_ID = :B3
    and   sye.DBID = :B1
    and   sye.INSTANCE_NUMBER = :B2
    and   sye.SNAP_ID = :B4
),
(
    select
    sye.VALUE - syb.VALUE AS  gccurv
    from stats$sysstat syb,stats$sysstat sye
    where syb.NAME = sye.NAME
    and   syb.NAME = 'gc current blocks received'
    and   syb.DBID = :B1
    and   syb.INSTANCE_NUMBER = :B2
    and   syb.SNAP_ID = :B3
    and   sye.DBID = :B1
    and   sye.INSTANCE_NUMBER = :B2
    and   sye.SNAP_ID = :B4
),
(
    select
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
)
)"};
constexpr section::SqlText kRemoteCacheSql{R"(select
DECODE(gets,0,' ',ROUND(100 * (gccurv + gccrrv) / gets,2)) AS REMOTE_CACHE
from
(
    select
    sye.VALUE - syb.VALUE AS  gccrrv
    from stats$sysstat syb,stats$sysstat sye
    where syb.NAME = sye.NAME
    and   syb.NAME = 'gc cr blocks received'
    and   syb.DBID = :B1
    and   syb.INSTANCE_NUMBER = :B2
    and   syb.SNAP_ID = :B3
    and   sye.DBID = :B1
    and   sye.INSTANCE_NUMBER = :B2
    and   sye.SNAP_ID = :B4
),
(
    select
    sye.VALUE - syb.VALUE AS  gccurv
    from stats$sysstat syb,stats$sysstat sye
    where syb.NAME = sye.NAME
    and   syb.NAME = 'gc current blocks received'
    and   syb.DBID = :B1
    and   syb.INSTANCE_NUMBER = :B2
    and   syb.SNAP_ID = :B3
    and   sye.DBID = :B1
    and   sye.INSTANCE_NUMBER = :B2
    and   sye.SNAP_ID = :B4
),
(
    select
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
)
)"};
constexpr section::SqlText kDiskSql{R"(select
DECODE(gets,0,' ',ROUND(100 * phyrc / gets,2)) AS DISK
from
(
    select
    sye.VALUE - syb.VALUE AS  phyrc
    from stats$sysstat syb,stats$sysstat sye
    where syb.NAME = sye.NAME
    and   syb.NAME = 'physical reads cache'
    and   syb.DBID = :B1
    and   syb.INSTANCE_NUMBER = :B2
    and   syb.SNAP_ID = :B3
    and   sye.DBID = :B1
    and   sye.INSTANCE_NUMBER = :B2
    and   sye.SNAP_ID = :B4
),
(
    select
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
)
)"};

constexpr std::string_view kLocalCacheSqlColumns[] = {"LOCAL_CACHE"};
constexpr std::string_view kRemoteCacheSqlColumns[] = {"REMOTE_CACHE"};
constexpr std::string_view kDiskSqlColumns[] = {"DISK"};

constexpr Statement kStatements[] = {
    {"getLOCAL_CACHE", kLocalCacheSql.view(), Fetch::Metric, kLocalCacheSqlColumns},
    {"getREMOTE_CACHE", kRemoteCacheSql.view(), Fetch::Metric, kRemoteCacheSqlColumns},
    {"getDISK", kDiskSql.view(), Fetch::Metric, kDiskSqlColumns},
};

constexpr section::ClassDescriptor kClass{"clsGlobalCacheEfficiency", section::Kind::SingleRow, section::kPairBinds,
                                          clsGlobalCacheEfficiency::kRecord, kStatements};

constexpr std::string_view kAll[] = {
    "getLOCAL_CACHE",
    "getREMOTE_CACHE",
    "getDISK",
};

constexpr section::StatementNames S{kStatements};

} // namespace

clsGlobalCacheEfficiency::clsGlobalCacheEfficiency() : SectionData(kClass) {}

const section::ClassDescriptor& clsGlobalCacheEfficiency::descriptor() { return kClass; }

bool clsGlobalCacheEfficiency::getALL(int pair) { return fetchInOrder(kAll, pair); }
bool clsGlobalCacheEfficiency::getLOCAL_CACHE(int pair) { return fetch(S("getLOCAL_CACHE"), pair); }
bool clsGlobalCacheEfficiency::getREMOTE_CACHE(int pair) { return fetch(S("getREMOTE_CACHE"), pair); }
bool clsGlobalCacheEfficiency::getDISK(int pair) { return fetch(S("getDISK"), pair); }
