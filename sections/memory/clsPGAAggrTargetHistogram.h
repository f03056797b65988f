#pragma once

#include "sections/common/MetricTable.h"
#include "sections/common/SectionData.h"

// "PGA Aggr Target Histogram": the work-area executions of a pair by optimal
// size bucket (STATS$SQL_WORKAREA_HISTOGRAM, end minus start), and one bucket,
// named by its two bound texts, for one pair.
class clsPGAAggrTargetHistogram : public section::SectionData {
public:
    clsPGAAggrTargetHistogram();
    static const section::ClassDescriptor& descriptor();

    // The grid's columns, the bucket's two bounds (the keys) first; the
    // record is their fields.
    static constexpr section::Column kColumns[] = {
        {"LOW OPTIMAL", "LOW_OPTIMAL"},     {"HIGH OPTIMAL", "HIGH_OPTIMAL"},
        {"TOTAL EXECS", "TOTAL_EXECS"},     {"OPTIMAL EXECS", "OPTIMAL_EXECS"},
        {"1-PASS EXECS", "ONE_PASS_EXECS"}, {"M-PASS EXECS", "MULTI_PASS_EXECS"},
    };
    static constexpr auto kRecord = section::recordOf(kColumns);

    // B5, B6: the bucket's lower and upper bound texts ("" for the grid).
    bool getPGA_AGGR_TARGET_HISTOGRAM_ALL(int pair);
    bool getPGA_AGGR_TARGET_HISTOGRAM_COL(int pair);
};
