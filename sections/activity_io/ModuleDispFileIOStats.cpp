#include "ModuleDispFileIOStats.h"

#include "clsFileIOStats.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispFileIOStats {
namespace {

using C = clsFileIOStats;
using section::ByVersion;
using section::ListLayout;
using section::SeriesLayout;

constexpr auto kLayout9 = section::rowSetLayout<2>(std::span(C::kColumns9), C::kRecord);
constexpr ListLayout kList9 = kLayout9.grid();
constexpr SeriesLayout kSeries9 = kLayout9.series();

} // namespace

// The key is the file name in column 2.
const section::SectionEntry kSection{
    section::Availability::All, false, {&C::descriptor()},
    section::listGrid(&C::getFILE_IO_STATS_ALL,
                      ByVersion<const ListLayout*>{.v9 = &kList9,
                                                   .v10 = &section::kRowSetList<C, 2>,
                                                   .v11 = &section::kRowSetList<C, 2>},
                      section::BoundKeys::blank(1)),
    section::cellKey<2>(section::keyedTable(&C::getFILE_IO_STATS_COL,
                                            ByVersion<const SeriesLayout*>{.v9 = &kSeries9,
                                                                           .v10 = &section::kRowSetSeries<C, 2>,
                                                                           .v11 = &section::kRowSetSeries<C, 2>})),
};

} // namespace ModuleDispFileIOStats
