#pragma once

#include "sections/common/SectionData.h"

// "PGA Aggr Target Histogram": the work-area executions of a pair by optimal
// size bucket (STATS$SQL_WORKAREA_HISTOGRAM, end minus start), and one bucket,
// named by its two bound texts, for one pair.
class clsPGAAggrTargetHistogram : public section::SectionData {
public:
    clsPGAAggrTargetHistogram();
    static const section::ClassDescriptor& descriptor();

    static constexpr section::FieldDef kRecord[] = {
        {"LOW_OPTIMAL"},   {"HIGH_OPTIMAL"},   {"TOTAL_EXECS"},
        {"OPTIMAL_EXECS"}, {"ONE_PASS_EXECS"}, {"MULTI_PASS_EXECS"},
    };

    // B1 to B4 of the pair, the bucket's lower and upper bound texts.

    bool getPGA_AGGR_TARGET_HISTOGRAM_ALL(int pair);
    bool getPGA_AGGR_TARGET_HISTOGRAM_COL(int pair);
};
