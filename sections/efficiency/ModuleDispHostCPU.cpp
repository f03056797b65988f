#include "ModuleDispHostCPU.h"

#include "clsHostCPU.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispHostCPU {
namespace {

using section::getter;
using section::kEmpty;
using C = clsHostCPU;

constexpr section::FieldNames F{C::kRecord};

constexpr std::string_view kHeaders[] = {"NO", "NAME", "START", "END", "OTHER VALUE"};
constexpr section::LabelledRow kRows[] = {
    {"CPUs:", {F("CPUS_START"), F("CPUS_END")}, {getter<&C::getCPUS>}},
    {"Load Average:", {F("LOAD_START"), F("LOAD_END")}, {getter<&C::getLOAD>}},
    {"User:", {kEmpty, kEmpty, F("USER_VALUE")}, {getter<&C::getUSER>}},
    {"System:", {kEmpty, kEmpty, F("SYSTEM_VALUE")}, {getter<&C::getSYSTEM>}},
    {"Idle:", {kEmpty, kEmpty, F("IDLE_VALUE")}, {getter<&C::getIDLE>}},
    {"WIO:", {kEmpty, kEmpty, F("WIO_VALUE")}, {getter<&C::getWIO>}},
    {"WCPU:", {kEmpty, kEmpty, F("WCPU_VALUE")}, {getter<&C::getWCPU>}},
};
constexpr section::IntervalLayout kLayout{kHeaders, kRows};
constexpr auto kLayouts = section::ByVersion<const section::IntervalLayout*>::all(&kLayout);

} // namespace

const section::SectionEntry kSection{
    section::Availability::V10_11, false, {&C::descriptor()},
    section::intervalGrid(&C::getALL, kLayouts),
    section::rowMap<C>(kLayouts),
};

} // namespace ModuleDispHostCPU
