#pragma once

#include "sections/common/MetricTable.h"
#include "sections/common/SectionData.h"

// "Memory Target Advice": the end snapshot's memory target advice, each size
// with its factor, the change of its estimated DB time against the begin
// snapshot's advice of the same size and version, and "Y" where the begin
// snapshot has no such advice (STATS$MEMORY_TARGET_ADVICE). Oracle 11.
class clsMemoryTargetAdvice : public section::SectionData {
public:
    clsMemoryTargetAdvice();
    static const section::ClassDescriptor& descriptor();

    // The grid's columns, the two keys (size and factor) first; the record is
    // their fields.
    static constexpr section::Column kColumns[] = {
        {"MEMORY SIZE(M)", "MS"},
        {"MEMORY SIZE FACTOR", "MSF"},
        {"EST.DB TIME(S)", "EDBT"},
        {"ADVICE RESET", "AV"},
    };
    static constexpr auto kRecord = section::recordOf(kColumns);

    // B5, B6 (NUMBER): the memory size and the rounded size factor of the
    // keyed statement ("" and "" for the interval grid).
    bool getMEMORY_TARGET_ADVICE_ALL(int pair);
    bool getMEMORY_TARGET_ADVICE_COL(int pair);
};
