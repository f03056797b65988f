#pragma once

#include <string>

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
    bool setBAIND_VALUE(const std::string& b1, const std::string& b2, const std::string& b3, const std::string& b4,
                        const std::string& b5, const std::string& b6)
    {
        return bind({b1, b2, b3, b4, b5, b6});
    }
    bool getMEMORY_TARGET_ADVICE_ALL(int pair);
    bool getMEMORY_TARGET_ADVICE_COL(int pair);
};
