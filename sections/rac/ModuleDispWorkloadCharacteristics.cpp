#include "ModuleDispWorkloadCharacteristics.h"

#include "clsWorkloadCharacteristics.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispWorkloadCharacteristics {
namespace {

constexpr std::string_view kHeaders[] = {"NO", "NAME", "VALUE"};

} // namespace

const section::SectionEntry kSection = section::metricSection<clsWorkloadCharacteristics, kHeaders>(section::Availability::Rac10_11);

} // namespace ModuleDispWorkloadCharacteristics
