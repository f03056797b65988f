#pragma once

#include "sections/common/MetricTable.h"
#include "sections/common/SectionData.h"

// "SQL Memory Statistics": four figures of STATS$SQL_STATISTICS at the pair's
// two snapshots and their change relative to the end value. A single-row
// class; every row reads the same pair of rows (b_ the begin, e_ the end
// snapshot's). Every quotient is guarded: a divisor of 0 gives a blank (' ')
// instead of an error.
class clsSQLMemoryStatistics : public section::SectionData {
public:
    clsSQLMemoryStatistics();
    static const section::ClassDescriptor& descriptor();

    static constexpr section::Metric kMetrics[] = {
        section::metric(
            "Avg Cursor Size (KB):", "getAVG_CURSOR_SIZE_KB",
            {{"AVG_CURSOR_SIZE_KB_BIGIN", "DECODE(b_total_cursors,0,' ',ROUND(b_total_sql_mem / 1024 / b_total_cursors,2))"},
             {"AVG_CURSOR_SIZE_KB_END", "DECODE(e_total_cursors,0,' ',ROUND(e_total_sql_mem / 1024 / e_total_cursors,2))"},
             {"AVG_CURSOR_SIZE_KB_DIFF",
              "DECODE(b_total_cursors,0,' ',DECODE(e_total_cursors,0,' ',DECODE(e_total_sql_mem,0,' ',ROUND(100 * "
              "((e_total_sql_mem / 1024 / e_total_cursors) - (b_total_sql_mem / 1024 / b_total_cursors)) / "
              "(e_total_sql_mem / 1024 / e_total_cursors),2))))"}}),
        section::metric(
            "Cursor to Parent ratio:", "getCURSOR_TO_PARENT_RATIO",
            {{"CURSOR_TO_PARENT_RATIO_BIGIN", "DECODE(b_total_sql,0,' ',ROUND(b_total_cursors / b_total_sql,2))"},
             {"CURSOR_TO_PARENT_RATIO_END", "DECODE(e_total_sql,0,' ',ROUND(e_total_cursors / e_total_sql,2))"},
             {"CURSOR_TO_PARENT_RATIO_DIFF",
              "DECODE(b_total_sql,0,' ',DECODE(e_total_sql,0,' ',DECODE(e_total_cursors,0,' ',ROUND(100 * "
              "((e_total_cursors / e_total_sql) - (b_total_cursors / b_total_sql)) / (e_total_cursors / "
              "e_total_sql),2))))"}}),
        section::metric("Total Cursors:", "getTOTAL_CURSORS",
                        {{"TOTAL_CURSORS_BIGIN", "b_total_cursors"},
                         {"TOTAL_CURSORS_END", "e_total_cursors"},
                         {"TOTAL_CURSORS_DIFF",
                          "DECODE(e_total_cursors,0,' ',ROUND(100 * ((e_total_cursors) - (b_total_cursors)) / "
                          "(e_total_cursors),2))"}}),
        section::metric("Total Parents:", "getTOTAL_PARENTS",
                        {{"TOTAL_PARENTS_BIGIN", "b_total_sql"},
                         {"TOTAL_PARENTS_END", "e_total_sql"},
                         {"TOTAL_PARENTS_DIFF",
                          "DECODE(e_total_sql,0,' ',ROUND(100 * ((e_total_sql) - (b_total_sql)) / (e_total_sql),2))"}}),
    };
    static constexpr auto kRecord = section::recordOf<section::fieldCount(kMetrics)>(kMetrics);

    bool getALL(int pair) { return fetchTable(kMetrics, pair); }
};
