#include "ModuleDispCacheSize.h"

#include "clsCacheSize.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispCacheSize {
namespace {

constexpr std::string_view kHeaders[] = {"NO", "NAME", "START VALUE", "END VALUE", "OTHER VALUE"};

} // namespace

const section::SectionEntry kSection = section::metricSection<clsCacheSize, kHeaders>(section::Availability::All);

} // namespace ModuleDispCacheSize
