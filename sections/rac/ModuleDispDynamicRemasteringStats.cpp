#include "ModuleDispDynamicRemasteringStats.h"

#include "clsDynamicRemasteringStats.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispDynamicRemasteringStats {
namespace {

using section::getter;
using section::kEmpty;
using C = clsDynamicRemasteringStats;

constexpr section::FieldNames F{C::kRecord};

constexpr std::string_view kHeaders[] = {"NO", "NAME", "VALUE"};
constexpr section::LabelledRow kRows[] = {
    {"Remaster Operations:", {F("REMASTER_OPERATIONS")}, {getter<&C::getREMASTER_OPERATIONS>}},
    {"Remaster Time(s):", {F("REMASTER_TIME_SEC")}, {getter<&C::getREMASTER_TIME_SEC>}},
    {"Remastered Objects:", {F("REMASTERD_OBJECTS")}, {getter<&C::getREMASTERD_OBJECTS>}},
    {"Quiesce Time(s):", {F("QUIESCE_TIME_SEC")}, {getter<&C::getQUIESCE_TIME_SEC>}},
    {"Affinity Objects (Beg):", {F("AFFINITY_OBJECTS_BEG")}, {getter<&C::getAFFINITY_OBJECTS_BEG>}},
    {"Freeze Time(s):", {F("FREEZE_TIME_SEC")}, {getter<&C::getFREEZE_TIME_SEC>}},
    {"Affinity Objects (End):", {F("AFFINITY_OBJECTS_END")}, {getter<&C::getAFFINITY_OBJECTS_END>}},
    {"Cleanup Time(s):", {F("CLEANUP_TIME_SEC")}, {getter<&C::getCLEANUP_TIME_SEC>}},
    {"Replayed Locks Sent:", {F("REPLAYED_LOCKS_SENT")}, {getter<&C::getREPLAYED_LOCKS_SENT>}},
    {"Replay Time(s):", {F("REPLAY_TIME_SEC")}, {getter<&C::getREPLAY_TIME_SEC>}},
    {"Replayed Locks Recvd:", {F("REPLAYED_LOCKS_RECVD")}, {getter<&C::getREPLAYED_LOCKS_RECVD>}},
    {"Fixwrite Time(s):", {F("FIXWRITE_TIME_SEC")}, {getter<&C::getFIXWRITE_TIME_SEC>}},
    {"Resources Cleaned:", {F("RESOURCES_CLEANED")}, {getter<&C::getRESOURCES_CLEANED>}},
    {"Sync Time(s):", {F("SYNC_TIME_SEC")}, {getter<&C::getSYNC_TIME_SEC>}},
};
constexpr section::IntervalLayout kLayout{kHeaders, kRows};
constexpr auto kLayouts = section::ByVersion<const section::IntervalLayout*>::all(&kLayout);

} // namespace

const section::SectionEntry kSection{
    section::Availability::Rac10_11, false, {&C::descriptor()},
    section::intervalGrid(&C::getALL, kLayouts),
    section::rowMap<C>(kLayouts),
};

} // namespace ModuleDispDynamicRemasteringStats
