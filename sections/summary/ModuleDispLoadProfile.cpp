#include "ModuleDispLoadProfile.h"

#include "clsLoadProfile.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispLoadProfile {
namespace {

using C = clsLoadProfile;

// Each row's series shows the row's own cells under their grid headers.
constexpr std::string_view kHeaders9and10[] = {"NO", "NAME", "PER SECOND", "PER TRANSACTION", "OTHER VALUE"};
constexpr std::string_view kHeaders11[] = {"NO", "NAME", "PER SECOND", "PER TRANSACTION", "PER EXEC", "PER CALL"};

constexpr auto kRows9 = section::metricRows(C::kMetrics, section::kOn9);
constexpr auto kRows10 = section::metricRows(C::kMetrics, section::kOn10);
constexpr auto kRows11 = section::metricRows(C::kMetrics, section::kOn11);
constexpr section::IntervalLayout kLayout9{kHeaders9and10, kRows9.shown()};
constexpr section::IntervalLayout kLayout10{kHeaders9and10, kRows10.shown()};
constexpr section::IntervalLayout kLayout11{kHeaders11, kRows11.shown()};

constexpr section::ByVersion<const section::IntervalLayout*> kLayouts{&kLayout9, &kLayout10, &kLayout11};

} // namespace

const section::SectionEntry kSection{
    section::Availability::All, false, {&C::descriptor()},
    section::intervalGrid(&C::getALL, kLayouts),
    section::rowMap<C>(kLayouts),
};

} // namespace ModuleDispLoadProfile
