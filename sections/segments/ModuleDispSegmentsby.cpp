#include "ModuleDispSegmentsby.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "clsSegmentsby.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispSegmentsby {
namespace {

using C = clsSegmentsby;

constexpr section::FieldNames F{C::kRecord};

// The header of each value column, by the field it shows.
consteval std::string_view headerOf(std::string_view field)
{
    constexpr std::pair<std::string_view, std::string_view> headers[] = {
        {"LOGICAL_READS", "LOGICAL READS"},
        {"PCT_TOTAL", "PCT TOTAL"},
        {"DB_BLOCK_CHANGES", "DB BLOCK CHANGES"},
        {"PHYSICAL_READS", "PHYSICAL READS"},
        {"PHYSICAL_WRITES", "PHYSICAL WRITES"},
        {"DIRECT_PHYSICAL_READS", "DIRECT READS"},
        {"DIRECT_PHYSICAL_WRITES", "DIRECT WRITES"},
        {"BUFFER_BUSY_WAITS", "BUFFER BUSY_WAITS"},
        {"ROW_LOCK_WAITS", "ROW LOCK WAITS"},
        {"ITL_WAITS", "ITL WAITS"},
        {"GC_BUFFER_BUSY", "GC BUFFER BUSY"},
        {"GC_CR_BLOCKS_RECEIVED", "GC CR BLOCKS RECEIVED"},
        {"GC_CURRENT_BLOCKS_RECEIVED", "GC CURRENT BLOCKS RECEIVED"},
        {"GLOBAL_CACHE_CR_BLOCKS_SERVED", "GLOBAL CACHE CR BLOCKS SERVED"},
        {"GLOBAL_CACHE_CU_BLOCKS_SERVED", "GLOBAL CACHE CU BLOCKS SERVED"},
    };
    for (const auto& [f, h] : headers)
        if (f == field)
            return h;
    throw "no header for that field";
}

constexpr std::string_view kKeyFields[] = {"OWNER", "TABLESPACE", "OBJECT_NAME", "SUBOBJECT_NAME", "OBJECT_TYPE"};
constexpr std::string_view kKeyHeaders[] = {"OWNER", "TABLESPACE", "OBJECT NAME", "SUB OBJECT NAME", "OBJECT TYPE"};

// The grid and the series of one section, from its value columns in order
// (the ranking statistic, PCT_TOTAL, the others):
//   grid:   "NO", the five name columns, the values;
//   series: "NO", the five name columns, "END TIME", the values, "STATUS".
// The series keeps each pair's own names, empty where the segment has no row.
template <std::size_t N>
struct Layouts {
    std::array<std::string_view, 6 + N> gridHeaders{};
    std::array<int, 5 + N> gridFields{};
    std::array<std::string_view, 8 + N> seriesHeaders{};
    std::array<int, 5> keyFields{};
    std::array<int, N> valueFields{};

    constexpr section::ListLayout grid() const { return {gridHeaders, gridFields}; }
    constexpr section::SeriesLayout series() const
    {
        section::SeriesLayout s{seriesHeaders};
        s.keyFields = keyFields;
        s.valueFields = valueFields;
        return s;
    }
};

template <std::size_t N>
consteval Layouts<N> layouts(const std::string_view (&values)[N])
{
    Layouts<N> out;
    out.gridHeaders[0] = out.seriesHeaders[0] = "NO";
    for (std::size_t i = 0; i < 5; ++i) {
        out.gridHeaders[i + 1] = out.seriesHeaders[i + 1] = kKeyHeaders[i];
        out.gridFields[i] = out.keyFields[i] = F(kKeyFields[i]);
    }
    out.seriesHeaders[6] = "END TIME";
    for (std::size_t i = 0; i < N; ++i) {
        out.gridHeaders[6 + i] = out.seriesHeaders[7 + i] = headerOf(values[i]);
        out.gridFields[5 + i] = out.valueFields[i] = F(values[i]);
    }
    out.seriesHeaders[7 + N] = "STATUS";
    return out;
}

constexpr std::string_view kLogicalReads[] = {"LOGICAL_READS",         "PCT_TOTAL",           "DB_BLOCK_CHANGES",
                                              "PHYSICAL_READS",        "PHYSICAL_WRITES",     "DIRECT_PHYSICAL_READS",
                                              "DIRECT_PHYSICAL_WRITES", "BUFFER_BUSY_WAITS",  "ROW_LOCK_WAITS",
                                              "ITL_WAITS"};
constexpr std::string_view kPhysicalReads[] = {"PHYSICAL_READS",        "PCT_TOTAL",          "PHYSICAL_WRITES",
                                               "LOGICAL_READS",         "DB_BLOCK_CHANGES",   "DIRECT_PHYSICAL_READS",
                                               "DIRECT_PHYSICAL_WRITES", "BUFFER_BUSY_WAITS", "ROW_LOCK_WAITS",
                                               "ITL_WAITS"};
constexpr std::string_view kRowLockWaits[] = {"ROW_LOCK_WAITS",        "PCT_TOTAL",           "LOGICAL_READS",
                                              "DB_BLOCK_CHANGES",      "PHYSICAL_READS",      "PHYSICAL_WRITES",
                                              "DIRECT_PHYSICAL_READS", "DIRECT_PHYSICAL_WRITES", "BUFFER_BUSY_WAITS",
                                              "ITL_WAITS"};
constexpr std::string_view kItlWaits[] = {"ITL_WAITS",             "PCT_TOTAL",             "LOGICAL_READS",
                                          "DB_BLOCK_CHANGES",      "PHYSICAL_READS",        "PHYSICAL_WRITES",
                                          "DIRECT_PHYSICAL_READS", "DIRECT_PHYSICAL_WRITES", "BUFFER_BUSY_WAITS",
                                          "ROW_LOCK_WAITS"};
constexpr std::string_view kBufferBusyWaits[] = {"BUFFER_BUSY_WAITS",     "PCT_TOTAL",        "LOGICAL_READS",
                                                 "DB_BLOCK_CHANGES",      "PHYSICAL_READS",   "PHYSICAL_WRITES",
                                                 "DIRECT_PHYSICAL_READS", "DIRECT_PHYSICAL_WRITES",
                                                 "ROW_LOCK_WAITS",        "ITL_WAITS"};

// The global cache sections: the ranking statistic, PCT_TOTAL, the other two
// received counts, the served counts, then the nine instance-wide ones.
#define SENNAVIK_GC_TAIL                                                                                               \
    "GLOBAL_CACHE_CR_BLOCKS_SERVED", "GLOBAL_CACHE_CU_BLOCKS_SERVED", "LOGICAL_READS", "DB_BLOCK_CHANGES",             \
        "PHYSICAL_READS", "PHYSICAL_WRITES", "DIRECT_PHYSICAL_READS", "DIRECT_PHYSICAL_WRITES", "BUFFER_BUSY_WAITS",   \
        "ROW_LOCK_WAITS", "ITL_WAITS"
constexpr std::string_view kGcBufferBusy[] = {"GC_BUFFER_BUSY", "PCT_TOTAL", "GC_CR_BLOCKS_RECEIVED",
                                              "GC_CURRENT_BLOCKS_RECEIVED", SENNAVIK_GC_TAIL};
constexpr std::string_view kCrReceived[] = {"GC_CR_BLOCKS_RECEIVED", "PCT_TOTAL", "GC_BUFFER_BUSY",
                                            "GC_CURRENT_BLOCKS_RECEIVED", SENNAVIK_GC_TAIL};
constexpr std::string_view kCuReceived[] = {"GC_CURRENT_BLOCKS_RECEIVED", "PCT_TOTAL", "GC_BUFFER_BUSY",
                                            "GC_CR_BLOCKS_RECEIVED", SENNAVIK_GC_TAIL};
#undef SENNAVIK_GC_TAIL


// One section: its top-ten grid, and the series of the double-clicked
// segment, keyed by the row's owner, object name, subobject name and object
// type (cells 1, 3, 4, 5; the tablespace is not part of the key).
template <const auto& Values>
section::SectionEntry entry(section::Availability availability, bool (C::*all)(int), bool (C::*col)(int))
{
    // Static storage: the grid and the series point into their layouts.
    static constexpr auto kLayouts = layouts(Values);
    static constexpr section::ListLayout kGrid = kLayouts.grid();
    static constexpr section::SeriesLayout kSeries = kLayouts.series();
    return {availability,
            false,
            {&C::descriptor()},
            section::listGrid(all, section::ByVersion<const section::ListLayout*>::all(&kGrid)),
            section::cellKey<1, 3, 4, 5>(
                section::keyedTable(col, section::ByVersion<const section::SeriesLayout*>::all(&kSeries)))};
}

} // namespace

using A = section::Availability;

const section::SectionEntry kLogicalReadsSection =
    entry<kLogicalReads>(A::All, &C::getSEGMENTS_BY_LOGICAL_READS_ALL, &C::getSEGMENTS_BY_LOGICAL_READS_COL);
const section::SectionEntry kPhysicalReadsSection =
    entry<kPhysicalReads>(A::All, &C::getSEGMENTS_BY_PHYSICAL_READS_ALL, &C::getSEGMENTS_BY_PHYSICAL_READS_COL);
const section::SectionEntry kRowLockWaitsSection =
    entry<kRowLockWaits>(A::All, &C::getSEGMENTS_BY_ROW_LOCK_WAITS_ALL, &C::getSEGMENTS_BY_ROW_LOCK_WAITS_COL);
const section::SectionEntry kITLWaitsSection =
    entry<kItlWaits>(A::All, &C::getSEGMENTS_BY_ITL_WAITS_ALL, &C::getSEGMENTS_BY_ITL_WAITS_COL);
const section::SectionEntry kBufferBusyWaitsSection = entry<kBufferBusyWaits>(
    A::All, &C::getSEGMENTS_BY_BUFFER_BUSY_WAITS_ALL, &C::getSEGMENTS_BY_BUFFER_BUSY_WAITS_COL);
const section::SectionEntry kGCBufferBusyWaitsSection =
    entry<kGcBufferBusy>(A::Rac10_11, &C::getSEGMENTS_BY_GLOBAL_CACHE_BUFFER_BUSY_WAITS_ALL,
                         &C::getSEGMENTS_BY_GLOBAL_CACHE_BUFFER_BUSY_WAITS_COL);
const section::SectionEntry kCRBlocksReceivedSection = entry<kCrReceived>(
    A::Rac10_11, &C::getSEGMENTS_BY_CR_BLOCKS_RECEIVED_ALL, &C::getSEGMENTS_BY_CR_BLOCKS_RECEIVED_COL);
const section::SectionEntry kCUBlocksReceivedSection = entry<kCuReceived>(
    A::Rac10_11, &C::getSEGMENTS_BY_CURRENT_BLOCKS_RECEIVED_ALL, &C::getSEGMENTS_BY_CURRENT_BLOCKS_RECEIVED_COL);

} // namespace ModuleDispSegmentsby
