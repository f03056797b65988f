#include "ModuleDispFileReadHistogramStats.h"

#include "clsFileReadHistogramStats.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispFileReadHistogramStats {

using C = clsFileReadHistogramStats;

// Both key columns show in the series; the file name in column 2 alone is
// bound.
const section::SectionEntry kSection{
    section::Availability::V10_11, false, {&C::descriptor()},
    section::listGrid(&C::getFILE_READ_HISTOGRAM_STATS_ALL,
                      section::ByVersion<const section::ListLayout*>::all(&section::kRowSetList<C, 2>), section::BoundKeys::blank(1)),
    section::cellKey<2>(section::keyedTable(&C::getFILE_READ_HISTOGRAM_STATS_COL,
                                            section::ByVersion<const section::SeriesLayout*>::all(&section::kRowSetSeries<C, 2>))),
};

} // namespace ModuleDispFileReadHistogramStats
