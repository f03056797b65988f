#pragma once

#include "sections/common/SectionData.h"

// "init.ora Parameters": the parameters of the pair's end snapshot that are
// not at their defaults, were modified, or changed since the begin snapshot
// (names starting with two underscores left out), with the begin value and,
// where it differs, the end value. A row-set class keyed by the name (B5).
class clsinitParameters : public section::SectionData {
public:
    clsinitParameters();
    static const section::ClassDescriptor& descriptor();

    static constexpr section::FieldDef kRecord[] = {
        {"PARAMETER_NAME"}, {"BEGIN_VALUE"}, {"END_VALUE"},
    };

    bool setBAIND_VALUE(const std::string& dbid, const std::string& instanceNumber, const std::string& startSnapId,
                        const std::string& endSnapId, const std::string& parameterName)
    {
        return bind({dbid, instanceNumber, startSnapId, endSnapId, parameterName});
    }
    bool getINIT_PARAMETERS_ALL(int pair);
    bool getINIT_PARAMETERS_COL(int pair);
};
