#pragma once

#include "sections/common/MetricTable.h"
#include "sections/common/SectionData.h"

// "Global CURRENT Served Stats": the pins, flushes and writes of current blocks
// served over a pair, from STATS$CURRENT_BLOCK_SERVER, each with the shares of its
// five time buckets (0.00 when the total is 0). One getter per statistic fills its
// six fields. Oracle 10 and 11 RAC.
class clsGlobalCURRENTServedStats : public section::SectionData {
public:
    clsGlobalCURRENTServedStats();
    static const section::ClassDescriptor& descriptor();

    // Each row's total and the shares of its buckets, over the growth of its
    // total and of each bucket (the source: the total and the buckets' column prefix).
    static constexpr section::Metric kMetrics[] = {
        section::metric("Pins", "getPINS",
                        {{"PINS", "pins"},
                         {"PIN1", "lpad(to_char(decode(pins,0,0,100*pin1/pins),'990.99'),8,' ')"},
                         {"PIN10", "lpad(to_char(decode(pins,0,0,100*pin10/pins),'990.99'),8,' ')"},
                         {"PIN100", "lpad(to_char(decode(pins,0,0,100*pin100/pins),'990.99'),8,' ')"},
                         {"PIN1000", "lpad(to_char(decode(pins,0,0,100*pin1000/pins),'990.99'),8,' ')"},
                         {"PIN10000", "lpad(to_char(decode(pins,0,0,100*pin10000/pins),'990.99'),8,' ')"}})
            .reads(section::BucketColumns{"pins", "pin"}),
        section::metric("Flushes", "getFLUSHES",
                        {{"FLUSHES", "flushes"},
                         {"FLUSH1", "lpad(to_char(decode(flushes,0,0,100*flush1/flushes),'990.99'),8,' ')"},
                         {"FLUSH10", "lpad(to_char(decode(flushes,0,0,100*flush10/flushes),'990.99'),8,' ')"},
                         {"FLUSH100", "lpad(to_char(decode(flushes,0,0,100*flush100/flushes),'990.99'),8,' ')"},
                         {"FLUSH1000", "lpad(to_char(decode(flushes,0,0,100*flush1000/flushes),'990.99'),8,' ')"},
                         {"FLUSH10000", "lpad(to_char(decode(flushes,0,0,100*flush10000/flushes),'990.99'),8,' ')"}})
            .reads(section::BucketColumns{"flushes", "flush"}),
        section::metric("Writes", "getWRITES",
                        {{"WRITES", "writes"},
                         {"WRITE1", "lpad(to_char(decode(writes,0,0,100*write1/writes),'990.99'),8,' ')"},
                         {"WRITE10", "lpad(to_char(decode(writes,0,0,100*write10/writes),'990.99'),8,' ')"},
                         {"WRITE100", "lpad(to_char(decode(writes,0,0,100*write100/writes),'990.99'),8,' ')"},
                         {"WRITE1000", "lpad(to_char(decode(writes,0,0,100*write1000/writes),'990.99'),8,' ')"},
                         {"WRITE10000", "lpad(to_char(decode(writes,0,0,100*write10000/writes),'990.99'),8,' ')"}})
            .reads(section::BucketColumns{"writes", "write"}),
    };
    static constexpr auto kRecord = section::recordOf<section::fieldCount(kMetrics)>(kMetrics);

    bool getALL(int pair) { return fetchTable(kMetrics, pair); }
};
