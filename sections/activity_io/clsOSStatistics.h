#pragma once

#include "sections/common/SectionData.h"

// "OS Statistics": the STATS$OSSTAT statistics of a pair, the growth of the
// counting ones and the end value of the others, grouped by kind. Versions
// "9" and "10" name the end-value statistics by id (form A); any other
// version, so "11", takes them from the cumulative flag and leaves out the
// load statistics (form B).
class clsOSStatistics : public section::SectionData {
public:
    clsOSStatistics();
    static const section::ClassDescriptor& descriptor();

    static constexpr section::FieldDef kRecord[] = {{"STATISTIC"}, {"TOTAL"}};

    // B1 to B4 of the pair and B5, the statistic's name ("" in the grid).

    bool getOS_STATISTICS_ALL(int pair);
    bool getOS_STATISTICS_COL(int pair);
};
