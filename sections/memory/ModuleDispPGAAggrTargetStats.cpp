#include "ModuleDispPGAAggrTargetStats.h"

#include "clsPGAAggrTargetStats.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispPGAAggrTargetStats {
namespace {

using C = clsPGAAggrTargetStats;

// [1]'s series has no key or label column: every row of the grid draws it.
constexpr auto kHitLayout = section::rowSetLayout<0>(std::span(C::kHitColumns), C::kRecord);
// [2]: the begin or the end snapshot over every pair, timed by that snapshot.
constexpr auto kMemoryLayout =
    section::snapshotLayout(section::rowSetLayout(std::span(C::kMemoryColumns), C::kRecord));

} // namespace

const section::SectionEntry kStats1Section = section::rowSetSection<kHitLayout>(
    section::Availability::All, &C::getPGA_AGGR_TARGET_STATS_1_ALL, &C::getPGA_AGGR_TARGET_STATS_1_COL);

// Cell 1 ("B" or "E") picks the series and is its key.
const section::SectionEntry kStats2Section = section::snapshotSection<kMemoryLayout>(
    section::Availability::All, &C::getPGA_AGGR_TARGET_STATS_2_ALL, &C::getPGA_AGGR_TARGET_STATS_2_COL);

} // namespace ModuleDispPGAAggrTargetStats
