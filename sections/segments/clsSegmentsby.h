#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "sections/common/BindKeys.h"
#include "sections/common/MetricTable.h"
#include "sections/common/SectionData.h"

// The eight "Segments by" sections: the segments of an instance ranked by how
// much one per-segment statistic grew over a pair (the ten largest, for the
// grid), and one segment, named by owner, object name, subobject name and
// object type, for one pair (for its series).
namespace segmentsby {

// A statistic of STATS$SEG_STAT: its field (the column, and the alias it is
// returned under), its header, its line in the select list that returns it
// (`shown`) and in the select that takes its growth over the pair (`grown`).
struct Statistic {
    std::string_view field;
    std::string_view header;
    std::string_view shown;
    std::string_view grown;
};

inline constexpr Statistic kStatistics[] = {
    {"LOGICAL_READS", "LOGICAL READS", "r.LOGICAL_READS AS LOGICAL_READS",
     "e.LOGICAL_READS - nvl(b.LOGICAL_READS, 0) AS LOGICAL_READS"},
    {"DB_BLOCK_CHANGES", "DB BLOCK CHANGES", "r.DB_BLOCK_CHANGES AS DB_BLOCK_CHANGES",
     "e.DB_BLOCK_CHANGES - nvl(b.DB_BLOCK_CHANGES,0) AS DB_BLOCK_CHANGES"},
    {"PHYSICAL_READS", "PHYSICAL READS", "r.PHYSICAL_READS AS PHYSICAL_READS",
     "e.PHYSICAL_READS - nvl(b.PHYSICAL_READS,0) AS PHYSICAL_READS"},
    {"PHYSICAL_WRITES", "PHYSICAL WRITES", "r.PHYSICAL_WRITES AS PHYSICAL_WRITES",
     "e.PHYSICAL_WRITES - nvl(b.PHYSICAL_WRITES,0) AS PHYSICAL_WRITES"},
    {"DIRECT_PHYSICAL_READS", "DIRECT READS", "r.DIRECT_PHYSICAL_READS AS DIRECT_PHYSICAL_READS",
     "e.DIRECT_PHYSICAL_READS - nvl(b.DIRECT_PHYSICAL_READS,0) AS DIRECT_PHYSICAL_READS"},
    {"DIRECT_PHYSICAL_WRITES", "DIRECT WRITES", "r.DIRECT_PHYSICAL_WRITES AS DIRECT_PHYSICAL_WRITES",
     "e.DIRECT_PHYSICAL_WRITES - nvl(b.DIRECT_PHYSICAL_WRITES,0) AS DIRECT_PHYSICAL_WRITES"},
    {"BUFFER_BUSY_WAITS", "BUFFER BUSY_WAITS", "r.BUFFER_BUSY_WAITS AS BUFFER_BUSY_WAITS",
     "e.BUFFER_BUSY_WAITS - nvl(b.BUFFER_BUSY_WAITS,0) AS BUFFER_BUSY_WAITS"},
    {"ROW_LOCK_WAITS", "ROW LOCK WAITS", "r.ROW_LOCK_WAITS AS ROW_LOCK_WAITS",
     "e.ROW_LOCK_WAITS - nvl(b.ROW_LOCK_WAITS,0) AS ROW_LOCK_WAITS"},
    {"ITL_WAITS", "ITL WAITS", "r.ITL_WAITS AS ITL_WAITS", "e.ITL_WAITS - nvl(b.ITL_WAITS,0) AS ITL_WAITS"},
    {"GC_BUFFER_BUSY", "GC BUFFER BUSY", "r.GC_BUFFER_BUSY AS GC_BUFFER_BUSY",
     "e.GC_BUFFER_BUSY - nvl(b.GC_BUFFER_BUSY,0) AS GC_BUFFER_BUSY"},
    {"GC_CR_BLOCKS_RECEIVED", "GC CR BLOCKS RECEIVED", "r.GC_CR_BLOCKS_RECEIVED AS GC_CR_BLOCKS_RECEIVED",
     "e.GC_CR_BLOCKS_RECEIVED - nvl(b.GC_CR_BLOCKS_RECEIVED,0) AS GC_CR_BLOCKS_RECEIVED"},
    {"GC_CURRENT_BLOCKS_RECEIVED", "GC CURRENT BLOCKS RECEIVED",
     "r.GC_CURRENT_BLOCKS_RECEIVED AS GC_CURRENT_BLOCKS_RECEIVED",
     "e.GC_CURRENT_BLOCKS_RECEIVED - nvl(b.GC_CURRENT_BLOCKS_RECEIVED,0) AS GC_CURRENT_BLOCKS_RECEIVED"},
    // The served counts are blank where the segment has none.
    {"GLOBAL_CACHE_CR_BLOCKS_SERVED", "GLOBAL CACHE CR BLOCKS SERVED",
     "DECODE(r.GLOBAL_CACHE_CR_BLOCKS_SERVED,null,' ',r.GLOBAL_CACHE_CR_BLOCKS_SERVED) AS "
     "GLOBAL_CACHE_CR_BLOCKS_SERVED",
     "e.GLOBAL_CACHE_CR_BLOCKS_SERVED - nvl(b.GLOBAL_CACHE_CR_BLOCKS_SERVED,0) AS GLOBAL_CACHE_CR_BLOCKS_SERVED"},
    {"GLOBAL_CACHE_CU_BLOCKS_SERVED", "GLOBAL CACHE CU BLOCKS SERVED",
     "DECODE(r.GLOBAL_CACHE_CU_BLOCKS_SERVED,null,' ',r.GLOBAL_CACHE_CU_BLOCKS_SERVED) AS "
     "GLOBAL_CACHE_CU_BLOCKS_SERVED",
     "e.GLOBAL_CACHE_CU_BLOCKS_SERVED - nvl(b.GLOBAL_CACHE_CU_BLOCKS_SERVED,0) AS GLOBAL_CACHE_CU_BLOCKS_SERVED"},
};

// The columns that name a segment, first in every grid; the series is keyed
// by all of them but the tablespace.
inline constexpr section::Column kSegmentColumns[] = {
    {"OWNER", "OWNER"},
    {"TABLESPACE", "TABLESPACE"},
    {"OBJECT NAME", "OBJECT_NAME"},
    {"SUB OBJECT NAME", "SUBOBJECT_NAME"},
    {"OBJECT TYPE", "OBJECT_TYPE"},
};

// The ranking statistic's share of the instance's growth, the column after it.
inline constexpr section::Column kShareColumn = {"PCT TOTAL", "PCT_TOTAL"};

// One ordering: the getters' stem and its statistics in the order of its
// select lists and its grid, the ranking statistic first (PCT_TOTAL follows
// it). The instance-wide orderings show nine statistics, the global cache ones
// all fourteen.
struct Ordering {
    std::string_view stem;
    std::span<const std::string_view> statistics;
};

inline constexpr std::string_view kByLogicalReads[] = {
    "LOGICAL_READS",         "DB_BLOCK_CHANGES",  "PHYSICAL_READS", "PHYSICAL_WRITES", "DIRECT_PHYSICAL_READS",
    "DIRECT_PHYSICAL_WRITES", "BUFFER_BUSY_WAITS", "ROW_LOCK_WAITS", "ITL_WAITS"};
inline constexpr std::string_view kByPhysicalReads[] = {
    "PHYSICAL_READS",        "PHYSICAL_WRITES",   "LOGICAL_READS",  "DB_BLOCK_CHANGES", "DIRECT_PHYSICAL_READS",
    "DIRECT_PHYSICAL_WRITES", "BUFFER_BUSY_WAITS", "ROW_LOCK_WAITS", "ITL_WAITS"};
inline constexpr std::string_view kByRowLockWaits[] = {
    "ROW_LOCK_WAITS",        "LOGICAL_READS",          "DB_BLOCK_CHANGES",  "PHYSICAL_READS", "PHYSICAL_WRITES",
    "DIRECT_PHYSICAL_READS", "DIRECT_PHYSICAL_WRITES", "BUFFER_BUSY_WAITS", "ITL_WAITS"};
inline constexpr std::string_view kByItlWaits[] = {
    "ITL_WAITS",             "LOGICAL_READS",          "DB_BLOCK_CHANGES",  "PHYSICAL_READS", "PHYSICAL_WRITES",
    "DIRECT_PHYSICAL_READS", "DIRECT_PHYSICAL_WRITES", "BUFFER_BUSY_WAITS", "ROW_LOCK_WAITS"};
inline constexpr std::string_view kByBufferBusyWaits[] = {
    "BUFFER_BUSY_WAITS",     "LOGICAL_READS",          "DB_BLOCK_CHANGES", "PHYSICAL_READS", "PHYSICAL_WRITES",
    "DIRECT_PHYSICAL_READS", "DIRECT_PHYSICAL_WRITES", "ROW_LOCK_WAITS",   "ITL_WAITS"};
// The global cache orderings: the ranking statistic, the other two received
// counts, the served counts, then the nine instance-wide statistics.
inline constexpr std::string_view kByGcBufferBusy[] = {
    "GC_BUFFER_BUSY",         "GC_CR_BLOCKS_RECEIVED", "GC_CURRENT_BLOCKS_RECEIVED", "GLOBAL_CACHE_CR_BLOCKS_SERVED",
    "GLOBAL_CACHE_CU_BLOCKS_SERVED", "LOGICAL_READS",  "DB_BLOCK_CHANGES",           "PHYSICAL_READS",
    "PHYSICAL_WRITES",        "DIRECT_PHYSICAL_READS", "DIRECT_PHYSICAL_WRITES",     "BUFFER_BUSY_WAITS",
    "ROW_LOCK_WAITS",         "ITL_WAITS"};
inline constexpr std::string_view kByCrBlocksReceived[] = {
    "GC_CR_BLOCKS_RECEIVED",  "GC_BUFFER_BUSY",        "GC_CURRENT_BLOCKS_RECEIVED", "GLOBAL_CACHE_CR_BLOCKS_SERVED",
    "GLOBAL_CACHE_CU_BLOCKS_SERVED", "LOGICAL_READS",  "DB_BLOCK_CHANGES",           "PHYSICAL_READS",
    "PHYSICAL_WRITES",        "DIRECT_PHYSICAL_READS", "DIRECT_PHYSICAL_WRITES",     "BUFFER_BUSY_WAITS",
    "ROW_LOCK_WAITS",         "ITL_WAITS"};
inline constexpr std::string_view kByCurrentBlocksReceived[] = {
    "GC_CURRENT_BLOCKS_RECEIVED", "GC_BUFFER_BUSY",    "GC_CR_BLOCKS_RECEIVED",      "GLOBAL_CACHE_CR_BLOCKS_SERVED",
    "GLOBAL_CACHE_CU_BLOCKS_SERVED", "LOGICAL_READS",  "DB_BLOCK_CHANGES",           "PHYSICAL_READS",
    "PHYSICAL_WRITES",        "DIRECT_PHYSICAL_READS", "DIRECT_PHYSICAL_WRITES",     "BUFFER_BUSY_WAITS",
    "ROW_LOCK_WAITS",         "ITL_WAITS"};

inline constexpr Ordering kOrderings[] = {
    {"SEGMENTS_BY_LOGICAL_READS", kByLogicalReads},
    {"SEGMENTS_BY_PHYSICAL_READS", kByPhysicalReads},
    {"SEGMENTS_BY_ROW_LOCK_WAITS", kByRowLockWaits},
    {"SEGMENTS_BY_ITL_WAITS", kByItlWaits},
    {"SEGMENTS_BY_BUFFER_BUSY_WAITS", kByBufferBusyWaits},
    {"SEGMENTS_BY_GLOBAL_CACHE_BUFFER_BUSY_WAITS", kByGcBufferBusy},
    {"SEGMENTS_BY_CR_BLOCKS_RECEIVED", kByCrBlocksReceived},
    {"SEGMENTS_BY_CURRENT_BLOCKS_RECEIVED", kByCurrentBlocksReceived},
};

// The statistic of that field; does not build when named at compile time
// and there is none.
constexpr const Statistic& statistic(std::string_view field)
{
    for (const Statistic& s : kStatistics)
        if (s.field == field)
            return s;
    throw "no such statistic";
}

// An ordering's columns, in grid order: the segment's names, the ranking
// statistic, its share, the other statistics.
template <std::size_t N>
consteval std::array<section::Column, N + 6> columnsOf(const std::string_view (&statistics)[N])
{
    std::array<section::Column, N + 6> out{};
    std::size_t n = 0;
    for (const section::Column& c : kSegmentColumns)
        out[n++] = c;
    for (std::size_t i = 0; i < N; ++i) {
        out[n++] = section::Column{statistic(statistics[i]).header, statistics[i]};
        if (i == 0)
            out[n++] = kShareColumn;
    }
    return out;
}

// The record: the segment's names, every statistic, the share.
consteval std::array<section::FieldDef, std::size(kSegmentColumns) + std::size(kStatistics) + 1> recordFields()
{
    std::array<section::FieldDef, std::size(kSegmentColumns) + std::size(kStatistics) + 1> out{};
    std::size_t n = 0;
    for (const section::Column& c : kSegmentColumns)
        out[n++] = {c.field};
    for (const Statistic& s : kStatistics)
        out[n++] = {s.field};
    out[n] = {kShareColumn.field};
    return out;
}

} // namespace segmentsby

class clsSegmentsby : public section::SectionData {
public:
    clsSegmentsby();
    static const section::ClassDescriptor& descriptor();

    // SegmentsbyRow: the column properties.
    static constexpr auto kRecord = segmentsby::recordFields();

    // The segment key bound after B1..B4.
    struct Keys {
        [[no_unique_address]] section::NamedOnly<Keys> named = {};
        section::Key<"B5"> owner;
        section::Key<"B6"> objectName;
        section::Key<"B7"> subobjectName;
        section::Key<"B8"> objectType;
    };

    // B1 to B4 of the pair, then the segment key; an empty subobject name is
    // bound as one blank, as the statements write a missing one. bindPair
    // binds a series' keys through it.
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
