#pragma once

#include "sections/common/SectionData.h"

// "Java Pool Advisory": the STATS$JAVA_POOL_ADVICE rows stored with the
// pair's end snapshot whose estimated memory objects are above 0, one per
// candidate Java pool size. A row-set class keyed by the size (B5) and the
// rounded size factor (B6).
class clsJavaPoolAdvisory : public section::SectionData {
public:
    clsJavaPoolAdvisory();
    static const section::ClassDescriptor& descriptor();

    static constexpr section::FieldDef kRecord[] = {
        {"JAVA_POOL_SIZE_MB"},    {"JP_SIZE_FACTR"},         {"EST_LC_SIZE_MB"},
        {"EST_LC_MEM_OBJ"},       {"EST_LC_TIME_SAVED_SEC"}, {"EST_LC_TIME_SAVED_FACTR"},
        {"EST_LC_LOAD_TIME_SEC"}, {"EST_LC_LOAD_TIME_FACTR"}, {"EST_LC_MEM_OBJ_HITS"},
    };

    bool setBAIND_VALUE(const std::string& dbid, const std::string& instanceNumber, const std::string& startSnapId,
                        const std::string& endSnapId, const std::string& size, const std::string& factor)
    {
        return bind({dbid, instanceNumber, startSnapId, endSnapId, size, factor});
    }
    bool getJAVA_POOL_ADVISORY_ALL(int pair);
    bool getJAVA_POOL_ADVISORY_COL(int pair);
};
