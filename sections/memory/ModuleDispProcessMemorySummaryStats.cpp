#include "ModuleDispProcessMemorySummaryStats.h"

#include "sections/common/SectionWiring.h"
#include "clsProcessMemorySummaryStats.h"

namespace ModuleDispProcessMemorySummaryStats {
namespace {

using C = clsProcessMemorySummaryStats;

// Each line describes a snapshot: a "DB RESTART" interval shows its lines,
// and the begin side's series is timed by each interval's begin snapshot.
constexpr auto kLayout = section::snapshotLayout(section::rowSetLayout<2>(C::kColumns));

} // namespace

const section::SectionEntry kSection = section::snapshotSection<kLayout>(
    section::Availability::V10_11, &C::getPROCESS_MEMORY_SUMMARY_STATS_ALL, &C::getPROCESS_MEMORY_SUMMARY_STATS_COL,
    section::BoundKeys::blank(2));

} // namespace ModuleDispProcessMemorySummaryStats
