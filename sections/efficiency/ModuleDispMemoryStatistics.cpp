#include "ModuleDispMemoryStatistics.h"

#include "clsMemoryStatistics.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispMemoryStatistics {
namespace {

using section::getter;
using section::kEmpty;
using C = clsMemoryStatistics;

constexpr section::FieldNames F{C::kRecord};

constexpr std::string_view kHeaders[] = {"NO", "NAME", "START", "END"};
constexpr section::LabelledRow kRows[] = {
    {"Host Mem (MB):", {F("HOST_MEM_MB_START"), F("HOST_MEM_MB_END")}, {getter<&C::getHOST_MEM_MB>}},
    {"SGA use (MB):", {F("SGA_USE_MB_START"), F("SGA_USE_MB_END")}, {getter<&C::getSGA_USE_MB>}},
    {"PGA use (MB):", {F("PGA_USE_MB_START"), F("PGA_USE_MB_END")}, {getter<&C::getPGA_USE_MB>}},
    {"% Host Mem used for SGA+PGA:", {F("HOST_MEM_USE_FOR_SGA_PGA_START"), F("HOST_MEM_USE_FOR_SGA_PGA_END")}, {getter<&C::getHOST_MEM_USE_FOR_SGA_PGA>}},
};
constexpr section::IntervalLayout kLayout{kHeaders, kRows};
constexpr auto kLayouts = section::ByVersion<const section::IntervalLayout*>::all(&kLayout);

} // namespace

const section::SectionEntry kSection{
    section::Availability::V10_11, false, {&C::descriptor()},
    section::intervalGrid(&C::getALL, kLayouts),
    section::rowMap<C>(kLayouts),
};

} // namespace ModuleDispMemoryStatistics
