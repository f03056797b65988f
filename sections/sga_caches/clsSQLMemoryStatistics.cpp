#include "clsSQLMemoryStatistics.h"

#include <string>

#include "sections/common/SqlText.h"

namespace {

using section::Fetch;
using section::Statement;

// One statement per figure over the same pair of rows, the begin (b) and end
// (e) row of stats$sql_statistics. Every quotient is guarded: a divisor of 0
// gives a blank (' ') instead of an error. The texts are assembled when the
// program starts.
const std::string kPair = section::sqlLines(R"(from
(
    select
    nvl(b.total_cursors, 0) AS b_total_cursors,
    nvl(e.total_cursors, 0) AS e_total_cursors,
    nvl(b.total_sql, 0) AS b_total_sql,
    nvl(e.total_sql, 0) AS e_total_sql,
    nvl(b.total_sql_mem, 0) AS b_total_sql_mem,
    nvl(e.total_sql_mem, 0) AS e_total_sql_mem
    from stats$sql_statistics b, stats$sql_statistics e
    where b.snap_id         = :B3
    and   e.snap_id         = :B4
    and   b.instance_number = :B2
    and   e.instance_number = :B2
    and   b.dbid            = :B1
    and   e.dbid            = :B1
)
)");

// The figure's select list (one line per column) over the pair.
std::string figure(std::string_view selectList) { return section::sqlJoin({section::sqlLines(selectList), kPair}); }

const std::string kAvgCursorSize = figure(R"(select
DECODE(b_total_cursors,0,' ',ROUND(b_total_sql_mem / 1024 / b_total_cursors,2)) AS AVG_CURSOR_SIZE_KB_BIGIN,
DECODE(e_total_cursors,0,' ',ROUND(e_total_sql_mem / 1024 / e_total_cursors,2)) AS AVG_CURSOR_SIZE_KB_END,
DECODE(b_total_cursors,0,' ',DECODE(e_total_cursors,0,' ',DECODE(e_total_sql_mem,0,' ',ROUND(100 * ((e_total_sql_mem / 1024 / e_total_cursors) - (b_total_sql_mem / 1024 / b_total_cursors)) / (e_total_sql_mem / 1024 / e_total_cursors),2)))) AS AVG_CURSOR_SIZE_KB_DIFF
)");

const std::string kCursorToParent = figure(R"(select
DECODE(b_total_sql,0,' ',ROUND(b_total_cursors / b_total_sql,2)) AS CURSOR_TO_PARENT_RATIO_BIGIN,
DECODE(e_total_sql,0,' ',ROUND(e_total_cursors / e_total_sql,2)) AS CURSOR_TO_PARENT_RATIO_END,
DECODE(b_total_sql,0,' ',DECODE(e_total_sql,0,' ',DECODE(e_total_cursors,0,' ',ROUND(100 * ((e_total_cursors / e_total_sql) - (b_total_cursors / b_total_sql)) / (e_total_cursors / e_total_sql),2)))) AS CURSOR_TO_PARENT_RATIO_DIFF
)");

const std::string kTotalCursors = figure(R"(select
b_total_cursors AS TOTAL_CURSORS_BIGIN,
e_total_cursors AS TOTAL_CURSORS_END,
DECODE(e_total_cursors,0,' ',ROUND(100 * ((e_total_cursors) - (b_total_cursors)) / (e_total_cursors),2)) AS TOTAL_CURSORS_DIFF
)");

const std::string kTotalParents = figure(R"(select
b_total_sql AS TOTAL_PARENTS_BIGIN,
e_total_sql AS TOTAL_PARENTS_END,
DECODE(e_total_sql,0,' ',ROUND(100 * ((e_total_sql) - (b_total_sql)) / (e_total_sql),2)) AS TOTAL_PARENTS_DIFF
)");

constexpr std::string_view kAvgCursorSizeFields[] = {"AVG_CURSOR_SIZE_KB_BIGIN", "AVG_CURSOR_SIZE_KB_END",
                                                     "AVG_CURSOR_SIZE_KB_DIFF"};
constexpr std::string_view kCursorToParentFields[] = {"CURSOR_TO_PARENT_RATIO_BIGIN", "CURSOR_TO_PARENT_RATIO_END",
                                                      "CURSOR_TO_PARENT_RATIO_DIFF"};
constexpr std::string_view kTotalCursorsFields[] = {"TOTAL_CURSORS_BIGIN", "TOTAL_CURSORS_END", "TOTAL_CURSORS_DIFF"};
constexpr std::string_view kTotalParentsFields[] = {"TOTAL_PARENTS_BIGIN", "TOTAL_PARENTS_END", "TOTAL_PARENTS_DIFF"};

constexpr Statement kShapes[] = {
    {"getAVG_CURSOR_SIZE_KB", {}, Fetch::Metric, kAvgCursorSizeFields},
    {"getCURSOR_TO_PARENT_RATIO", {}, Fetch::Metric, kCursorToParentFields},
    {"getTOTAL_CURSORS", {}, Fetch::Metric, kTotalCursorsFields},
    {"getTOTAL_PARENTS", {}, Fetch::Metric, kTotalParentsFields},
};

const std::string kTexts[] = {kAvgCursorSize, kCursorToParent, kTotalCursors, kTotalParents};
const section::StatementTexts kStatements{kShapes, kTexts};

const section::ClassDescriptor kClass{"clsSQLMemoryStatistics", section::Kind::SingleRow, section::kPairBinds,
                                      clsSQLMemoryStatistics::kRecord, kStatements.all()};

constexpr std::string_view kAll[] = {"getAVG_CURSOR_SIZE_KB", "getCURSOR_TO_PARENT_RATIO", "getTOTAL_CURSORS",
                                     "getTOTAL_PARENTS"};

constexpr section::StatementNames S{kShapes};

} // namespace

clsSQLMemoryStatistics::clsSQLMemoryStatistics() : SectionData(kClass) {}

const section::ClassDescriptor& clsSQLMemoryStatistics::descriptor() { return kClass; }

bool clsSQLMemoryStatistics::getALL(int pair) { return fetchInOrder(kAll, pair); }
bool clsSQLMemoryStatistics::getAVG_CURSOR_SIZE_KB(int pair) { return fetch(kStatements(S("getAVG_CURSOR_SIZE_KB")), pair); }
bool clsSQLMemoryStatistics::getCURSOR_TO_PARENT_RATIO(int pair) { return fetch(kStatements(S("getCURSOR_TO_PARENT_RATIO")), pair); }
bool clsSQLMemoryStatistics::getTOTAL_CURSORS(int pair) { return fetch(kStatements(S("getTOTAL_CURSORS")), pair); }
bool clsSQLMemoryStatistics::getTOTAL_PARENTS(int pair) { return fetch(kStatements(S("getTOTAL_PARENTS")), pair); }
