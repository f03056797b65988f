#pragma once

#include <string>
#include <vector>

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

    static constexpr section::FieldDef kRecord[] = {
        {"POOL"},
        {"SIZE_FOR_EST_MB"},
        {"SIZE_FACTR"},
        {"BUFFER_THOUSANDS"},
        {"EST_PHYS_READ_FACTR"},
        {"ESTIMATED_PHYS_READS_THOUSANDS"},
        {"EST_PHYS_READ_TIME"},
        {"EST_PAR_DB_TIME_FOR_READS"},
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
