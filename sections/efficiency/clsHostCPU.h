#pragma once

#include "sections/common/SectionData.h"

// "Host CPU": the host's CPUs and load at both snapshots of the pair and the
// user, system, idle, I/O-wait and CPU-wait shares of its busy plus idle
// time over the pair, from STATS$OSSTAT. A single-row class.
class clsHostCPU : public section::SectionData {
public:
    clsHostCPU();
    static constexpr section::FieldDef kRecord[] = {
        {"CPUS_START"}, {"CPUS_END"},     {"LOAD_START"}, {"LOAD_END"},   {"USER_VALUE"},
        {"SYSTEM_VALUE"}, {"IDLE_VALUE"}, {"WIO_VALUE"},  {"WCPU_VALUE"},
    };
    static const section::ClassDescriptor& descriptor();

    bool getALL(int pair);
    bool getCPUS(int pair);
    bool getLOAD(int pair);
    bool getUSER(int pair);
    bool getSYSTEM(int pair);
    bool getIDLE(int pair);
    bool getWIO(int pair);
    bool getWCPU(int pair);
};
