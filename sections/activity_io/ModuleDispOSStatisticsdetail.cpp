#include "ModuleDispOSStatisticsdetail.h"

#include "clsOSStatisticsdetail.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispOSStatisticsdetail {

using C = clsOSStatisticsdetail;

// The grid binds no key; the series has none either: every data row draws
// the same one.
const section::SectionEntry kSection{
    section::Availability::V11, false, {&C::descriptor()},
    section::listGrid(&C::getOS_STATISTICS_DETAIL_ALL,
                      section::ByVersion<const section::ListLayout*>::all(&section::kRowSetList<C, 1>)),
    section::fixed(section::keyedTable(
        &C::getOS_STATISTICS_DETAIL_COL, section::ByVersion<const section::SeriesLayout*>::all(&section::kRowSetSeries<C, 1>))),
};

} // namespace ModuleDispOSStatisticsdetail
