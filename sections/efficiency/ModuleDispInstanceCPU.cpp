#include "ModuleDispInstanceCPU.h"

#include "clsInstanceCPU.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispInstanceCPU {
namespace {

using section::getter;
using section::kEmpty;
using C = clsInstanceCPU;

constexpr section::FieldNames F{C::kRecord};

constexpr std::string_view kHeaders[] = {"NO", "NAME", "VALUE"};
constexpr section::LabelledRow kRows[] = {
    {"% of total CPU for Instance:", {F("PER_OF_TOTAL_CPU_FOR_INSTANCE")}, {getter<&C::getPER_OF_TOTAL_CPU_FOR_INSTANCE>}},
    {"% of busy  CPU for Instance:", {F("PER_OF_BUSY_CPU_FOR_INSTANCE")}, {getter<&C::getPER_OF_BUSY_CPU_FOR_INSTANCE>}},
    {"%DB time waiting for CPU - Resource Mgr:", {F("PER_RESOURCE_MGR")}, {getter<&C::getPER_RESOURCE_MGR>}},
};
constexpr section::IntervalLayout kLayout{kHeaders, kRows};
constexpr auto kLayouts = section::ByVersion<const section::IntervalLayout*>::all(&kLayout);

} // namespace

const section::SectionEntry kSection{
    section::Availability::V10_11, false, {&C::descriptor()},
    section::intervalGrid(&C::getALL, kLayouts),
    section::rowMap<C>(kLayouts),
};

} // namespace ModuleDispInstanceCPU
