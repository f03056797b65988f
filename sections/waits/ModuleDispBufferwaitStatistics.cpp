#include "ModuleDispBufferwaitStatistics.h"

#include "clsBufferwaitStatistics.h"
#include "sections/common/RowSetLayout.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispBufferwaitStatistics {
namespace {

using C = clsBufferwaitStatistics;

constexpr section::FieldNames F{C::kRecord};

// The key column first.
constexpr section::RowSetColumn kColumns[] = {
    {"CLASS", F("CLASSNAME")},
    {"WAITS", F("ICNT")},
    {"TOTAL WAIT TIME(S)", F("ITIM")},
    {"AVG TIME(MS)", F("IAVG")},
};
constexpr auto kLayout = section::rowSetLayout(kColumns);
constexpr section::ListLayout kList = kLayout.grid();
constexpr section::SeriesLayout kSeries = kLayout.series();
constexpr auto kLists = section::ByVersion<const section::ListLayout*>::all(&kList);
constexpr auto kSeriesLayouts = section::ByVersion<const section::SeriesLayout*>::all(&kSeries);

} // namespace

const section::SectionEntry kSection{
    section::Availability::All, false, {&C::descriptor()},
    section::listGrid(&C::getBUFFER_WAIT_STATISTICS_ALL, kLists, {""}),
    section::cellKey<1>(section::keyedTable(&C::getBUFFER_WAIT_STATISTICS_COL, kSeriesLayouts)),
};

} // namespace ModuleDispBufferwaitStatistics
