#pragma once

#include "sections/common/SectionData.h"

// "Global CURRENT Served Stats": the pins, flushes and writes of current blocks
// served over a pair, from STATS$CURRENT_BLOCK_SERVER, each with the shares of its
// five time buckets (0.00 when the total is 0). One getter per statistic fills its
// six fields. Oracle 10 and 11 RAC.
class clsGlobalCURRENTServedStats : public section::SectionData {
public:
    clsGlobalCURRENTServedStats();
    static const section::ClassDescriptor& descriptor();

    static constexpr section::FieldDef kRecord[] = {
        {"PINS"}, {"PIN1"}, {"PIN10"}, {"PIN100"}, {"PIN1000"}, {"PIN10000"}, {"FLUSHES"}, {"FLUSH1"}, {"FLUSH10"},
        {"FLUSH100"}, {"FLUSH1000"}, {"FLUSH10000"}, {"WRITES"}, {"WRITE1"}, {"WRITE10"}, {"WRITE100"},
        {"WRITE1000"}, {"WRITE10000"},
    };

    bool getALL(int pair);
    bool getPINS(int pair);
    bool getFLUSHES(int pair);
    bool getWRITES(int pair);
};
