#include "ModuleDispInstanceCPU.h"

#include "clsInstanceCPU.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispInstanceCPU {
namespace {

constexpr std::string_view kHeaders[] = {"NO", "NAME", "VALUE"};

} // namespace

const section::SectionEntry kSection = section::metricSection<clsInstanceCPU, kHeaders>(section::Availability::V10_11);

} // namespace ModuleDispInstanceCPU
