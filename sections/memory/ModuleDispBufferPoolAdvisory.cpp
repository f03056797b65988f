#include "ModuleDispBufferPoolAdvisory.h"

#include "clsBufferPoolAdvisory.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispBufferPoolAdvisory {
namespace {

using C = clsBufferPoolAdvisory;

constexpr section::FieldNames F{C::kRecord};

constexpr std::string_view kGridHeaders[] = {"NO",
                                             "POOL",
                                             "SIZE FOR EST(MB)",
                                             "SIZE FACTR",
                                             "BUFFER(THOUSANDS)",
                                             "EST PHYS READ FACTR",
                                             "ESTIMATED PHYS READS(THOUSANDS)",
                                             "EST PHYS READ TIME",
                                             "EST %DBTIME FOR READS"};
constexpr int kGridFields[] = {F("POOL"),
                               F("SIZE_FOR_EST_MB"),
                               F("SIZE_FACTR"),
                               F("BUFFER_THOUSANDS"),
                               F("EST_PHYS_READ_FACTR"),
                               F("ESTIMATED_PHYS_READS_THOUSANDS"),
                               F("EST_PHYS_READ_TIME"),
                               F("EST_PAR_DB_TIME_FOR_READS")};
constexpr section::ListLayout kGrid{kGridHeaders, kGridFields};

constexpr std::string_view kGridHeaders9[] = {"NO",
                                              "POOL",
                                              "SIZE FOR ESTIMATE(M)",
                                              "SIZE FACTR",
                                              "BUFFERS FOR ESTIMATE",
                                              "EST PHYSICAL READ FACTOR",
                                              "ESTIMATED PHYSICAL READS"};
constexpr section::ListLayout kGrid9{kGridHeaders9, std::span<const int>(kGridFields, 6)};

// The series of one pool and size: the key columns as each pair returned
// them, empty where the row is missing.
constexpr int kKeys[] = {F("POOL"), F("SIZE_FOR_EST_MB"), F("SIZE_FACTR")};

constexpr std::string_view kSeriesHeaders[] = {"NO",
                                               "POOL",
                                               "SIZE FOR EST(MB)",
                                               "SIZE FACTR",
                                               "END TIME",
                                               "BUFFER(THOUSANDS)",
                                               "EST PHYS READ FACTR",
                                               "ESTIMATED PHYS READS(THOUSANDS)",
                                               "EST PHYS READ TIME",
                                               "EST %DBTIME FOR READS",
                                               "STATUS"};
constexpr int kSeriesValues[] = {F("BUFFER_THOUSANDS"), F("EST_PHYS_READ_FACTR"), F("ESTIMATED_PHYS_READS_THOUSANDS"),
                                 F("EST_PHYS_READ_TIME"), F("EST_PAR_DB_TIME_FOR_READS")};
constexpr section::SeriesLayout kSeries{kSeriesHeaders, {}, kKeys, section::TimeColumn::EndSnapTime, -1,
                                        kSeriesValues};

constexpr std::string_view kSeriesHeaders9[] = {"NO",
                                                "POOL",
                                                "SIZE FOR ESTIMATE(M)",
                                                "SIZE FACTR",
                                                "END TIME",
                                                "BUFFERS FOR ESTIMATE",
                                                "EST PHYSICAL READ FACTOR",
                                                "ESTIMATED PHYSICAL READS",
                                                "STATUS"};
constexpr section::SeriesLayout kSeries9{kSeriesHeaders9, {}, kKeys, section::TimeColumn::EndSnapTime, -1,
                                         std::span<const int>(kSeriesValues, 3)};

constexpr section::ByVersion<const section::ListLayout*> kGrids{&kGrid9, &kGrid, &kGrid};
constexpr section::ByVersion<const section::SeriesLayout*> kSeriesTables{&kSeries9, &kSeries, &kSeries};

} // namespace

// Double-clicking a row draws its pool, size and factor (cells 1, 2, 3).
const section::SectionEntry kSection{
    section::Availability::All, false, {&C::descriptor()},
    section::listGrid(&C::getBUFFER_POOL_ADVISORY_ALL, kGrids),
    section::cellKey<1, 2, 3>(section::keyedTable(&C::getBUFFER_POOL_ADVISORY_COL, kSeriesTables)),
};

} // namespace ModuleDispBufferPoolAdvisory
