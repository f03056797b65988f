#include "clsPGAMemoryAdvisory.h"

#include "sections/common/SqlText.h"

namespace {

using section::Fetch;
using section::Statement;

// The keyed text wraps the ordered select as it stands.
const section::RowSetSql kSql = section::rowSetSql(section::sqlLines(R"(select
ROUND(pga_target_for_estimate / 1024 / 1024) AS PGA_TARGET_EST_MB,
ROUND(pga_target_factor,1) AS SIZE_FACTR,
ROUND(bytes_processed / 1024 / 1024,1) AS W_A_MB_PROCESSED,
ROUND(estd_extra_bytes_rw / 1024 / 1024,1) AS W_A_MB_READ_WRITTEN_TO_DISK,
ROUND(estd_pga_cache_hit_percentage,1) AS CACHE_HIT_PAR,
estd_overalloc_count AS OVERALLOC_COUNT
from stats$pga_target_advice e
where snap_id = :B4
and dbid = :B1
and instance_number = :B2
order by pga_target_for_estimate
)"), "", "Z.PGA_TARGET_EST_MB = :B5 and Z.SIZE_FACTR = :B6");

constexpr section::BindParam kBinds[] = {
    {"B1", oradb::ORATYPE_NUMBER}, {"B2", oradb::ORATYPE_NUMBER}, {"B3", oradb::ORATYPE_NUMBER},
    {"B4", oradb::ORATYPE_NUMBER}, {"B5", oradb::ORATYPE_NUMBER}, {"B6", oradb::ORATYPE_NUMBER},
};

constexpr Statement kShapes[] = {
    section::withText({"getPGA_MEMORY_ADVISORY_ALL", {}, Fetch::AllRows}, kSql.all),
    section::withText({"getPGA_MEMORY_ADVISORY_COL", {}, Fetch::KeyedRow}, kSql.keyed),
};
const section::StatementTexts kStatements{kShapes};

const section::ClassDescriptor kClass{"clsPGAMemoryAdvisory", section::Kind::RowSet, kBinds,
                                      clsPGAMemoryAdvisory::kRecord, kStatements.all()};

constexpr section::StatementNames S{kShapes};

} // namespace

clsPGAMemoryAdvisory::clsPGAMemoryAdvisory() : SectionData(kClass) {}

const section::ClassDescriptor& clsPGAMemoryAdvisory::descriptor() { return kClass; }

bool clsPGAMemoryAdvisory::getPGA_MEMORY_ADVISORY_ALL(int pair) { return fetch(kStatements(S("getPGA_MEMORY_ADVISORY_ALL")), pair); }
bool clsPGAMemoryAdvisory::getPGA_MEMORY_ADVISORY_COL(int pair) { return fetch(kStatements(S("getPGA_MEMORY_ADVISORY_COL")), pair); }
