#pragma once

#include "sections/common/MetricTable.h"
#include "sections/common/SectionData.h"

// "Virtual Memory Paging": kilobytes the host paged out and in per second
// over the pair. A single-row class whose getters leave a value empty when
// the statement finds nothing.
class clsVirtualMemoryPaging : public section::SectionData {
public:
    clsVirtualMemoryPaging();
    static const section::ClassDescriptor& descriptor();

    // Each figure is the growth of its stats$osstat counter (the row's
    // source) in kilobytes per elapsed second; an end snapshot not later than
    // the begin snapshot gives no row and the figure stays empty.
    static constexpr section::Metric kMetrics[] = {
        section::metric("KB paged out per sec:", "getKE_PAGED_OUT_PER_SEC", "ROUND((b.VALUE -a.VALUE) / 1024 / c.ELA,1)")
            .reads(section::Statistic{"VM_OUT_BYTES"})
            .checked(),
        section::metric("KB paged  in per sec:", "getKE_PAGED_IN_PER_SEC", "ROUND((b.VALUE -a.VALUE) / 1024 / c.ELA,1)")
            .reads(section::Statistic{"VM_IN_BYTES"})
            .checked(),
    };
    static constexpr auto kRecord = section::recordOf<section::fieldCount(kMetrics)>(kMetrics);

    bool getALL(int pair) { return fetchTable(kMetrics, pair); }
};
