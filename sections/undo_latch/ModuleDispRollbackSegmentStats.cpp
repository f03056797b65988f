#include "ModuleDispRollbackSegmentStats.h"

#include "clsRollbackSegmentStats.h"
#include "sections/common/RowSetLayout.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispRollbackSegmentStats {
namespace {

using C = clsRollbackSegmentStats;
constexpr section::FieldNames F{C::kRecord};

// The key column first.
constexpr section::RowSetColumn kColumns[] = {
    {"RBS NO", F("USN")},
    {"TRANS TABLE GETS", F("GETS")},
    {"PCT WAITS", F("WAITS")},
    {"UNDO BYTES WRITTEN", F("WRITES")},
    {"WRAPS", F("WRAPS")},
    {"SHRINKS", F("SHRINKS")},
    {"EXTENDS", F("EXTENDS")},
};
constexpr auto kLayout = section::rowSetLayout(kColumns);
constexpr section::ListLayout kList = kLayout.grid();
constexpr section::SeriesLayout kSeries = kLayout.series();
constexpr auto kLists = section::ByVersion<const section::ListLayout*>::all(&kList);
constexpr auto kSeriesLayouts = section::ByVersion<const section::SeriesLayout*>::all(&kSeries);

} // namespace

const section::SectionEntry kSection{
    section::Availability::All, false, {&C::descriptor()},
    section::listGrid(&C::getROLLBACK_SEGMENT_STATS_ALL, kLists, {"0"}),
    section::cellKey<1>(section::keyedTable(&C::getROLLBACK_SEGMENT_STATS_COL, kSeriesLayouts)),
};

} // namespace ModuleDispRollbackSegmentStats
