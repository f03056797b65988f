#include "ModuleDispLatchMissSources.h"

#include "clsLatchMissSources.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispLatchMissSources {
namespace {

using C = clsLatchMissSources;
constexpr auto kLists = section::ByVersion<const section::ListLayout*>::all(&section::kRowSetList<C, 1>);
constexpr auto kSeries = section::ByVersion<const section::SeriesLayout*>::all(&section::kRowSetSeries<C, 1>);

} // namespace

// The grid's columns and its series' come from the class's columns. A row
// is its latch and its location (cells 1 and 2); the series shows the
// location after the time, as a value.
const section::SectionEntry kSection{
    section::Availability::All, false, {&C::descriptor()},
    section::listGrid(&C::getLATCH_MISS_SOURCES_ALL, kLists, {"", ""}),
    section::cellKey<1, 2>(section::keyedTable(&C::getLATCH_MISS_SOURCES_COL, kSeries)),
};

} // namespace ModuleDispLatchMissSources
