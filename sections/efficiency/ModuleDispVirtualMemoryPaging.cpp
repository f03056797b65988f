#include "ModuleDispVirtualMemoryPaging.h"

#include "clsVirtualMemoryPaging.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispVirtualMemoryPaging {
namespace {

using section::getter;
using section::kEmpty;
using C = clsVirtualMemoryPaging;

constexpr section::FieldNames F{C::kRecord};

constexpr std::string_view kHeaders[] = {"NO", "NAME", "VALUE"};
constexpr section::LabelledRow kRows[] = {
    {"KB paged out per sec:", {F("KE_PAGED_OUT_PER_SEC")}, {getter<&C::getKE_PAGED_OUT_PER_SEC>}},
    {"KB paged  in per sec:", {F("KE_PAGED_IN_PER_SEC")}, {getter<&C::getKE_PAGED_IN_PER_SEC>}},
};
constexpr section::IntervalLayout kLayout{kHeaders, kRows};
constexpr auto kLayouts = section::ByVersion<const section::IntervalLayout*>::all(&kLayout);

} // namespace

const section::SectionEntry kSection{
    section::Availability::V10_11, false, {&C::descriptor()},
    section::intervalGrid(&C::getALL, kLayouts),
    section::rowMap<C>(kLayouts),
};

} // namespace ModuleDispVirtualMemoryPaging
