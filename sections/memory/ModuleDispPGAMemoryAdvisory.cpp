#include "ModuleDispPGAMemoryAdvisory.h"

#include "clsPGAMemoryAdvisory.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispPGAMemoryAdvisory {
namespace {

using C = clsPGAMemoryAdvisory;

constexpr section::FieldNames F{C::kRecord};

constexpr std::string_view kGridHeaders[] = {"NO",
                                             "PGA TARGET EST(MB)",
                                             "SIZE FACTR",
                                             "W/A MB PROCESSED",
                                             "ESTD EXTRA W/A MB READ/WRITTEN TO DISK",
                                             "ESTD PGA CACHE HIT%",
                                             "ESTD PGA OVERALLOCK COUNT"};
constexpr int kGridFields[] = {F("PGA_TARGET_EST_MB"),           F("SIZE_FACTR"),    F("W_A_MB_PROCESSED"),
                               F("W_A_MB_READ_WRITTEN_TO_DISK"), F("CACHE_HIT_PAR"), F("OVERALLOC_COUNT")};
constexpr section::ListLayout kGrid{kGridHeaders, kGridFields};

constexpr std::string_view kSeriesHeaders[] = {"NO",
                                               "PGA TARGET EST(MB)",
                                               "SIZE FACTR",
                                               "END TIME",
                                               "W/A MB PROCESSED",
                                               "ESTD EXTRA W/A MB READ/WRITTEN TO DISK",
                                               "ESTD PGA CACHE HIT%",
                                               "ESTD PGA OVERALLOCK COUNT",
                                               "STATUS"};
constexpr int kKeys[] = {F("PGA_TARGET_EST_MB"), F("SIZE_FACTR")};
constexpr int kValues[] = {F("W_A_MB_PROCESSED"), F("W_A_MB_READ_WRITTEN_TO_DISK"), F("CACHE_HIT_PAR"),
                           F("OVERALLOC_COUNT")};
constexpr section::SeriesLayout kSeries{kSeriesHeaders, {}, kKeys, section::TimeColumn::EndSnapTime, -1, kValues};

} // namespace

// Double-clicking an estimate draws it by its size and factor (cells 1 and 2).
const section::SectionEntry kSection{
    section::Availability::All, false, {&C::descriptor()},
    section::listGrid(&C::getPGA_MEMORY_ADVISORY_ALL, section::ByVersion<const section::ListLayout*>::all(&kGrid)),
    section::cellKey<1, 2>(section::keyedTable(&C::getPGA_MEMORY_ADVISORY_COL,
                                               section::ByVersion<const section::SeriesLayout*>::all(&kSeries))),
};

} // namespace ModuleDispPGAMemoryAdvisory
