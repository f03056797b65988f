#include "ModuleDispLoadProfile.h"

#include "clsLoadProfile.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispLoadProfile {
namespace {

using C = clsLoadProfile;

// Each row's series shows the row's own cells under their grid headers.
constexpr std::string_view kHeaders9and10[] = {"NO", "NAME", "PER SECOND", "PER TRANSACTION", "OTHER VALUE"};
constexpr std::string_view kHeaders11[] = {"NO", "NAME", "PER SECOND", "PER TRANSACTION", "PER EXEC", "PER CALL"};

} // namespace

const section::SectionEntry kSection =
    section::metricSection<C, kHeaders9and10, kHeaders9and10, kHeaders11>(section::Availability::All);

} // namespace ModuleDispLoadProfile
