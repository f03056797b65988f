#include "ModuleDispWorkloadCharacteristics.h"

#include "clsWorkloadCharacteristics.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispWorkloadCharacteristics {
namespace {

using section::getter;
using section::kEmpty;
using C = clsWorkloadCharacteristics;

constexpr section::FieldNames F{C::kRecord};

constexpr std::string_view kHeaders[] = {"NO", "NAME", "VALUE"};
constexpr section::LabelledRow kRows[] = {
    {"Avg global enqueue get time (ms):", {F("AGEGT")}, {getter<&C::getAGEGT>}},
    {"Avg global cache cr block receive time (ms):", {F("AGCCRBRT")}, {getter<&C::getAGCCRBRT>}},
    {"Avg global cache current block receive time (ms):", {F("AGCCUBRT")}, {getter<&C::getAGCCUBRT>}},
    {"Avg global cache cr block build time (ms):", {F("AGCCRBBT")}, {getter<&C::getAGCCRBBT>}},
    {"Avg global cache cr block send time (ms):", {F("AGCCRBST")}, {getter<&C::getAGCCRBST>}},
    {"Avg global cache cr block flush time (ms):", {F("AGCCRBFT")}, {getter<&C::getAGCCRBFT>}},
    {"Global cache log flushes for cr blocks served %:", {F("GCLFFCRBS")}, {getter<&C::getGCLFFCRBS>}},
    {"Avg global cache current block pin time (ms):", {F("AGCCUBPT")}, {getter<&C::getAGCCUBPT>}},
    {"Avg global cache current block send time (ms):", {F("AGCCUBST")}, {getter<&C::getAGCCUBST>}},
    {"Avg global cache current block flush time (ms):", {F("AGCCUBFT")}, {getter<&C::getAGCCUBFT>}},
    {"Global cache log flushes for current blocks served %:", {F("GCLFFCUBS")}, {getter<&C::getGCLFFCUBS>}},
};
constexpr section::IntervalLayout kLayout{kHeaders, kRows};
constexpr auto kLayouts = section::ByVersion<const section::IntervalLayout*>::all(&kLayout);

} // namespace

const section::SectionEntry kSection{
    section::Availability::Rac10_11, false, {&C::descriptor()},
    section::intervalGrid(&C::getALL, kLayouts),
    section::rowMap<C>(kLayouts),
};

} // namespace ModuleDispWorkloadCharacteristics
