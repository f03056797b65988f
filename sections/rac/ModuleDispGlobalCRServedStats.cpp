#include "ModuleDispGlobalCRServedStats.h"

#include "clsGlobalCRServedStats.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispGlobalCRServedStats {
namespace {

using section::getter;
using section::kEmpty;
using C = clsGlobalCRServedStats;

constexpr section::FieldNames F{C::kRecord};

constexpr std::string_view kHeaders[] = {"NO", "STATISTIC", "TOTAL"};
constexpr section::LabelledRow kRows[] = {
    {"CR Block Requests", {F("CR_REQUESTS")}, {getter<&C::getCR_REQUESTS>}},
    {"CURRENT Block Requests", {F("CURRENT_REQUESTS")}, {getter<&C::getCURRENT_REQUESTS>}},
    {"Data Block Requests", {F("DATA_REQUESTS")}, {getter<&C::getDATA_REQUESTS>}},
    {"Undo Block Requests", {F("UNDO_REQUESTS")}, {getter<&C::getUNDO_REQUESTS>}},
    {"TX Block Requests", {F("TX_REQUESTS")}, {getter<&C::getTX_REQUESTS>}},
    {"Current Results", {F("CURRENT_RESULTS")}, {getter<&C::getCURRENT_RESULTS>}},
    {"Private results", {F("PRIVATE_RESULTS")}, {getter<&C::getPRIVATE_RESULTS>}},
    {"Zero Results", {F("ZERO_RESULTS")}, {getter<&C::getZERO_RESULTS>}},
    {"Disk Read Results", {F("DISK_READ_RESULTS")}, {getter<&C::getDISK_READ_RESULTS>}},
    {"Fail Results", {F("FAIL_RESULTS")}, {getter<&C::getFAIL_RESULTS>}},
    {"Fairness Down Converts", {F("FAIRNESS_DOWN_CONVERTS")}, {getter<&C::getFAIRNESS_DOWN_CONVERTS>}},
    {"Fairness Clears", {F("FAIRNESS_CLEARS")}, {getter<&C::getFAIRNESS_CLEARS>}},
    {"Free GC Elements", {F("FREE_GC_ELEMENTS")}, {getter<&C::getFREE_GC_ELEMENTS>}},
    {"Flushes", {F("FLUSHES")}, {getter<&C::getFLUSHES>}},
    {"Flushes Queued", {F("FLUSHES_QUEUED")}, {getter<&C::getFLUSHES_QUEUED>}},
    {"Flush Queue Full", {F("FLUSH_QUEUE_FULL")}, {getter<&C::getFLUSH_QUEUE_FULL>}},
    {"Flush Max Time (us)", {F("FLUSH_MAX_TIME")}, {getter<&C::getFLUSH_MAX_TIME>}},
    {"Light Works", {F("LIGHT_WORKS")}, {getter<&C::getLIGHT_WORKS>}},
    {"Errors", {F("ERRORS")}, {getter<&C::getERRORS>}},
};
constexpr section::IntervalLayout kLayout{kHeaders, kRows};
constexpr auto kLayouts = section::ByVersion<const section::IntervalLayout*>::all(&kLayout);

} // namespace

const section::SectionEntry kSection{
    section::Availability::Rac10_11, false, {&C::descriptor()},
    section::intervalGrid(&C::getALL, kLayouts),
    section::rowMap<C>(kLayouts),
};

} // namespace ModuleDispGlobalCRServedStats
