#include "ModuleDispGlobalCacheLoadProfile.h"

#include "clsGlobalCacheLoadProfile.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispGlobalCacheLoadProfile {
namespace {

using section::getter;
using section::kEmpty;
using C = clsGlobalCacheLoadProfile;

constexpr section::FieldNames F{C::kRecord};

constexpr std::string_view kHeaders[] = {"NO", "NAME", "PER SECOND", "PER TRANSACTION"};
constexpr section::LabelledRow kRows[] = {
    {"Global Cache blocks received:", {F("GCBR_SEC"), F("GCBR_TRAN")}, {getter<&C::getGCBR_SEC>}},
    {"Global Cache blocks served:", {F("GCBS_SEC"), F("GCBS_TRAN")}, {getter<&C::getGCBS_SEC>}},
    {"GCS/GES messages received:", {F("GGMR_SEC"), F("GGMR_TRAN")}, {getter<&C::getGGMR_SEC>}},
    {"GCS/GES messages sent:", {F("GGMS_SEC"), F("GGMS_TRAN")}, {getter<&C::getGGMS_SEC>}},
    {"DBWR Fusion writes:", {F("DFW_SEC"), F("DFW_TRAN")}, {getter<&C::getDFW_SEC>}},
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
