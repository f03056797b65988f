#include "ModuleDispMemoryDynamicComponents.h"

#include "sections/common/SectionWiring.h"
#include "clsMemoryDynamicComponents.h"

namespace ModuleDispMemoryDynamicComponents {
namespace {

using C = clsMemoryDynamicComponents;
constexpr section::FieldNames F{C::kRecord};

constexpr std::string_view kGridHeaders[] = {
    "NO", "CACHE", "START SNAP SIZE(M)", "END SNAP SIZE(M)", "OP COUNT", "LAST OP TYPE/MODE", "LAST OP TIME"};
constexpr int kGridFields[] = {F("COMP"), F("BEG_SIZE"), F("END_SIZE"), F("OP_CNT"), F("LOMOD"), F("LOTIM")};
constexpr section::ListLayout kGrid{kGridHeaders, kGridFields};

constexpr std::string_view kSeriesHeaders[] = {
    "NO",           "CACHE", "END TIME", "START SNAP SIZE(M)", "END SNAP SIZE(M)", "OP COUNT", "LAST OP TYPE/MODE",
    "LAST OP TIME", "STATUS"};
constexpr int kSeriesKeys[] = {F("COMP")};
constexpr int kSeriesValues[] = {F("BEG_SIZE"), F("END_SIZE"), F("OP_CNT"), F("LOMOD"), F("LOTIM")};
constexpr section::SeriesLayout kSeries{kSeriesHeaders, {}, kSeriesKeys, section::TimeColumn::EndSnapTime, -1,
                                        kSeriesValues};

} // namespace

const section::SectionEntry kSection{
    section::Availability::V11,
    false,
    {&C::descriptor()},
    section::listGrid(&C::getMEMORY_DYNAMIC_COMPONENTS_ALL, section::ByVersion<const section::ListLayout*>::all(&kGrid),
                      {""}),
    section::cellKey<1>(section::keyedTable(&C::getMEMORY_DYNAMIC_COMPONENTS_COL,
                                            section::ByVersion<const section::SeriesLayout*>::all(&kSeries))),
};

} // namespace ModuleDispMemoryDynamicComponents
