#include "ModuleDispUndoSegmentStats.h"

#include <span>

#include "clsUndoSegmentStats.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispUndoSegmentStats {
namespace {

using C = clsUndoSegmentStats;

constexpr auto kLayout10 = section::rowSetLayout(std::span(C::kColumns10), C::kRecord);
constexpr auto kLayout9 = section::rowSetLayout(std::span(C::kColumns9), C::kRecord);
constexpr section::ListLayout kGrid10 = kLayout10.grid();
constexpr section::ListLayout kGrid9 = kLayout9.grid();

} // namespace

// The grid binds the row limit 35: at most 34 periods, the latest.
const section::SectionEntry kSection{
    section::Availability::All, false, {&C::descriptor()},
    section::listGrid(&C::getUNDO_SEGMENT_STATS_ALL,
                      section::ByVersion<const section::ListLayout*>{.v9 = &kGrid9, .v10 = &kGrid10, .v11 = &kGrid10},
                      C::Keys{.rowLimit = "35"}),
    section::notSupported(),
};

} // namespace ModuleDispUndoSegmentStats
