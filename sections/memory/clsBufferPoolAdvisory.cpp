#include "clsBufferPoolAdvisory.h"

#include <stdexcept>
#include <string>

#include "sections/common/SqlText.h"

namespace {

using section::BindSource;
using section::Fetch;
using section::Statement;
using section::sqlJoin;
using section::sqlLines;

// The default block size at the begin snapshot; a '__db_block_size' row
// sorts before 'db_block_size' and wins.
const std::string kBlockSizeSql = sqlLines(R"(select
value AS BLOCK_SIZE
from stats$parameter
where snap_id       = :B3
and dbid            = :B1
and instance_number = :B2
and (    name  = '__' || 'db_block_size'
      or name  = 'db_block_size'
)
order by name
)");

// The size of the keep or recycle pool (`pool`) as `alias`: its own
// parameter ('db_keep_cache_size'), or where that is '0' the older
// buffer-count parameter ('buffer_pool_keep') times the block size. `gap`
// blanks stand before the last "then".
std::string olderPoolSize(std::string_view pool, std::string_view alias, std::size_t gap)
{
    return sqlJoin({"decode(nvl(sum (case when name = 'db_", pool, R"(_cache_size'
                       then value else '0' end),'0')
             , '0'
             , nvl(sum (case when name = 'buffer_pool_)", pool, R"('
                        then to_char(decode( 0
                        , instrb(value, 'buffers')
                        , value
                        , decode(1, instrb(value, 'lru_latches')
                        , substr(value, instrb(value,',')+10, 9999)
                        , decode(0,instrb(value, ', lru')
                        , substrb(value,9,99999)
                        , substrb(substrb(value,1,instrb(value,', lru_latches:')-1),9,99999) ))) * :bs) else '0' end),'0')
             , sum (case when name = 'db_)", pool, "_cache_size'\n", std::string(gap, ' '), R"(then value else '0' end)
) AS )", alias, ",\n"});
}

// The configured size in bytes of every buffer pool at the end snapshot, "0"
// where a pool is not configured; `defaultPool` names the default pool's
// size parameter. Where the size parameter of the keep,
// recycle or default pool is '0', the older buffer-count parameters times the
// block size stand in.
std::string cacheSizes(std::string_view defaultPool)
{
    return sqlLines(sqlJoin({R"(select
nvl(sum (case when name = 'db_2k_cache_size'  then value else '0' end),'0') AS K2_CACHE,
nvl(sum (case when name = 'db_4k_cache_size'  then value else '0' end),'0') AS K4_CACHE,
nvl(sum (case when name = 'db_8k_cache_size'  then value else '0' end),'0') AS K8_CACHE,
nvl(sum (case when name = 'db_16k_cache_size' then value else '0' end),'0') AS K16_CACHE,
nvl(sum (case when name = 'db_32k_cache_size' then value else '0' end),'0') AS K32_CACHE,
)",
    olderPoolSize("keep", "KEE_CACHE", 22), olderPoolSize("recycle", "REC_CACHE", 23),
    R"(decode(nvl(sum (case when name = ')", defaultPool, R"('
                       then value else '0' end) , '0')
             , '0'
             , nvl(sum (case when name = 'db_block_buffers'
                        then to_char(value * :bs) else '0' end),'0')
             , sum (case when name = ')", defaultPool, R"('
                       then value else '0' end)
) AS DEF_CACHE
from stats$parameter
where name in ( 'db_2k_cache_size'     ,'db_4k_cache_size'
               ,'db_8k_cache_size'     ,'db_16k_cache_size'
               ,'db_32k_cache_size'
               ,')", defaultPool, R"('        ,'db_block_buffers'
               ,'db_keep_cache_size'   ,'buffer_pool_keep'
               ,'db_recycle_cache_size','buffer_pool_recycle')
and snap_id         = :B4
and dbid            = :B1
and instance_number = :B2
)"}));
}

const std::string kCacheSize10Sql = cacheSizes("__db_cache_size");
// Release 9 names the default pool's size 'db_cache_size' instead.
const std::string kCacheSize9Sql = cacheSizes("db_cache_size");

// The advisory rows of the end snapshot with estimated reads. A pool of the
// default block size is labelled by the first letter of its name ('D', 'K',
// 'R'), any other by its whole block size ('2k' ... '32k'). Where the stored
// size factor is missing, it is the estimated size over the pool's
// configured size (MB to bytes); a pool configured as 0 has no factor,
// shown as a blank, instead of a division by zero. `figures` are the
// estimate columns after the factor. The statement's lines, for the one-row
// form.
std::string advisoryLines(std::string_view figures)
{
    return sqlJoin({R"(select
decode(block_size, :bs, substr(name,1,1), block_size / 1024 || 'k') AS POOL,
size_for_estimate AS SIZE_FOR_EST_MB,
nvl(to_char(ROUND(
 nvl(size_factor,
     decode(decode(block_size, :bs, substr(name,1,1), block_size / 1024 || 'k')
         , '2k' , case when :k2_cache = 0 then null else size_for_estimate * 1024 * 1024 / :k2_cache end
         , '4k' , case when :k4_cache = 0 then null else size_for_estimate * 1024 * 1024 / :k4_cache end
         , '8k' , case when :k8_cache = 0 then null else size_for_estimate * 1024 * 1024 / :k8_cache end
         , '16k', case when :k16_cache = 0 then null else size_for_estimate * 1024 * 1024 / :k16_cache end
         , '32k', case when :k32_cache = 0 then null else size_for_estimate * 1024 * 1024 / :k32_cache end
         , 'D'  , case when :def_cache = 0 then null else size_for_estimate * 1024 * 1024 / :def_cache end
         , 'K'  , case when :kee_cache = 0 then null else size_for_estimate * 1024 * 1024 / :kee_cache end
         , 'R'  , case when :rec_cache = 0 then null else size_for_estimate * 1024 * 1024 / :rec_cache end
     )
 )
,1)), ' ') AS SIZE_FACTR,
)", figures, R"(from stats$db_cache_advice
where snap_id           = :B4
and dbid                = :B1
and instance_number     = :B2
and estd_physical_reads > 0
order by decode(block_size, :bs, 1, 2), block_size, name, buffers_for_estimate
)"});
}

const std::string kAdvisory10Lines = advisoryLines(R"(ROUND(buffers_for_estimate / 1000) AS BUFFER_THOUSANDS,
ROUND(estd_physical_read_factor,1) AS EST_PHYS_READ_FACTR,
ROUND(estd_physical_reads / 1000) AS ESTIMATED_PHYS_READS_THOUSANDS,
estd_physical_read_time AS EST_PHYS_READ_TIME,
estd_pct_of_db_time_for_reads AS EST_PAR_DB_TIME_FOR_READS
)");

// Release 9 keeps plain counts and has no read time columns.
const std::string kAdvisory9Lines = advisoryLines(R"(buffers_for_estimate AS BUFFER_THOUSANDS,
estd_physical_read_factor AS EST_PHYS_READ_FACTR,
estd_physical_reads AS ESTIMATED_PHYS_READS_THOUSANDS
)");
const std::string kAdvisory10Sql = sqlLines(kAdvisory10Lines);
const std::string kAdvisory9Sql = sqlLines(kAdvisory9Lines);

// One advisory row, named by its label, size and factor as the grid shows
// them (a blank factor comes back empty); release 9 wraps its advisory
// without the ordering.
constexpr std::string_view kOneRow = ") Z where Z.POOL = :B5 and Z.SIZE_FOR_EST_MB = :B6 and Z.SIZE_FACTR = nvl(:B7, ' ')";
const std::string kOneRow10Sql = section::keyedLines(kAdvisory10Lines, 4, 0, kOneRow);
const std::string kOneRow9Sql = section::keyedLines(kAdvisory9Lines, 4, 1, kOneRow);

constexpr section::BindParam kBinds[] = {
    {"B1", oradb::ORATYPE_NUMBER},
    {"B2", oradb::ORATYPE_NUMBER},
    {"B3", oradb::ORATYPE_NUMBER},
    {"B4", oradb::ORATYPE_NUMBER},
    {"B5", oradb::ORATYPE_VARCHAR2},
    {"B6", oradb::ORATYPE_NUMBER},
    {"B7", oradb::ORATYPE_VARCHAR2}, // the factor as the grid shows it, a blank included
    {"bs", oradb::ORATYPE_NUMBER, BindSource::Computed, oradb::ORAPARM_INPUT, "getBLOCK_SIZE"},
    {"k2_cache", oradb::ORATYPE_NUMBER, BindSource::Computed, oradb::ORAPARM_INPUT, "getCACHE_SIZE"},
    {"k4_cache", oradb::ORATYPE_NUMBER, BindSource::Computed, oradb::ORAPARM_INPUT, "getCACHE_SIZE"},
    {"k8_cache", oradb::ORATYPE_NUMBER, BindSource::Computed, oradb::ORAPARM_INPUT, "getCACHE_SIZE"},
    {"k16_cache", oradb::ORATYPE_NUMBER, BindSource::Computed, oradb::ORAPARM_INPUT, "getCACHE_SIZE"},
    {"k32_cache", oradb::ORATYPE_NUMBER, BindSource::Computed, oradb::ORAPARM_INPUT, "getCACHE_SIZE"},
    {"def_cache", oradb::ORATYPE_NUMBER, BindSource::Computed, oradb::ORAPARM_INPUT, "getCACHE_SIZE"},
    {"kee_cache", oradb::ORATYPE_NUMBER, BindSource::Computed, oradb::ORAPARM_INPUT, "getCACHE_SIZE"},
    {"rec_cache", oradb::ORATYPE_NUMBER, BindSource::Computed, oradb::ORAPARM_INPUT, "getCACHE_SIZE"},
};

constexpr std::string_view kBlockSizeColumn[] = {"BLOCK_SIZE"};
// The cache-size record, in the order of its aliases.
constexpr std::string_view kCacheColumns[] = {"K2_CACHE",  "K4_CACHE", "K8_CACHE", "K16_CACHE",
                                              "K32_CACHE", "KEE_CACHE", "REC_CACHE", "DEF_CACHE"};
// Which alias values each computed cache parameter.
constexpr std::pair<std::string_view, std::string_view> kCacheBinds[] = {
    {"k2_cache", "K2_CACHE"},   {"k4_cache", "K4_CACHE"},   {"k8_cache", "K8_CACHE"},   {"k16_cache", "K16_CACHE"},
    {"k32_cache", "K32_CACHE"}, {"def_cache", "DEF_CACHE"}, {"kee_cache", "KEE_CACHE"}, {"rec_cache", "REC_CACHE"},
};

constexpr auto kFields9 = section::fieldsOf(clsBufferPoolAdvisory::kColumns9);

constexpr Statement kShapes[] = {
    section::withText({"getBLOCK_SIZE", {}, Fetch::Scalar, kBlockSizeColumn, false}, kBlockSizeSql),
    section::withText({"getCACHE_SIZE", {}, Fetch::Scalar, kCacheColumns, false, "10"}, kCacheSize10Sql),
    section::withText({"getCACHE_SIZE", {}, Fetch::Scalar, kCacheColumns, false, "11"}, kCacheSize10Sql),
    section::withText({"getCACHE_SIZE", {}, Fetch::Scalar, kCacheColumns, false, "9"}, kCacheSize9Sql),
    section::withText({"getBUFFER_POOL_ADVISORY_ALL", {}, Fetch::AllRows, {}, true, "10"}, kAdvisory10Sql),
    section::withText({"getBUFFER_POOL_ADVISORY_ALL", {}, Fetch::AllRows, {}, true, "11"}, kAdvisory10Sql),
    section::withText({"getBUFFER_POOL_ADVISORY_ALL", {}, Fetch::AllRows, kFields9, true, "9"}, kAdvisory9Sql),
    section::withText({"getBUFFER_POOL_ADVISORY_COL", {}, Fetch::KeyedRow, {}, true, "10"}, kOneRow10Sql),
    section::withText({"getBUFFER_POOL_ADVISORY_COL", {}, Fetch::KeyedRow, {}, true, "11"}, kOneRow10Sql),
    section::withText({"getBUFFER_POOL_ADVISORY_COL", {}, Fetch::KeyedRow, kFields9, true, "9"}, kOneRow9Sql),
};
const section::StatementTexts kStatements{kShapes};

const section::ClassDescriptor kClass{"clsBufferPoolAdvisory", section::Kind::RowSet, kBinds,
                                      clsBufferPoolAdvisory::kRecord, kStatements.all()};

constexpr section::StatementNames S{kShapes};

bool knownVersion(const std::string& v) { return v == "9" || v == "10" || v == "11"; }

// The getters run by name, resolved with every other when the catalogue is
// built (a name the class lacks stops the program there).
const section::NamedGetter kCacheSizeGetter{&clsBufferPoolAdvisory::descriptor, "getCACHE_SIZE"};
const section::NamedGetter kAllGetter{&clsBufferPoolAdvisory::descriptor, "getBUFFER_POOL_ADVISORY_ALL"};
const section::NamedGetter kColGetter{&clsBufferPoolAdvisory::descriptor, "getBUFFER_POOL_ADVISORY_COL"};

} // namespace

clsBufferPoolAdvisory::clsBufferPoolAdvisory() : SectionData(kClass) {}

const section::ClassDescriptor& clsBufferPoolAdvisory::descriptor() { return kClass; }

std::string clsBufferPoolAdvisory::computeBind(std::string_view name)
{
    if (name == "bs")
        return queryScalar(kStatements(S("getBLOCK_SIZE")), ScalarFailure::RemoveBinds, "-1");
    if (name == "k2_cache" && !getCACHE_SIZE())
        throw std::runtime_error("no cache sizes");
    for (const auto& [bind, alias] : kCacheBinds)
        if (bind == name)
            for (std::size_t i = 0; i < std::size(kCacheColumns); ++i)
                if (kCacheColumns[i] == alias)
                    return m_cacheSize.at(i);
    return SectionData::computeBind(name);
}

bool clsBufferPoolAdvisory::getCACHE_SIZE()
{
    m_cacheSize.clear();
    if (!knownVersion(version())) {
        // No statement for this release: the read fails like a refused one.
        unsetBAIND_VALUE();
        showFailure("getCACHE_SIZE");
        return false;
    }
    auto record = queryRecord(statement(kCacheSizeGetter, version()), ScalarFailure::RemoveBinds);
    if (!record)
        return false;
    m_cacheSize = std::move(*record);
    return true;
}

bool clsBufferPoolAdvisory::getBUFFER_POOL_ADVISORY_ALL(int pair)
{
    return fetch(statement(kAllGetter, version()), pair);
}

bool clsBufferPoolAdvisory::getBUFFER_POOL_ADVISORY_COL(int pair)
{
    return fetch(statement(kColGetter, version()), pair);
}
