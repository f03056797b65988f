#include "clsGlobalEnqueueStats.h"

#include "sections/common/ComputedBinds.h"
#include "sections/common/SqlText.h"

namespace {

using section::Fetch;
using section::Statement;

constexpr std::string_view kLines = R"(select
b.name AS STATISTIC,
e.value - b.value AS TOTAL,
DECODE(:ELA,0,' ',ROUND((e.value - b.value) / :ELA,1)) AS PER_SECOND,
DECODE(:TRAN,0,' ',ROUND((e.value - b.value) / :TRAN,1)) AS PER_TRANS
from stats$dlm_misc b, stats$dlm_misc e
where b.snap_id = :B3
and e.snap_id = :B4
and b.instance_number = :B2
and e.instance_number = :B2
and b.dbid = :B1
and e.dbid = :B1
and e.statistic# = b.statistic#
order by b.name
)";

const std::string kAllSql = section::sqlLines(kLines);
const std::string kKeyedSql = section::keyedLines(kLines, 4, 1, ") z where z.STATISTIC = :B5");

// ELA and TRAN read B1 to B4, so they come after the keys.
constexpr section::BindParam kBinds[] = {
    {"B1", oradb::ORATYPE_NUMBER}, {"B2", oradb::ORATYPE_NUMBER},   {"B3", oradb::ORATYPE_NUMBER},
    {"B4", oradb::ORATYPE_NUMBER}, {"B5", oradb::ORATYPE_VARCHAR2}, section::kELA,
    section::kTRAN,
};

constexpr Statement kShapes[] = {
    section::kGetELA,
    section::kGetTRAN,
    section::withText({"getGLOBAL_ENQUEUE_STATS_ALL", {}, Fetch::AllRows}, kAllSql),
    section::withText({"getGLOBAL_ENQUEUE_STATS_COL", {}, Fetch::KeyedRow}, kKeyedSql),
};
const section::StatementTexts kStatements{kShapes};

const section::ClassDescriptor kClass{"clsGlobalEnqueueStats", section::Kind::RowSet, kBinds,
                                      clsGlobalEnqueueStats::kRecord, kStatements.all()};

constexpr section::StatementNames S{kShapes};

} // namespace

clsGlobalEnqueueStats::clsGlobalEnqueueStats() : SectionData(kClass) {}

const section::ClassDescriptor& clsGlobalEnqueueStats::descriptor() { return kClass; }

bool clsGlobalEnqueueStats::getGLOBAL_ENQUEUE_STATS_ALL(int pair) { return fetch(kStatements(S("getGLOBAL_ENQUEUE_STATS_ALL")), pair); }
bool clsGlobalEnqueueStats::getGLOBAL_ENQUEUE_STATS_COL(int pair) { return fetch(kStatements(S("getGLOBAL_ENQUEUE_STATS_COL")), pair); }
