#pragma once

#include <string>

#include "sections/common/SectionData.h"

// "Memory Dynamic Components": every dynamically sized memory component
// present at both snapshots of a pair, with its size at each, the resize
// operations in between and its last operation as the end snapshot recorded
// it (STATS$MEMORY_DYNAMIC_COMPS). Oracle 11.
class clsMemoryDynamicComponents : public section::SectionData {
public:
    clsMemoryDynamicComponents();
    static const section::ClassDescriptor& descriptor();

    static constexpr section::FieldDef kRecord[] = {
        {"COMP"}, {"BEG_SIZE"}, {"END_SIZE"}, {"OP_CNT"}, {"LOMOD"}, {"LOTIM"},
    };

    // B5: the abbreviated component name of the keyed statement ("" for the
    // interval grid).
    bool setBAIND_VALUE(const std::string& b1, const std::string& b2, const std::string& b3, const std::string& b4,
                        const std::string& b5)
    {
        return bind({b1, b2, b3, b4, b5});
    }
    bool getMEMORY_DYNAMIC_COMPONENTS_ALL(int pair);
    bool getMEMORY_DYNAMIC_COMPONENTS_COL(int pair);
};
