#include "ModuleDispRACStatistics.h"

#include "clsRACStatistics.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispRACStatistics {
namespace {

using section::getter;
using section::kEmpty;
using C = clsRACStatistics;

constexpr section::FieldNames F{C::kRecord};

constexpr std::string_view kHeaders[] = {"NO", "NAME", "START VALUE", "END VALUE"};
constexpr section::LabelledRow kRows[] = {
    {"Number of Instances:", {F("START_NUMBER_OF_INSTANCES"), F("END_NUMBER_OF_INSTANCES")}, {getter<&C::getNUMBER_OF_INSTANCES>}},
};
constexpr section::IntervalLayout kLayout{kHeaders, kRows};
constexpr auto kLayouts = section::ByVersion<const section::IntervalLayout*>::all(&kLayout);

} // namespace

const section::SectionEntry kSection{
    section::Availability::Rac10_11, false, {&C::descriptor()},
    section::intervalGrid(&C::getNUMBER_OF_INSTANCES, kLayouts),
    section::rowMap<C>(kLayouts),
};

} // namespace ModuleDispRACStatistics
