#include "ModuleDispGlobalCacheEfficiency.h"

#include "clsGlobalCacheEfficiency.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispGlobalCacheEfficiency {
namespace {

constexpr std::string_view kHeaders[] = {"NO", "NAME", "VALUE"};

} // namespace

const section::SectionEntry kSection = section::metricSection<clsGlobalCacheEfficiency, kHeaders>(section::Availability::Rac10_11);

} // namespace ModuleDispGlobalCacheEfficiency
