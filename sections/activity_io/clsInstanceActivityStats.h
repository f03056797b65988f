#pragma once

#include <string_view>

#include "sections/common/MetricTable.h"
#include "sections/common/SectionData.h"

// "Instance Activity Stats[1]", "[2]" and "[3]": the growth of every
// cumulative STATS$SYSSTAT statistic with its rates per second and per
// transaction ([1]), the four level statistics at both snapshots ([2]), and
// the redo log switches of the instance's threads ([3]). One row-set class
// serves the three; each getter pair fills only its own fields. The same
// statements on every version.
class clsInstanceActivityStats : public section::SectionData {
public:
    clsInstanceActivityStats();
    static const section::ClassDescriptor& descriptor();

    // The columns of each grid, the statistic first; the record is their
    // fields, each once.
    static constexpr section::Column kColumns1[] = {
        {"STATISTIC", "STATISTIC"}, {"TOTAL", "TOTAL"}, {"PER SECOND", "PER_SECOND"}, {"PER TRANS", "PER_TRANS"},
    };
    static constexpr section::Column kColumns2[] = {
        {"STATISTIC", "STATISTIC"}, {"START VALUE", "START_VALUE"}, {"END VALUE", "END_VALUE"},
    };
    static constexpr section::Column kColumns3[] = {
        {"STATISTIC", "STATISTIC"}, {"TOTAL", "TOTAL"}, {"PER HOUR", "PER_HOUR"},
    };
    static constexpr auto kRecord = section::sharedRecord<7>(kColumns1, kColumns2, kColumns3);

    // B1 to B4 of the pair and B5, the statistic's name ("" in the grid);
    // ela and tran follow from their statements.

    bool getMAIN1_ALL(int pair);
    bool getMAIN1_COL(int pair);
    bool getMAIN2_ALL(int pair);
    bool getMAIN2_COL(int pair);
    // [3] has no key: both run the one statement, _COL keeps its first row.
    bool getMAIN3_ALL(int pair);
    bool getMAIN3_COL(int pair);
};
