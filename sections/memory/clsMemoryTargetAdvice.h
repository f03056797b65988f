#pragma once

#include "sections/common/SectionData.h"

// "Memory Target Advice": the end snapshot's memory target advice, each size
// with its factor, the change of its estimated DB time against the begin
// snapshot's advice of the same size and version, and "Y" where the begin
// snapshot has no such advice (STATS$MEMORY_TARGET_ADVICE). Oracle 11.
class clsMemoryTargetAdvice : public section::SectionData {
public:
    clsMemoryTargetAdvice();
    static const section::ClassDescriptor& descriptor();

    static constexpr section::FieldDef kRecord[] = {{"MS"}, {"MSF"}, {"EDBT"}, {"AV"}};

    // B5, B6 (NUMBER): the memory size and the rounded size factor of the
    // keyed statement ("" and "" for the interval grid).
    bool getMEMORY_TARGET_ADVICE_ALL(int pair);
    bool getMEMORY_TARGET_ADVICE_COL(int pair);
};
