#include "ModuleDispInstanceActivityStats.h"

#include "clsInstanceActivityStats.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispInstanceActivityStats {
namespace {

using C = clsInstanceActivityStats;
using section::ByVersion;
using section::ListLayout;
using section::SeriesLayout;

constexpr auto kLayout1 = section::rowSetLayout(std::span(C::kColumns1), C::kRecord);
constexpr auto kLayout2 = section::rowSetLayout(std::span(C::kColumns2), C::kRecord);
constexpr auto kLayout3 = section::rowSetLayout(std::span(C::kColumns3), C::kRecord);
constexpr ListLayout kList1 = kLayout1.grid(), kList2 = kLayout2.grid(), kList3 = kLayout3.grid();
constexpr SeriesLayout kSeries1 = kLayout1.series(), kSeries2 = kLayout2.series(), kSeries3 = kLayout3.series();

// The grid of `all` and the series of `keyed` for the statistic in column 1.
section::SectionEntry entry(section::Availability availability, bool (C::*all)(int), bool (C::*keyed)(int),
                            const ListLayout& list, const SeriesLayout& series)
{
    return {availability, false, {&C::descriptor()},
            section::listGrid(all, ByVersion<const ListLayout*>::all(&list), section::BoundKeys::blank(1)),
            section::cellKey<1>(section::keyedTable(keyed, ByVersion<const SeriesLayout*>::all(&series)))};
}

} // namespace

const section::SectionEntry kSection1 =
    entry(section::Availability::All, &C::getMAIN1_ALL, &C::getMAIN1_COL, kList1, kSeries1);
const section::SectionEntry kSection2 =
    entry(section::Availability::V10_11, &C::getMAIN2_ALL, &C::getMAIN2_COL, kList2, kSeries2);
const section::SectionEntry kSection3 =
    entry(section::Availability::V10_11, &C::getMAIN3_ALL, &C::getMAIN3_COL, kList3, kSeries3);

} // namespace ModuleDispInstanceActivityStats
