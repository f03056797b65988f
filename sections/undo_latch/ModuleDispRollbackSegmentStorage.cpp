#include "ModuleDispRollbackSegmentStorage.h"

#include "clsRollbackSegmentStorage.h"
#include "sections/common/RowSetLayout.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispRollbackSegmentStorage {
namespace {

using C = clsRollbackSegmentStorage;
constexpr section::FieldNames F{C::kRecord};

// The key column first.
constexpr section::RowSetColumn kColumns[] = {
    {"RBS NO", F("USN")},
    {"SEGMENT SIZE", F("RSSIZE")},
    {"AVG ACTIVE", F("ACTIVE")},
    {"OPTIMAL SIZE", F("OPTSIZE")},
    {"MAXIMUM SIZE", F("HWMSIZE")},
};
constexpr auto kLayout = section::rowSetLayout(kColumns);
constexpr section::ListLayout kList = kLayout.grid();
constexpr section::SeriesLayout kSeries = kLayout.series();
constexpr auto kLists = section::ByVersion<const section::ListLayout*>::all(&kList);
constexpr auto kSeriesLayouts = section::ByVersion<const section::SeriesLayout*>::all(&kSeries);

} // namespace

const section::SectionEntry kSection{
    section::Availability::All, false, {&C::descriptor()},
    section::listGrid(&C::getROLLBACK_SEGMENT_STORAGE_ALL, kLists, {"0"}),
    section::cellKey<1>(section::keyedTable(&C::getROLLBACK_SEGMENT_STORAGE_COL, kSeriesLayouts)),
};

} // namespace ModuleDispRollbackSegmentStorage
