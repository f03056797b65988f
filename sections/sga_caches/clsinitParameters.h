#pragma once

#include "sections/common/MetricTable.h"
#include "sections/common/SectionData.h"

// "init.ora Parameters": the parameters of the pair's end snapshot that are
// not at their defaults, were modified, or changed since the begin snapshot
// (names starting with two underscores left out), with the begin value and,
// where it differs, the end value. A row-set class keyed by the name (B5).
class clsinitParameters : public section::SectionData {
public:
    clsinitParameters();
    static const section::ClassDescriptor& descriptor();

    // The grid's columns, the key first; the record is their fields.
    static constexpr section::Column kColumns[] = {
        {"PARAMETER NAME", "PARAMETER_NAME"},
        {"START VALUE", "BEGIN_VALUE"},
        {"END VALUE", "END_VALUE"},
    };
    static constexpr auto kRecord = section::recordOf(kColumns);

    bool getINIT_PARAMETERS_ALL(int pair);
    bool getINIT_PARAMETERS_COL(int pair);
};
