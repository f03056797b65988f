#pragma once

#include "sections/common/SectionData.h"

// "Buffer Pool Statistics": every buffer pool recorded at a pair's end
// snapshot, with its size, hit percentage and the growth of its gets, reads,
// writes and waits. A pool of the default block size shows the first letter
// of its name, any other its block size ("16k"); the default comes as bs from
// the start snapshot's parameters. The same statements on every version.
class clsBufferPoolStatistics : public section::SectionData {
public:
    clsBufferPoolStatistics();
    static const section::ClassDescriptor& descriptor();

    static constexpr section::FieldDef kRecord[] = {
        {"NAME"}, {"BUFFERS"}, {"POOL_HIT"}, {"BUFFER_GETS"}, {"PHYSICAL_READS"}, {"PHYSICAL_WRITE"},
        {"FREE_BUFFER_WAITS"}, {"WRITE_COMPLETE_WAIT"}, {"BUFFER_BUSY_WAITS"},
    };

    // B1 to B4 of the pair and B5, the pool's shown name ("" in the grid);
    // bs follows from its statement.

    bool getBUFFER_POOL_STATISTICS_ALL(int pair);
    bool getBUFFER_POOL_STATISTICS_COL(int pair);
};
