#pragma once

#include <string>

#include "sections/common/SectionData.h"

// The eight "Segments by" sections: the segments of an instance ranked by how
// much one per-segment statistic grew over a pair (the ten largest, for the
// grid), and one segment, named by owner, object name, subobject name and
// object type, for one pair (for its series). The five instance-wide orderings
// fill the first fifteen fields of a row; the three global cache orderings
// fill all twenty.
class clsSegmentsby : public section::SectionData {
public:
    clsSegmentsby();
    static const section::ClassDescriptor& descriptor();

    // SegmentsbyRow: the column properties, in order.
    static constexpr section::FieldDef kRecord[] = {
        {"OWNER"},
        {"TABLESPACE"},
        {"OBJECT_NAME"},
        {"SUBOBJECT_NAME"},
        {"OBJECT_TYPE"},
        {"LOGICAL_READS"},
        {"DB_BLOCK_CHANGES"},
        {"PHYSICAL_READS"},
        {"PHYSICAL_WRITES"},
        {"DIRECT_PHYSICAL_READS"},
        {"DIRECT_PHYSICAL_WRITES"},
        {"BUFFER_BUSY_WAITS"},
        {"ROW_LOCK_WAITS"},
        {"ITL_WAITS"},
        {"GC_BUFFER_BUSY"},
        {"GC_CR_BLOCKS_RECEIVED"},
        {"GC_CURRENT_BLOCKS_RECEIVED"},
        {"GLOBAL_CACHE_CR_BLOCKS_SERVED"},
        {"GLOBAL_CACHE_CU_BLOCKS_SERVED"},
        {"PCT_TOTAL"},
    };

    // B1 to B4 of the pair, then the segment key; an empty subobject name is
    // bound as one blank, as the statements write a missing one.
    bool setBAIND_VALUE(const std::string& dbid, const std::string& instanceNumber, const std::string& startSnapId,
                        const std::string& endSnapId, const std::string& owner, const std::string& objectName,
                        const std::string& subobjectName, const std::string& objectType);
    bool bindPair(int pair, const std::vector<std::string>& keys) override;

    bool getSEGMENTS_BY_LOGICAL_READS_ALL(int pair);
    bool getSEGMENTS_BY_LOGICAL_READS_COL(int pair);
    bool getSEGMENTS_BY_PHYSICAL_READS_ALL(int pair);
    bool getSEGMENTS_BY_PHYSICAL_READS_COL(int pair);
    bool getSEGMENTS_BY_ROW_LOCK_WAITS_ALL(int pair);
    bool getSEGMENTS_BY_ROW_LOCK_WAITS_COL(int pair);
    bool getSEGMENTS_BY_ITL_WAITS_ALL(int pair);
    bool getSEGMENTS_BY_ITL_WAITS_COL(int pair);
    bool getSEGMENTS_BY_BUFFER_BUSY_WAITS_ALL(int pair);
    bool getSEGMENTS_BY_BUFFER_BUSY_WAITS_COL(int pair);
    bool getSEGMENTS_BY_GLOBAL_CACHE_BUFFER_BUSY_WAITS_ALL(int pair);
    bool getSEGMENTS_BY_GLOBAL_CACHE_BUFFER_BUSY_WAITS_COL(int pair);
    bool getSEGMENTS_BY_CR_BLOCKS_RECEIVED_ALL(int pair);
    bool getSEGMENTS_BY_CR_BLOCKS_RECEIVED_COL(int pair);
    bool getSEGMENTS_BY_CURRENT_BLOCKS_RECEIVED_ALL(int pair);
    bool getSEGMENTS_BY_CURRENT_BLOCKS_RECEIVED_COL(int pair);
};
