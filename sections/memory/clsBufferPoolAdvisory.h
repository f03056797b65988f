#pragma once

#include <string>
#include <vector>

#include "sections/common/MetricTable.h"
#include "sections/common/SectionData.h"

// "Buffer Pool Advisory": the buffer cache advisory STATSPACK kept with a
// pair's end snapshot (STATS$DB_CACHE_ADVICE), one row per pool and
// estimated size, and one such row, named by pool label, size and factor, for
// one pair. Binding reads the default block size and the configured size of
// every pool from STATS$PARAMETER, for the size factors the advisory lacks.
// Release 9 has statements of its own; 10 and 11 share theirs.
class clsBufferPoolAdvisory : public section::SectionData {
public:
    clsBufferPoolAdvisory();
    static const section::ClassDescriptor& descriptor();

    // The grid's columns, the 3 key columns (pool, size, factor) first; the
    // record is their fields.
    static constexpr section::Column kColumns[] = {
        {"POOL", "POOL"},
        {"SIZE FOR EST(MB)", "SIZE_FOR_EST_MB"},
        {"SIZE FACTR", "SIZE_FACTR"},
        {"BUFFER(THOUSANDS)", "BUFFER_THOUSANDS"},
        {"EST PHYS READ FACTR", "EST_PHYS_READ_FACTR"},
        {"ESTIMATED PHYS READS(THOUSANDS)", "ESTIMATED_PHYS_READS_THOUSANDS"},
        {"EST PHYS READ TIME", "EST_PHYS_READ_TIME"},
        {"EST %DBTIME FOR READS", "EST_PAR_DB_TIME_FOR_READS"},
    };
    static constexpr auto kRecord = section::recordOf(kColumns);
    // Release 9's grid: plain counts under their own headers, no read time.
    static constexpr section::Column kColumns9[] = {
        {"POOL", "POOL"},
        {"SIZE FOR ESTIMATE(M)", "SIZE_FOR_EST_MB"},
        {"SIZE FACTR", "SIZE_FACTR"},
        {"BUFFERS FOR ESTIMATE", "BUFFER_THOUSANDS"},
        {"EST PHYSICAL READ FACTOR", "EST_PHYS_READ_FACTR"},
        {"ESTIMATED PHYSICAL READS", "ESTIMATED_PHYS_READS_THOUSANDS"},
    };

    // B1 to B4 of the pair, then the pool label, size and factor of a row
    // ("" for the whole advisory).

    bool getBUFFER_POOL_ADVISORY_ALL(int pair);
    bool getBUFFER_POOL_ADVISORY_COL(int pair);

protected:
    std::string computeBind(std::string_view name) override;

private:
    bool getCACHE_SIZE();

    std::vector<std::string> m_cacheSize; // the record of getCACHE_SIZE, in its aliases' order
};
