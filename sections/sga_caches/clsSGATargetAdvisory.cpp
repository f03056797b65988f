#include "clsSGATargetAdvisory.h"

#include "sections/common/SqlText.h"

namespace {

using section::Fetch;
using section::Statement;

constexpr std::string_view kAdvice = R"(select
sga_size                     AS SGA_TARGET_SIZE_MB,
ROUND(sga_size_factor,1)     AS SGA_SIZE_FACTOR,
estd_db_time                 AS EST_DB_TIME_SEC,
ROUND(estd_db_time_factor,1) AS EST_DB_TIME_FACTOR,
estd_physical_reads          AS EST_PHYSICAL_READS
from stats$sga_target_advice
where snap_id           = :B4
and dbid                = :B1
and instance_number     = :B2
order by sga_size
)";

// The keyed statement keeps the ordering of the all-rows one.
const std::string kAdviceAll = section::sqlLines(kAdvice);
const std::string kAdviceKeyed =
    section::keyedLines(kAdvice, 4, 0, ") Z where Z.SGA_TARGET_SIZE_MB = :B5 and Z.SGA_SIZE_FACTOR = :B6");

constexpr Statement kShapes[] = {
    section::withText({"getSGA_TARGET_ADVISORY_ALL", {}, Fetch::AllRows}, kAdviceAll),
    section::withText({"getSGA_TARGET_ADVISORY_COL", {}, Fetch::KeyedRow}, kAdviceKeyed),
};
const section::StatementTexts kStatements{kShapes};

constexpr section::BindParam kBinds[] = {
    {"B1", oradb::ORATYPE_NUMBER}, {"B2", oradb::ORATYPE_NUMBER}, {"B3", oradb::ORATYPE_NUMBER},
    {"B4", oradb::ORATYPE_NUMBER}, {"B5", oradb::ORATYPE_NUMBER}, {"B6", oradb::ORATYPE_NUMBER},
};

const section::ClassDescriptor kClass{"clsSGATargetAdvisory", section::Kind::RowSet, kBinds,
                                      clsSGATargetAdvisory::kRecord, kStatements.all()};

constexpr section::StatementNames S{kShapes};

} // namespace

clsSGATargetAdvisory::clsSGATargetAdvisory() : SectionData(kClass) {}

const section::ClassDescriptor& clsSGATargetAdvisory::descriptor() { return kClass; }

bool clsSGATargetAdvisory::getSGA_TARGET_ADVISORY_ALL(int pair) { return fetch(kStatements(S("getSGA_TARGET_ADVISORY_ALL")), pair); }
bool clsSGATargetAdvisory::getSGA_TARGET_ADVISORY_COL(int pair) { return fetch(kStatements(S("getSGA_TARGET_ADVISORY_COL")), pair); }
