#include "ModuleDispHostCPU.h"

#include "clsHostCPU.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispHostCPU {
namespace {

constexpr std::string_view kHeaders[] = {"NO", "NAME", "START", "END", "OTHER VALUE"};

} // namespace

const section::SectionEntry kSection = section::metricSection<clsHostCPU, kHeaders>(section::Availability::V10_11);

} // namespace ModuleDispHostCPU
