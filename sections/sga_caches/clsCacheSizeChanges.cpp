#include "clsCacheSizeChanges.h"

#include "sections/common/SqlText.h"

namespace {

using section::Fetch;
using section::Statement;

// One lag() over the pools' rows of the range, ordered by name and snapshot:
// a row whose predecessor has the same name pairs a snapshot with the one
// before it.
constexpr std::string_view kChanges = R"(select
decode(name,    '__db_cache_size',      'Buffer Cache',
                '__shared_pool_size',   'Shared Pool',
                '__large_pool_size',    'Large Pool',
                '__java_pool_size',     'Java Pool',
                '__streams_pool_size',  'Streams Pool'
) AS CACHE,
DECODE(start_value,null,' ',ROUND(start_value,2)) AS START_SIZE_MB,
DECODE(end_value,null,' ',ROUND(end_value,2)) AS END_SIZE_MB,
DECODE(end_value - start_value,null,' ',ROUND(end_value - start_value,2)) AS DIFF_SIZE_MB
from
(
    select
    snap_id,
    name,
    to_number(value) / 1024 / 1024 AS end_value,
    to_number((lag(value, 1, null) over (order by name, snap_id))) / 1024 / 1024 AS start_value,
    (lag(name, 1, null)  over (order by name, snap_id)) AS start_name
    from stats$parameter
    where snap_id between :B3 and :B4
    and dbid            = :B1
    and instance_number = :B2
    and name in (
                    '__shared_pool_size',
                    '__db_cache_size',
                    '__large_pool_size',
                    '__java_pool_size',
                    '__streams_pool_size'
    )
)
where name     = start_name
order by end_value desc
)";

const std::string kChangesAll = section::sqlLines(kChanges);
const std::string kChangesKeyed = section::keyedLines(kChanges, 4, 1, ") Z where Z.CACHE = :B5");

constexpr Statement kShapes[] = {
    section::withText({"getCACHE_SIZE_CHANGES_ALL", {}, Fetch::AllRows}, kChangesAll),
    section::withText({"getCACHE_SIZE_CHANGES_COL", {}, Fetch::KeyedRow}, kChangesKeyed),
};
const section::StatementTexts kStatements{kShapes};

constexpr section::BindParam kBinds[] = {
    {"B1", oradb::ORATYPE_NUMBER}, {"B2", oradb::ORATYPE_NUMBER},   {"B3", oradb::ORATYPE_NUMBER},
    {"B4", oradb::ORATYPE_NUMBER}, {"B5", oradb::ORATYPE_VARCHAR2},
};

const section::ClassDescriptor kClass{"clsCacheSizeChanges", section::Kind::RowSet, kBinds,
                                      clsCacheSizeChanges::kRecord, kStatements.all()};

constexpr section::StatementNames S{kShapes};

} // namespace

clsCacheSizeChanges::clsCacheSizeChanges() : SectionData(kClass) {}

const section::ClassDescriptor& clsCacheSizeChanges::descriptor() { return kClass; }

bool clsCacheSizeChanges::getCACHE_SIZE_CHANGES_ALL(int pair) { return fetch(kStatements(S("getCACHE_SIZE_CHANGES_ALL")), pair); }
bool clsCacheSizeChanges::getCACHE_SIZE_CHANGES_COL(int pair) { return fetch(kStatements(S("getCACHE_SIZE_CHANGES_COL")), pair); }
