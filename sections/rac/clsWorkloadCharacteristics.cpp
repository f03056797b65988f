#include "clsWorkloadCharacteristics.h"

#include "sections/common/SqlText.h"

namespace {

using section::Fetch;
using section::Statement;

constexpr section::SqlText kAgegtSql{R"(select
DECODE(glag + glsg, 0, ' ', ROUND((glgt / (glag + glsg)) * 10,1)) AS AGEGT
from
(
    select
    sye.VALUE - syb.VALUE AS  glag
    from stats$sysstat syb,stats$sysstat sye
    where syb.NAME = sye.NAME
    and   syb.NAME = 'global enqueue gets async'
    and   syb.DBID = :B1
    and   syb.INSTANCE_NUMBER = :B2
    and   syb.SNAP_ID = :B3
    and   sye.DBID = :B1
    and   sye.INSTANCE_NUMBER = :B2
    and   sye.SNAP_ID = :B4
),
(
    select
    sye.VALUE - syb.VALUE AS  glsg
    from stats$sysstat syb,stats$sysstat sye
    where syb.NAME = sye.NAME
    and   syb.NAME = 'global enqueue gets sync'
    and   syb.DBID = :B1
    and   syb.INSTANCE_NUMBER = :B2
    and   syb.SNAP_ID = :B3
    and   sye.DBID = :B1
    and   sye.INSTANCE_NUMBER = :B2
    and   sye.SNAP_ID = :B4
),
(
    select
    sye.VALUE - syb.VALUE AS  glgt
    from stats$sysstat syb,stats$sysstat sye
    where syb.NAME = sye.NAME
    and   syb.NAME = 'global enqueue get time'
    and   syb.DBID = :B1
    and   syb.INSTANCE_NUMBER = :B2
    and   syb.SNAP_ID = :B3
    and   sye.DBID = :B1
    and   sye.INSTANCE_NUMBER = :B2
    and   sye.SNAP_ID = :B4
)
)"};
constexpr section::SqlText kAgccrbrtSql{R"(select
DECODE(gccrrv, 0, ' ', ROUND(10 * gccrrt / gccrrv,1)) AS AGCCRBRT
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
    sye.VALUE - syb.VALUE AS  gccrrt
    from stats$sysstat syb,stats$sysstat sye
    where syb.NAME = sye.NAME
    and   syb.NAME = 'gc cr block receive time'
    and   syb.DBID = :B1
    and   syb.INSTANCE_NUMBER = :B2
    and   syb.SNAP_ID = :B3
    and   sye.DBID = :B1
    and   sye.INSTANCE_NUMBER = :B2
    and   sye.SNAP_ID = :B4
)
)"};
constexpr section::SqlText kAgccubrtSql{R"(select
DECODE(gccurv, 0, ' ', ROUND(10 * gccurt / gccurv,1)) AS AGCCUBRT
from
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
    sye.VALUE - syb.VALUE AS  gccurt
    from stats$sysstat syb,stats$sysstat sye
    where syb.NAME = sye.NAME
    and   syb.NAME = 'gc current block receive time'
    and   syb.DBID = :B1
    and   syb.INSTANCE_NUMBER = :B2
    and   syb.SNAP_ID = :B3
    and   sye.DBID = :B1
    and   sye.INSTANCE_NUMBER = :B2
    and   sye.SNAP_ID = :B4
)
)"};
constexpr section::SqlText kAgccrbbtSql{R"(select
DECODE(gccrsv, 0, ' ', ROUND(10 * gccrbt / gccrsv,1)) AS AGCCRBBT
from
(
    select
    sye.VALUE - syb.VALUE AS  gccrsv
    from stats$sysstat syb,stats$sysstat sye
    where syb.NAME = sye.NAME
    and   syb.NAME = 'gc cr blocks served'
    and   syb.DBID = :B1
    and   syb.INSTANCE_NUMBER = :B2
    and   syb.SNAP_ID = :B3
    and   sye.DBID = :B1
    and   sye.INSTANCE_NUMBER = :B2
    and   sye.SNAP_ID = :B4
),
(
    select
    sye.VALUE - syb.VALUE AS  gccrbt
    from stats$sysstat syb,stats$sysstat sye
    where syb.NAME = sye.NAME
    and   syb.NAME = 'gc cr block build time'
    and   syb.DBID = :B1
    and   syb.INSTANCE_NUMBER = :B2
    and   syb.SNAP_ID = :B3
    and   sye.DBID = :B1
    and   sye.INSTANCE_NUMBER = :B2
    and   sye.SNAP_ID = :B4
)
)"};
constexpr section::SqlText kAgccrbstSql{R"(select
DECODE(gccrsv, 0, ' ', ROUND(10 * gccrst / gccrsv,1)) AS AGCCRBST
from
(
    select
    sye.VALUE - syb.VALUE AS  gccrsv
    from stats$sysstat syb,stats$sysstat sye
    where syb.NAME = sye.NAME
    and   syb.NAME = 'gc cr blocks served'
    and   syb.DBID = :B1
    and   syb.INSTANCE_NUMBER = :B2
    and   syb.SNAP_ID = :B3
    and   sye.DBID = :B1
    and   sye.INSTANCE_NUMBER = :B2
    and   sye.SNAP_ID = :B4
),
(
    select
    sye.VALUE - syb.VALUE AS  gccrst
    from stats$sysstat syb,stats$sysstat sye
    where syb.NAME = sye.NAME
    and   syb.NAME = 'gc cr block send time'
    and   syb.DBID = :B1
    and   syb.INSTANCE_NUMBER = :B2
    and   syb.SNAP_ID = :B3
    and   sye.DBID = :B1
    and   sye.INSTANCE_NUMBER = :B2
    and   sye.SNAP_ID = :B4
)
)"};
constexpr section::SqlText kAgccrbftSql{R"(select
DECODE(gccrfl, 0, ' ', ROUND(10 * gccrft / gccrfl,1)) AS AGCCRBFT
from
(
    select e.flushes - b.flushes AS gccrfl
    from stats$cr_block_server b, stats$cr_block_server e
    where b.dbid             = :B1
    and   b.instance_number  = :B2
    and   b.snap_id          = :B3
    and   e.dbid             = :B1
    and   e.instance_number  = :B2
    and   e.snap_id          = :B4
),
(
    select
    sye.VALUE - syb.VALUE AS  gccrft
    from stats$sysstat syb,stats$sysstat sye
    where syb.NAME = sye.NAME
    and   syb.NAME = 'gc cr block flush time'
    and   syb.DBID = :B1
    and   syb.INSTANCE_NUMBER = :B2
    and   syb.SNAP_ID = :B3
    and   sye.DBID = :B1
    and   sye.INSTANCE_NUMBER = :B2
    and   sye.SNAP_ID = :B4
)
)"};
constexpr section::SqlText kGclffcrbsSql{R"(select
DECODE(gccrsv, 0, ' ', ROUND(100*(gccrfl/gccrsv),1)) AS GCLFFCRBS
from
(
    select
    sye.VALUE - syb.VALUE AS  gccrsv
    from stats$sysstat syb,stats$sysstat sye
    where syb.NAME = sye.NAME
    and   syb.NAME = 'gc cr blocks served'
    and   syb.DBID = :B1
    and   syb.INSTANCE_NUMBER = :B2
    and   syb.SNAP_ID = :B3
    and   sye.DBID = :B1
    and   sye.INSTANCE_NUMBER = :B2
    and   sye.SNAP_ID = :B4
),
(
    select e.flushes - b.flushes AS gccrfl
    from stats$cr_block_server b, stats$cr_block_server e
    where b.dbid             = :B1
    and   b.instance_number  = :B2
    and   b.snap_id          = :B3
    and   e.dbid             = :B1
    and   e.instance_number  = :B2
    and   e.snap_id          = :B4
)
)"};
constexpr section::SqlText kAgccubptSql{R"(select
DECODE(gccusv, 0, ' ', ROUND(10 * gccupt / gccusv,1)) AS AGCCUBPT
from
(
    select
    sye.VALUE - syb.VALUE AS  gccusv
    from stats$sysstat syb,stats$sysstat sye
    where syb.NAME = sye.NAME
    and   syb.NAME = 'gc current blocks served'
    and   syb.DBID = :B1
    and   syb.INSTANCE_NUMBER = :B2
    and   syb.SNAP_ID = :B3
    and   sye.DBID = :B1
    and   sye.INSTANCE_NUMBER = :B2
    and   sye.SNAP_ID = :B4
),
(
    select
    sye.VALUE - syb.VALUE AS  gccupt
    from stats$sysstat syb,stats$sysstat sye
    where syb.NAME = sye.NAME
    and   syb.NAME = 'gc current block pin time'
    and   syb.DBID = :B1
    and   syb.INSTANCE_NUMBER = :B2
    and   syb.SNAP_ID = :B3
    and   sye.DBID = :B1
    and   sye.INSTANCE_NUMBER = :B2
    and   sye.SNAP_ID = :B4
)
)"};
constexpr section::SqlText kAgccubstSql{R"(select
DECODE(gccusv, 0, ' ', ROUND(10 * gccust / gccusv,1)) AS AGCCUBST
from
(
    select
    sye.VALUE - syb.VALUE AS  gccusv
    from stats$sysstat syb,stats$sysstat sye
    where syb.NAME = sye.NAME
    and   syb.NAME = 'gc current blocks served'
    and   syb.DBID = :B1
    and   syb.INSTANCE_NUMBER = :B2
    and   syb.SNAP_ID = :B3
    and   sye.DBID = :B1
    and   sye.INSTANCE_NUMBER = :B2
    and   sye.SNAP_ID = :B4
),
(
    select
    sye.VALUE - syb.VALUE AS  gccust
    from stats$sysstat syb,stats$sysstat sye
    where syb.NAME = sye.NAME
    and   syb.NAME = 'gc current block send time'
    and   syb.DBID = :B1
    and   syb.INSTANCE_NUMBER = :B2
    and   syb.SNAP_ID = :B3
    and   sye.DBID = :B1
    and   sye.INSTANCE_NUMBER = :B2
    and   sye.SNAP_ID = :B4
)
)"};
constexpr section::SqlText kAgccubftSql{R"(select
DECODE(gccufl, 0, ' ', ROUND(10 * gccuft / gccufl,1)) AS AGCCUBFT
from
(
    select (e.flush1+e.flush10+e.flush100+e.flush1000+e.flush10000) - (b.flush1+b.flush10+b.flush100+b.flush1000+b.flush10000) AS gccufl
    from stats$current_block_server b, stats$current_block_server e
    where b.dbid            = :B1
    and   b.instance_number = :B2
    and   b.snap_id         = :B3
    and   e.dbid            = :B1
    and   e.instance_number = :B2
    and   e.snap_id         = :B4
),
(
    select
    sye.VALUE - syb.VALUE AS  gccuft
    from stats$sysstat syb,stats$sysstat sye
    where syb.NAME = sye.NAME
    and   syb.NAME = 'gc current block flush time'
    and   syb.DBID = :B1
    and   syb.INSTANCE_NUMBER = :B2
    and   syb.SNAP_ID = :B3
    and   sye.DBID = :B1
    and   sye.INSTANCE_NUMBER = :B2
    and   sye.SNAP_ID = :B4
)
)"};
constexpr section::SqlText kGclffcubsSql{R"(select
DECODE(gccusv, 0, ' ', ROUND(100*(gccufl/gccusv),1)) AS GCLFFCUBS
from
(
    select
    sye.VALUE - syb.VALUE AS  gccusv
    from stats$sysstat syb,stats$sysstat sye
    where syb.NAME = sye.NAME
    and   syb.NAME = 'gc current blocks served'
    and   syb.DBID = :B1
    and   syb.INSTANCE_NUMBER = :B2
    and   syb.SNAP_ID = :B3
    and   sye.DBID = :B1
    and   sye.INSTANCE_NUMBER = :B2
    and   sye.SNAP_ID = :B4
),
(
    select (e.flush1+e.flush10+e.flush100+e.flush1000+e.flush10000) - (b.flush1+b.flush10+b.flush100+b.flush1000+b.flush10000) AS gccufl
    from stats$current_block_server b, stats$current_block_server e
    where b.dbid            = :B1
    and   b.instance_number = :B2
    and   b.snap_id         = :B3
    and   e.dbid            = :B1
    and   e.instance_number = :B2
    and   e.snap_id         = :B4
)
)"};

constexpr std::string_view kAgegtSqlColumns[] = {"AGEGT"};
constexpr std::string_view kAgccrbrtSqlColumns[] = {"AGCCRBRT"};
constexpr std::string_view kAgccubrtSqlColumns[] = {"AGCCUBRT"};
constexpr std::string_view kAgccrbbtSqlColumns[] = {"AGCCRBBT"};
constexpr std::string_view kAgccrbstSqlColumns[] = {"AGCCRBST"};
constexpr std::string_view kAgccrbftSqlColumns[] = {"AGCCRBFT"};
constexpr std::string_view kGclffcrbsSqlColumns[] = {"GCLFFCRBS"};
constexpr std::string_view kAgccubptSqlColumns[] = {"AGCCUBPT"};
constexpr std::string_view kAgccubstSqlColumns[] = {"AGCCUBST"};
constexpr std::string_view kAgccubftSqlColumns[] = {"AGCCUBFT"};
constexpr std::string_view kGclffcubsSqlColumns[] = {"GCLFFCUBS"};

constexpr Statement kStatements[] = {
    {"getAGEGT", kAgegtSql.view(), Fetch::Metric, kAgegtSqlColumns},
    {"getAGCCRBRT", kAgccrbrtSql.view(), Fetch::Metric, kAgccrbrtSqlColumns},
    {"getAGCCUBRT", kAgccubrtSql.view(), Fetch::Metric, kAgccubrtSqlColumns},
    {"getAGCCRBBT", kAgccrbbtSql.view(), Fetch::Metric, kAgccrbbtSqlColumns},
    {"getAGCCRBST", kAgccrbstSql.view(), Fetch::Metric, kAgccrbstSqlColumns},
    {"getAGCCRBFT", kAgccrbftSql.view(), Fetch::Metric, kAgccrbftSqlColumns},
    {"getGCLFFCRBS", kGclffcrbsSql.view(), Fetch::Metric, kGclffcrbsSqlColumns},
    {"getAGCCUBPT", kAgccubptSql.view(), Fetch::Metric, kAgccubptSqlColumns},
    {"getAGCCUBST", kAgccubstSql.view(), Fetch::Metric, kAgccubstSqlColumns},
    {"getAGCCUBFT", kAgccubftSql.view(), Fetch::Metric, kAgccubftSqlColumns},
    {"getGCLFFCUBS", kGclffcubsSql.view(), Fetch::Metric, kGclffcubsSqlColumns},
};

constexpr section::ClassDescriptor kClass{"clsWorkloadCharacteristics", section::Kind::SingleRow, section::kPairBinds,
                                          clsWorkloadCharacteristics::kRecord, kStatements};

constexpr std::string_view kAll[] = {
    "getAGEGT",
    "getAGCCRBRT",
    "getAGCCUBRT",
    "getAGCCRBBT",
    "getAGCCRBST",
    "getAGCCRBFT",
    "getGCLFFCRBS",
    "getAGCCUBPT",
    "getAGCCUBST",
    "getAGCCUBFT",
    "getGCLFFCUBS",
};

constexpr section::StatementNames S{kStatements};

} // namespace

clsWorkloadCharacteristics::clsWorkloadCharacteristics() : SectionData(kClass) {}

const section::ClassDescriptor& clsWorkloadCharacteristics::descriptor() { return kClass; }

bool clsWorkloadCharacteristics::getALL(int pair) { return fetchInOrder(kAll, pair); }
bool clsWorkloadCharacteristics::getAGEGT(int pair) { return fetch(S("getAGEGT"), pair); }
bool clsWorkloadCharacteristics::getAGCCRBRT(int pair) { return fetch(S("getAGCCRBRT"), pair); }
bool clsWorkloadCharacteristics::getAGCCUBRT(int pair) { return fetch(S("getAGCCUBRT"), pair); }
bool clsWorkloadCharacteristics::getAGCCRBBT(int pair) { return fetch(S("getAGCCRBBT"), pair); }
bool clsWorkloadCharacteristics::getAGCCRBST(int pair) { return fetch(S("getAGCCRBST"), pair); }
bool clsWorkloadCharacteristics::getAGCCRBFT(int pair) { return fetch(S("getAGCCRBFT"), pair); }
bool clsWorkloadCharacteristics::getGCLFFCRBS(int pair) { return fetch(S("getGCLFFCRBS"), pair); }
bool clsWorkloadCharacteristics::getAGCCUBPT(int pair) { return fetch(S("getAGCCUBPT"), pair); }
bool clsWorkloadCharacteristics::getAGCCUBST(int pair) { return fetch(S("getAGCCUBST"), pair); }
bool clsWorkloadCharacteristics::getAGCCUBFT(int pair) { return fetch(S("getAGCCUBFT"), pair); }
bool clsWorkloadCharacteristics::getGCLFFCUBS(int pair) { return fetch(S("getGCLFFCUBS"), pair); }
