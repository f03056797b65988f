#pragma once

#include <string_view>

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

    static constexpr section::FieldDef kRecord[] = {
        {"STATISTIC"}, {"TOTAL"}, {"PER_SECOND"}, {"PER_TRANS"}, {"START_VALUE"}, {"END_VALUE"}, {"PER_HOUR"},
    };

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
