#include "ModuleDispMessagingStatistics.h"

#include "clsMessagingStatistics.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispMessagingStatistics {
namespace {

using section::getter;
using section::kEmpty;
using C = clsMessagingStatistics;

constexpr section::FieldNames F{C::kRecord};

constexpr std::string_view kHeaders[] = {"NO", "NAME", "VALUE"};
constexpr section::LabelledRow kRows[] = {
    {"Avg message sent queue time (ms):", {F("AMSQT")}, {getter<&C::getAMSQT>}},
    {"Avg message sent queue time on ksxp (ms):", {F("AMSQTOK")}, {getter<&C::getAMSQTOK>}},
    {"Avg message received queue time (ms):", {F("AMRQT")}, {getter<&C::getAMRQT>}},
    {"Avg GCS message process time (ms):", {F("AGCMPT")}, {getter<&C::getAGCMPT>}},
    {"Avg GES message process time (ms):", {F("AGEMPT")}, {getter<&C::getAGEMPT>}},
    {"% of direct sent messages:", {F("PODSM")}, {getter<&C::getPODSM>}},
    {"% of indirect sent messages:", {F("POISM")}, {getter<&C::getPOISM>}},
    {"% of flow controlled messages:", {F("POFCM")}, {getter<&C::getPOFCM>}},
};
constexpr section::IntervalLayout kLayout{kHeaders, kRows};
constexpr auto kLayouts = section::ByVersion<const section::IntervalLayout*>::all(&kLayout);

} // namespace

const section::SectionEntry kSection{
    section::Availability::Rac10_11, false, {&C::descriptor()},
    section::intervalGrid(&C::getALL, kLayouts),
    section::rowMap<C>(kLayouts),
};

} // namespace ModuleDispMessagingStatistics
