#pragma once

#include "sections/common/MetricTable.h"
#include "sections/common/SectionData.h"

// "Global CR Served Stats": the growth of the CR block server's counters of
// STATS$CR_BLOCK_SERVER over a pair, one statement per counter. FLUSH_MAX_TIME is
// the longest flush so far, not a counter: it shows the end snapshot's value.
// Oracle 10 and 11 RAC.
class clsGlobalCRServedStats : public section::SectionData {
public:
    clsGlobalCRServedStats();
    static const section::ClassDescriptor& descriptor();

    // Each getter selects its expression over the end (e) and the begin (b)
    // snapshot's row.
    static constexpr section::Metric kMetrics[] = {
        section::metric("CR Block Requests", "getCR_REQUESTS", "e.cr_requests - b.cr_requests"),
        section::metric("CURRENT Block Requests", "getCURRENT_REQUESTS", "e.current_requests - b.current_requests"),
        section::metric("Data Block Requests", "getDATA_REQUESTS", "e.data_requests - b.data_requests"),
        section::metric("Undo Block Requests", "getUNDO_REQUESTS", "e.undo_requests - b.undo_requests"),
        section::metric("TX Block Requests", "getTX_REQUESTS", "e.tx_requests - b.tx_requests"),
        section::metric("Current Results", "getCURRENT_RESULTS", "e.current_results - b.current_results"),
        section::metric("Private results", "getPRIVATE_RESULTS", "e.private_results - b.private_results"),
        section::metric("Zero Results", "getZERO_RESULTS", "e.zero_results - b.zero_results"),
        section::metric("Disk Read Results", "getDISK_READ_RESULTS", "e.disk_read_results -b.disk_read_results"),
        section::metric("Fail Results", "getFAIL_RESULTS", "e.fail_results - b.fail_results"),
        section::metric("Fairness Down Converts", "getFAIRNESS_DOWN_CONVERTS", "e.fairness_down_converts - b.fairness_down_converts"),
        section::metric("Fairness Clears", "getFAIRNESS_CLEARS", "e.fairness_clears - b.fairness_clears"),
        section::metric("Free GC Elements", "getFREE_GC_ELEMENTS", "e.free_gc_elements - b.free_gc_elements"),
        section::metric("Flushes", "getFLUSHES", "e.flushes - b.flushes"),
        section::metric("Flushes Queued", "getFLUSHES_QUEUED", "e.flushes_queued - b.flushes_queued"),
        section::metric("Flush Queue Full", "getFLUSH_QUEUE_FULL", "e.flush_queue_full - b.flush_queue_full"),
        section::metric("Flush Max Time (us)", "getFLUSH_MAX_TIME", "e.flush_max_time"),
        section::metric("Light Works", "getLIGHT_WORKS", "e.light_works - b.light_works"),
        section::metric("Errors", "getERRORS", "e.errors - b.errors"),
    };
    static constexpr auto kRecord = section::recordOf<section::fieldCount(kMetrics)>(kMetrics);

    bool getALL(int pair) { return fetchTable(kMetrics, pair); }
};
