#include "ModuleDispMutexSleep.h"

#include "clsMutexSleep.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispMutexSleep {
namespace {

using C = clsMutexSleep;
constexpr auto kLists = section::ByVersion<const section::ListLayout*>::all(&section::kRowSetList<C, 1>);
constexpr auto kSeries = section::ByVersion<const section::SeriesLayout*>::all(&section::kRowSetSeries<C, 1>);

} // namespace

// The grid's columns and its series' come from the class's columns. A row
// is its type and its location (cells 1 and 2); the series shows the
// location after the time, as a value.
const section::SectionEntry kSection{
    section::Availability::V10_11, false, {&C::descriptor()},
    section::listGrid(&C::getMUTEX_SLEEP_ALL, kLists, {"", ""}),
    section::cellKey<1, 2>(section::keyedTable(&C::getMUTEX_SLEEP_COL, kSeries)),
};

} // namespace ModuleDispMutexSleep
