#include "clsCacheSize.h"

#include <string>

#include "sections/common/SqlText.h"

namespace {

using section::Fetch;
using section::Statement;

// STATS$PARAMETER.VALUE is text; the statements compute with it as a number.
// Where both the plain and the double-underscore name of a size are recorded,
// the larger value wins (order by ... desc, rownum = 1).

// The select list (ending in "from") over the largest row of `side` at the
// begin snapshot (AA) and at the end snapshot (BB); side is written for the
// begin snapshot, :B3. The texts are assembled when the program starts.
std::string largestOfPair(std::string_view selectList, std::string_view side)
{
    const std::string head = section::sqlLines(R"((
 select
 *
 from
 (
)");
    const std::string begin = section::sqlLines(side);
    return section::sqlJoin({section::sqlLines(selectList), head, begin, " ) where rownum = 1 ) AA, ", head,
                             section::atEndSnapshot(begin), " ) where rownum = 1 ) BB "});
}

const std::string kBufferCacheSql = largestOfPair(R"(select
AA.BUFFER_CACHE_MB AS START_BC_MB,
DECODE(AA.BUFFER_CACHE_MB,BB.BUFFER_CACHE_MB,' ',BB.BUFFER_CACHE_MB) AS END_BC_MB
from
)",
                                             R"(     select
     DECODE(ROUND((bs.value * db.value) / 1024 / 1024),0,ROUND((ca.value + kp.value + re.value + k2.value + k4.value + k8.value + k16.value + k32.value) / 1024 / 1024),ROUND((bs.value * db.value) / 1024 / 1024)) AS BUFFER_CACHE_MB
     from stats$parameter bs,stats$parameter db,stats$parameter ca,stats$parameter kp,stats$parameter re,stats$parameter k2,stats$parameter k4,stats$parameter k8,stats$parameter k16,stats$parameter k32
     where bs.DBID = db.DBID
     and   bs.DBID = ca.DBID
     and   bs.DBID = kp.DBID
     and   bs.DBID = re.DBID
     and   bs.DBID = k2.DBID
     and   bs.DBID = k4.DBID
     and   bs.DBID = k8.DBID
     and   bs.DBID = k16.DBID
     and   bs.DBID = k32.DBID
     and   bs.INSTANCE_NUMBER = db.INSTANCE_NUMBER
     and   bs.INSTANCE_NUMBER = ca.INSTANCE_NUMBER
     and   bs.INSTANCE_NUMBER = kp.INSTANCE_NUMBER
     and   bs.INSTANCE_NUMBER = re.INSTANCE_NUMBER
     and   bs.INSTANCE_NUMBER = k2.INSTANCE_NUMBER
     and   bs.INSTANCE_NUMBER = k4.INSTANCE_NUMBER
     and   bs.INSTANCE_NUMBER = k8.INSTANCE_NUMBER
     and   bs.INSTANCE_NUMBER = k16.INSTANCE_NUMBER
     and   bs.INSTANCE_NUMBER = k32.INSTANCE_NUMBER
     and   bs.SNAP_ID = db.SNAP_ID
     and   bs.SNAP_ID = ca.SNAP_ID
     and   bs.SNAP_ID = kp.SNAP_ID
     and   bs.SNAP_ID = re.SNAP_ID
     and   bs.SNAP_ID = k2.SNAP_ID
     and   bs.SNAP_ID = k4.SNAP_ID
     and   bs.SNAP_ID = k8.SNAP_ID
     and   bs.SNAP_ID = k16.SNAP_ID
     and   bs.SNAP_ID = k32.SNAP_ID
     and   bs.dbid             = :B1
     and   bs.instance_number  = :B2
     and   bs.snap_id          = :B3
     and   bs.name  = 'db_block_size'
     and   db.name  = 'db_block_buffers'
     and   (ca.name = 'db_cache_size' or ca.name = '__db_cache_size')
     and   kp.name  = 'db_keep_cache_size'
     and   re.name  = 'db_recycle_cache_size'
     and   k2.name  = 'db_2k_cache_size'
     and   k4.name  = 'db_4k_cache_size'
     and   k8.name  = 'db_8k_cache_size'
     and   k16.name = 'db_16k_cache_size'
     and   k32.name = 'db_32k_cache_size'
     order by BUFFER_CACHE_MB desc
)");

const std::string kSharedPoolSql = largestOfPair(R"(select
AA.SHARED_POOL_MB AS START_SP_MB,
DECODE(AA.SHARED_POOL_MB,BB.SHARED_POOL_MB,' ',BB.SHARED_POOL_MB) AS END_SP_MB
from
)",
                                             R"(     select
     ROUND(sp.value / 1024 / 1024) AS SHARED_POOL_MB
     from stats$parameter sp
     where sp.dbid             = :B1
     and   sp.instance_number  = :B2
     and   sp.snap_id          = :B3
     and   (sp.name = 'shared_pool_size' or sp.name = '__shared_pool_size')
     order by SHARED_POOL_MB desc
)");

// A parameter of the begin snapshot, in kilobytes, as `column`.
std::string parameterKbSql(std::string_view column, std::string_view name)
{
    return section::sqlJoin({"select ROUND(value / 1024) AS ", column, " ", section::sqlLines(R"(from stats$parameter
where dbid            = :B1
and   instance_number = :B2
and   snap_id         = :B3
)"),
                             "and   name            = '", name, "' "});
}

const std::string kBlockSizeSql = parameterKbSql("DB_BLOCK_KB", "db_block_size");
const std::string kLogBufferSql = parameterKbSql("LOG_BUF_KB", "log_buffer");

constexpr std::string_view kBufferCache[] = {"START_BC_MB", "END_BC_MB"};
constexpr std::string_view kSharedPool[] = {"START_SP_MB", "END_SP_MB"};
constexpr std::string_view kBlockSize[] = {"DB_BLOCK_KB"};
constexpr std::string_view kLogBuffer[] = {"LOG_BUF_KB"};

constexpr Statement kShapes[] = {
    {"getBURRER_CACHE_SIZE", {}, Fetch::Metric, kBufferCache},
    {"getSHARED_POOL_SIZE", {}, Fetch::Metric, kSharedPool},
    {"getSTANDERD_BLOCK_SIZE", {}, Fetch::Metric, kBlockSize},
    {"getLOG_BUFFER_SIZE", {}, Fetch::Metric, kLogBuffer},
};
const std::string kTexts[] = {kBufferCacheSql, kSharedPoolSql, kBlockSizeSql, kLogBufferSql};
const section::StatementTexts kStatements{kShapes, kTexts};

const section::ClassDescriptor kClass{"clsCacheSize", section::Kind::SingleRow, section::kPairBinds,
                                      clsCacheSize::kRecord, kStatements.all()};

constexpr std::string_view kAll[] = {"getBURRER_CACHE_SIZE", "getSHARED_POOL_SIZE", "getSTANDERD_BLOCK_SIZE",
                                     "getLOG_BUFFER_SIZE"};

constexpr section::StatementNames S{kShapes};
consteval int F(std::string_view name) { return section::fieldIndex(clsCacheSize::kRecord, name); }

} // namespace

clsCacheSize::clsCacheSize() : SectionData(kClass) {}

const section::ClassDescriptor& clsCacheSize::descriptor() { return kClass; }

bool clsCacheSize::getALL(int pair) { return fetchInOrder(kAll, pair); }
bool clsCacheSize::getBURRER_CACHE_SIZE(int pair) { return fetch(kStatements(S("getBURRER_CACHE_SIZE")), pair); }
bool clsCacheSize::getSHARED_POOL_SIZE(int pair) { return fetch(kStatements(S("getSHARED_POOL_SIZE")), pair); }
bool clsCacheSize::getSTANDERD_BLOCK_SIZE(int pair) { return fetch(kStatements(S("getSTANDERD_BLOCK_SIZE")), pair); }
bool clsCacheSize::getLOG_BUFFER_SIZE(int pair) { return fetch(kStatements(S("getLOG_BUFFER_SIZE")), pair); }

