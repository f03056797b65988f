#include "ModuleDispCacheSize.h"

#include "clsCacheSize.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispCacheSize {
namespace {

using section::getter;
using section::kEmpty;
using C = clsCacheSize;

constexpr section::FieldNames F{C::kRecord};

constexpr std::string_view kHeaders[] = {"NO", "NAME", "START VALUE", "END VALUE", "OTHER VALUE"};
constexpr section::LabelledRow kRows[] = {
    {"Buffer Cache(MB):", {F("START_BC_MB"), F("END_BC_MB")}, {getter<&C::getBURRER_CACHE_SIZE>}},
    {"Shared Pool(MB):", {F("START_SP_MB"), F("END_SP_MB")}, {getter<&C::getSHARED_POOL_SIZE>}},
    {"Std Block Size(KB):", {kEmpty, kEmpty, F("DB_BLOCK_KB")}, {getter<&C::getSTANDERD_BLOCK_SIZE>}},
    {"Log Buffer(KB):", {kEmpty, kEmpty, F("LOG_BUF_KB")}, {getter<&C::getLOG_BUFFER_SIZE>}},
};
constexpr section::IntervalLayout kLayout{kHeaders, kRows};
constexpr auto kLayouts = section::ByVersion<const section::IntervalLayout*>::all(&kLayout);

} // namespace

const section::SectionEntry kSection{
    section::Availability::All, false, {&C::descriptor()},
    section::intervalGrid(&C::getALL, kLayouts),
    section::rowMap<C>(kLayouts),
};

} // namespace ModuleDispCacheSize
