#include "ModuleDispMemoryDynamicComponents.h"

#include "clsMemoryDynamicComponents.h"
#include "sections/common/RowSetLayout.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispMemoryDynamicComponents {
namespace {

using C = clsMemoryDynamicComponents;
constexpr section::FieldNames F{C::kRecord};

// The key column first.
constexpr section::RowSetColumn kColumns[] = {
    {"CACHE", F("COMP")},
    {"START SNAP SIZE(M)", F("BEG_SIZE")},
    {"END SNAP SIZE(M)", F("END_SIZE")},
    {"OP COUNT", F("OP_CNT")},
    {"LAST OP TYPE/MODE", F("LOMOD")},
    {"LAST OP TIME", F("LOTIM")},
};
constexpr auto kLayout = section::rowSetLayout(kColumns);
constexpr section::ListLayout kList = kLayout.grid();
constexpr section::SeriesLayout kSeries = kLayout.series();
constexpr auto kLists = section::ByVersion<const section::ListLayout*>::all(&kList);
constexpr auto kSeriesLayouts = section::ByVersion<const section::SeriesLayout*>::all(&kSeries);

} // namespace

const section::SectionEntry kSection{
    section::Availability::V11, false, {&C::descriptor()},
    section::listGrid(&C::getMEMORY_DYNAMIC_COMPONENTS_ALL, kLists, {""}),
    section::cellKey<1>(section::keyedTable(&C::getMEMORY_DYNAMIC_COMPONENTS_COL, kSeriesLayouts)),
};

} // namespace ModuleDispMemoryDynamicComponents
