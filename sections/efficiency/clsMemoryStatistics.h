#pragma once

#include "sections/common/SectionData.h"

// "Memory Statistics": the host's memory and the SGA and PGA the instance
// holds, in megabytes, and their share of host memory, each at the begin and
// at the end snapshot of the pair. A single-row class.
class clsMemoryStatistics : public section::SectionData {
public:
    clsMemoryStatistics();
    static constexpr section::FieldDef kRecord[] = {
        {"HOST_MEM_MB_START"}, {"HOST_MEM_MB_END"}, {"SGA_USE_MB_START"}, {"SGA_USE_MB_END"},
        {"PGA_USE_MB_START"},  {"PGA_USE_MB_END"},  {"HOST_MEM_USE_FOR_SGA_PGA_START"},
        {"HOST_MEM_USE_FOR_SGA_PGA_END"},
    };
    static const section::ClassDescriptor& descriptor();

    bool getALL(int pair);
    bool getHOST_MEM_MB(int pair);
    bool getSGA_USE_MB(int pair);
    bool getPGA_USE_MB(int pair);
    bool getHOST_MEM_USE_FOR_SGA_PGA(int pair);
};
