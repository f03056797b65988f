#include "ModuleDispPGAAggrTargetStats.h"

#include "clsPGAAggrTargetStats.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispPGAAggrTargetStats {
namespace {

using C = clsPGAAggrTargetStats;
using section::ByVersion;
using section::ListLayout;
using section::SeriesLayout;

constexpr section::FieldNames F{C::kRecord};

// [1]: one row for a pair in which work areas processed anything.
constexpr std::string_view kHitHeaders[] = {"NO", "PGA CACHE HIT %", "W/A MB PROCESSED", "EXTRA W/A MB READ/WRITTEN"};
constexpr int kHitFields[] = {F("PGA_CACHE_HIT_PAR"), F("W_A_MB_PROCESSED"), F("EXTRA_W_A_MB_READ_WRITTEN")};
constexpr ListLayout kHitGrid{kHitHeaders, kHitFields};

// Its series has no key or label column: every row of the grid draws it.
constexpr std::string_view kHitSeriesHeaders[] = {"NO",         "END TIME",
                                                  "PGA CACHE HIT %", "W/A MB PROCESSED",
                                                  "EXTRA W/A MB READ/WRITTEN", "STATUS"};
constexpr SeriesLayout kHitSeries{kHitSeriesHeaders, {}, {}, section::TimeColumn::EndSnapTime, -1, kHitFields};

// [2]: a row for each snapshot of the pair, shown for a "DB RESTART" pair
// too, as each describes its snapshot alone.
constexpr std::string_view kMemoryHeaders[] = {"NO",
                                               "SNAP",
                                               "PGA AGGR TARGET(MB)",
                                               "AUTO PGA TARGET(MB)",
                                               "PGA MEM ALLOC(MB)",
                                               "W/A PGA USED(MB)",
                                               "%PGA W/A MEM",
                                               "%AUTO W/A MEM",
                                               "%MAN W/A MEM",
                                               "GLOBAL MEM BOUND(KB)"};
constexpr int kMemoryFields[] = {F("SNAP"),
                                 F("PGA_AGGR_TARGET_MB"),
                                 F("AUTO_PGA_TARGET_MB"),
                                 F("PGA_MEM_ALLOC_MB"),
                                 F("W_A_PGA_USED_MB"),
                                 F("PAR_PGA_W_A_MEM"),
                                 F("PAR_AUTO_W_A_MEM"),
                                 F("PAR_MAN_W_A_MEM"),
                                 F("GLOBAL_MEM_BOUND_KB")};
constexpr ListLayout kMemoryGrid{kMemoryHeaders, kMemoryFields, false};

// The begin or the end snapshot over every pair, timed by that snapshot; no
// "STATUS".
constexpr int kSnapKey[] = {F("SNAP")};
constexpr std::span<const int> kMemoryValues{kMemoryFields + 1, std::size(kMemoryFields) - 1};
constexpr std::string_view kBeginHeaders[] = {"NO",
                                              "SNAP",
                                              "START TIME",
                                              "PGA AGGR TARGET(MB)",
                                              "AUTO PGA TARGET(MB)",
                                              "PGA MEM ALLOC(MB)",
                                              "W/A PGA USED(MB)",
                                              "%PGA W/A MEM",
                                              "%AUTO W/A MEM",
                                              "%MAN W/A MEM",
                                              "GLOBAL MEM BOUND(KB)"};
constexpr SeriesLayout kBeginSeries{kBeginHeaders, {}, kSnapKey, section::TimeColumn::StartSnapTime, -1,
                                    kMemoryValues, false};
constexpr std::string_view kEndHeaders[] = {"NO",
                                            "SNAP",
                                            "END TIME",
                                            "PGA AGGR TARGET(MB)",
                                            "AUTO PGA TARGET(MB)",
                                            "PGA MEM ALLOC(MB)",
                                            "W/A PGA USED(MB)",
                                            "%PGA W/A MEM",
                                            "%AUTO W/A MEM",
                                            "%MAN W/A MEM",
                                            "GLOBAL MEM BOUND(KB)"};
constexpr SeriesLayout kEndSeries{kEndHeaders, {}, kSnapKey, section::TimeColumn::EndSnapTime, -1, kMemoryValues,
                                  false};

} // namespace

const section::SectionEntry kStats1Section{
    section::Availability::All, false, {&C::descriptor()},
    section::listGrid(&C::getPGA_AGGR_TARGET_STATS_1_ALL, ByVersion<const ListLayout*>::all(&kHitGrid)),
    section::fixed(section::keyedTable(&C::getPGA_AGGR_TARGET_STATS_1_COL, ByVersion<const SeriesLayout*>::all(&kHitSeries))),
};

// Cell 1 ("B" or "E") picks the series and is its key.
const section::SectionEntry kStats2Section{
    section::Availability::All, false, {&C::descriptor()},
    section::listGrid(&C::getPGA_AGGR_TARGET_STATS_2_ALL, ByVersion<const ListLayout*>::all(&kMemoryGrid)),
    section::beginEnd<>(
        section::keyedTable(&C::getPGA_AGGR_TARGET_STATS_2_COL, ByVersion<const SeriesLayout*>::all(&kBeginSeries)),
        section::keyedTable(&C::getPGA_AGGR_TARGET_STATS_2_COL, ByVersion<const SeriesLayout*>::all(&kEndSeries))),
};

} // namespace ModuleDispPGAAggrTargetStats
