#include "ModuleDispGlobalCacheLoadProfile.h"

#include "clsGlobalCacheLoadProfile.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispGlobalCacheLoadProfile {
namespace {

constexpr std::string_view kHeaders[] = {"NO", "NAME", "PER SECOND", "PER TRANSACTION"};

} // namespace

const section::SectionEntry kSection = section::metricSection<clsGlobalCacheLoadProfile, kHeaders>(section::Availability::Rac10_11);

} // namespace ModuleDispGlobalCacheLoadProfile
