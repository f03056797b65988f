#pragma once

#include "sections/common/MetricTable.h"
#include "sections/common/SectionData.h"

// "RAC Statistics": the number of OPEN threads of STATS$THREAD at the begin and
// the end snapshot of a pair. A single-row class with one getter for both fields;
// Oracle 10 and 11 RAC.
class clsRACStatistics : public section::SectionData {
public:
    clsRACStatistics();
    static const section::ClassDescriptor& descriptor();

    static constexpr section::Metric kMetrics[] = {
        section::metric("Number of Instances:", "getNUMBER_OF_INSTANCES",
                        {{"START_NUMBER_OF_INSTANCES", "a.NUMBER_OF_INSTANCES"},
                         {"END_NUMBER_OF_INSTANCES", "b.NUMBER_OF_INSTANCES"}})
            .reads(section::FromClause{R"(from
(
    select count(b.thread#) AS NUMBER_OF_INSTANCES
    from stats$thread b
    where b.snap_id       = :B3
    and b.dbid            = :B1
    and b.instance_number = :B2
    and b.status          = 'OPEN'
) a,
(
    select count(e.thread#) AS NUMBER_OF_INSTANCES
    from stats$thread e
    where e.snap_id       = :B4
    and e.dbid            = :B1
    and e.instance_number = :B2
    and e.status          = 'OPEN'
) b
)"}),
    };
    static constexpr auto kRecord = section::recordOf<section::fieldCount(kMetrics)>(kMetrics);

    bool getALL(int pair) { return fetchTable(kMetrics, pair); }
};
