#include "clsSGAMemorySummary.h"

#include "sections/common/SqlText.h"

namespace {

using section::Fetch;
using section::Statement;

constexpr std::string_view kRegions = R"(select
e.name                                                                     AS SGA_REGIONS,
ROUND(b.value / 1024 / 1024,2)                                             AS START_SIZE_MB,
ROUND(e.value / 1024 / 1024,2)                                             AS END_SIZE_MB,
DECODE(e.value - b.value,0,' ',ROUND((e.value - b.value) / 1024 / 1024,2)) AS DIFF_SIZE_MB
from stats$sga b, stats$sga e
where e.snap_id         = :B4
and   e.dbid            = :B1
and   e.instance_number = :B2
and   b.snap_id         = :B3
and   b.dbid            = :B1
and   b.instance_number = :B2
and   b.name            = e.name
order by SGA_REGIONS
)";

const std::string kRegionsAll = section::sqlLines(kRegions);
const std::string kRegionsKeyed = section::keyedLines(kRegions, 4, 1, ") Z where Z.SGA_REGIONS = :B5");

constexpr Statement kShapes[] = {
    section::withText({"getSGA_MEMORY_SUMMARY_ALL", {}, Fetch::AllRows}, kRegionsAll),
    section::withText({"getSGA_MEMORY_SUMMARY_COL", {}, Fetch::KeyedRow}, kRegionsKeyed),
};
const section::StatementTexts kStatements{kShapes};

constexpr section::BindParam kBinds[] = {
    {"B1", oradb::ORATYPE_NUMBER}, {"B2", oradb::ORATYPE_NUMBER},   {"B3", oradb::ORATYPE_NUMBER},
    {"B4", oradb::ORATYPE_NUMBER}, {"B5", oradb::ORATYPE_VARCHAR2},
};

const section::ClassDescriptor kClass{"clsSGAMemorySummary", section::Kind::RowSet, kBinds,
                                      clsSGAMemorySummary::kRecord, kStatements.all()};

constexpr section::StatementNames S{kShapes};

} // namespace

clsSGAMemorySummary::clsSGAMemorySummary() : SectionData(kClass) {}

const section::ClassDescriptor& clsSGAMemorySummary::descriptor() { return kClass; }

bool clsSGAMemorySummary::getSGA_MEMORY_SUMMARY_ALL(int pair) { return fetch(kStatements(S("getSGA_MEMORY_SUMMARY_ALL")), pair); }
bool clsSGAMemorySummary::getSGA_MEMORY_SUMMARY_COL(int pair) { return fetch(kStatements(S("getSGA_MEMORY_SUMMARY_COL")), pair); }
