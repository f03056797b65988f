#pragma once

#include "sections/common/SectionData.h"

// "RAC Statistics": the number of OPEN threads of STATS$THREAD at the begin and
// the end snapshot of a pair. A single-row class with one getter for both fields;
// Oracle 10 and 11 RAC.
class clsRACStatistics : public section::SectionData {
public:
    clsRACStatistics();
    static const section::ClassDescriptor& descriptor();

    static constexpr section::FieldDef kRecord[] = {
        {"START_NUMBER_OF_INSTANCES"}, {"END_NUMBER_OF_INSTANCES"},
    };

    bool getNUMBER_OF_INSTANCES(int pair);
};
