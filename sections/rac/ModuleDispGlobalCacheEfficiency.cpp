#include "ModuleDispGlobalCacheEfficiency.h"

#include "clsGlobalCacheEfficiency.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispGlobalCacheEfficiency {
namespace {

using section::getter;
using section::kEmpty;
using C = clsGlobalCacheEfficiency;

constexpr section::FieldNames F{C::kRecord};

constexpr std::string_view kHeaders[] = {"NO", "NAME", "VALUE"};
constexpr section::LabelledRow kRows[] = {
    {"Buffer access -  local cache %:", {F("LOCAL_CACHE")}, {getter<&C::getLOCAL_CACHE>}},
    {"Buffer access - remote cache %:", {F("REMOTE_CACHE")}, {getter<&C::getREMOTE_CACHE>}},
    {"Buffer access -         disk %:", {F("DISK")}, {getter<&C::getDISK>}},
};
constexpr section::IntervalLayout kLayout{kHeaders, kRows};
constexpr auto kLayouts = section::ByVersion<const section::IntervalLayout*>::all(&kLayout);

} // namespace

const section::SectionEntry kSection{
    section::Availability::Rac10_11, false, {&C::descriptor()},
    section::intervalGrid(&C::getALL, kLayouts),
    section::rowMap<C>(kLayouts),
};

} // namespace ModuleDispGlobalCacheEfficiency
