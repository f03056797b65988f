#include "ModuleDispRollbackSegmentStorage.h"

#include "clsRollbackSegmentStorage.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispRollbackSegmentStorage {
namespace {

using C = clsRollbackSegmentStorage;
constexpr auto kLists = section::ByVersion<const section::ListLayout*>::all(&section::kRowSetList<C, 1>);
constexpr auto kSeries = section::ByVersion<const section::SeriesLayout*>::all(&section::kRowSetSeries<C, 1>);

} // namespace

// The grid's columns and its series' come from the class's columns, the
// key column first; the grid binds the key as "0".
const section::SectionEntry kSection{
    section::Availability::All, false, {&C::descriptor()},
    section::listGrid(&C::getROLLBACK_SEGMENT_STORAGE_ALL, kLists, {"0"}),
    section::cellKey<1>(section::keyedTable(&C::getROLLBACK_SEGMENT_STORAGE_COL, kSeries)),
};

} // namespace ModuleDispRollbackSegmentStorage
