#include "ModuleDispGlobalCacheLoadProfile.h"

#include "clsGlobalCacheLoadProfile.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispGlobalCacheLoadProfile {
namespace {

using section::getter;
using section::kEmpty;
using C = clsGlobalCacheLoadProfile;

constexpr section::FieldNames F{C::kRecord};

// A row's series fetches its per-second figure, then its per-transaction one.
template <auto PerSecond, auto PerTransaction>
bool both(section::SectionData& data, int pair)
{
    return section::callGetter<PerSecond>(data, pair) && section::callGetter<PerTransaction>(data, pair);
}

constexpr std::string_view kHeaders[] = {"NO", "NAME", "PER SECOND", "PER TRANSACTION"};
constexpr section::LabelledRow kRows[] = {
    {"Global Cache blocks received:", {F("GCBR_SEC"), F("GCBR_TRAN")}, {&both<&C::getGCBR_SEC, &C::getGCBR_TRAN>}},
    {"Global Cache blocks served:", {F("GCBS_SEC"), F("GCBS_TRAN")}, {&both<&C::getGCBS_SEC, &C::getGCBS_TRAN>}},
    {"GCS/GES messages received:", {F("GGMR_SEC"), F("GGMR_TRAN")}, {&both<&C::getGGMR_SEC, &C::getGGMR_TRAN>}},
    {"GCS/GES messages sent:", {F("GGMS_SEC"), F("GGMS_TRAN")}, {&both<&C::getGGMS_SEC, &C::getGGMS_TRAN>}},
    {"DBWR Fusion writes:", {F("DFW_SEC"), F("DFW_TRAN")}, {&both<&C::getDFW_SEC, &C::getDFW_TRAN>}},
    {"Estd Interconnect traffic (KB):", {F("EITKB_SEC"), kEmpty}, {getter<&C::getEITKB_SEC>}},
};
constexpr section::IntervalLayout kLayout{kHeaders, kRows};
constexpr auto kLayouts = section::ByVersion<const section::IntervalLayout*>::all(&kLayout);

} // namespace

const section::SectionEntry kSection{
    section::Availability::Rac10_11, false, {&C::descriptor()},
    section::intervalGrid(&C::getALL, kLayouts),
    section::rowMap<C>(kLayouts),
};

} // namespace ModuleDispGlobalCacheLoadProfile
