#include "ModuleDispGlobalCURRENTServedStats.h"

#include "clsGlobalCURRENTServedStats.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispGlobalCURRENTServedStats {
namespace {

using section::getter;
using section::kEmpty;
using C = clsGlobalCURRENTServedStats;

constexpr section::FieldNames F{C::kRecord};

constexpr std::string_view kHeaders[] = {"NO", "STATISTIC", "TOTAL", "% <1MS", "% <10MS", "% <100MS", "% <1S", "% <10S"};
constexpr section::LabelledRow kRows[] = {
    {"Pins", {F("PINS"), F("PIN1"), F("PIN10"), F("PIN100"), F("PIN1000"), F("PIN10000")}, {getter<&C::getPINS>}},
    {"Flushes", {F("FLUSHES"), F("FLUSH1"), F("FLUSH10"), F("FLUSH100"), F("FLUSH1000"), F("FLUSH10000")}, {getter<&C::getFLUSHES>}},
    {"Writes", {F("WRITES"), F("WRITE1"), F("WRITE10"), F("WRITE100"), F("WRITE1000"), F("WRITE10000")}, {getter<&C::getWRITES>}},
};
constexpr section::IntervalLayout kLayout{kHeaders, kRows};
constexpr auto kLayouts = section::ByVersion<const section::IntervalLayout*>::all(&kLayout);

} // namespace

const section::SectionEntry kSection{
    section::Availability::Rac10_11, false, {&C::descriptor()},
    section::intervalGrid(&C::getALL, kLayouts),
    section::rowMap<C>(kLayouts),
};

} // namespace ModuleDispGlobalCURRENTServedStats
