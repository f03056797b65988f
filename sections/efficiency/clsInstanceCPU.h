#pragma once

#include "sections/common/SectionData.h"

// "Instance CPU": the instance's CPU time (DB CPU plus background CPU) as a
// share of the host's total and busy CPU time, and the time the Resource
// Manager made sessions wait for CPU against DB time. A single-row class.
class clsInstanceCPU : public section::SectionData {
public:
    clsInstanceCPU();
    static constexpr section::FieldDef kRecord[] = {
        {"PER_OF_TOTAL_CPU_FOR_INSTANCE"}, {"PER_OF_BUSY_CPU_FOR_INSTANCE"}, {"PER_RESOURCE_MGR"},
    };
    static const section::ClassDescriptor& descriptor();

    bool getALL(int pair);
    bool getPER_OF_TOTAL_CPU_FOR_INSTANCE(int pair);
    bool getPER_OF_BUSY_CPU_FOR_INSTANCE(int pair);
    bool getPER_RESOURCE_MGR(int pair);
};
