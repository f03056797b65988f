#include "ModuleDispInstanceEfficiency.h"

#include "clsInstanceEfficiency.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispInstanceEfficiency {
namespace {

constexpr std::string_view kHeaders[] = {"NO", "NAME", "START", "END", "OTHER VALUE"};

} // namespace

// Row 4: In-memory Sort on "9" and "10", Optimal W/A Exec on "11".
const section::SectionEntry kSection =
    section::metricSection<clsInstanceEfficiency, kHeaders>(section::Availability::All);

} // namespace ModuleDispInstanceEfficiency
