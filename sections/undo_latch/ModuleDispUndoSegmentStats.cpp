#include "ModuleDispUndoSegmentStats.h"

#include "sections/common/SectionWiring.h"
#include "clsUndoSegmentStats.h"

namespace ModuleDispUndoSegmentStats {
namespace {

using C = clsUndoSegmentStats;
constexpr section::FieldNames F{C::kRecord};

constexpr std::string_view kHeaders10[] = {
    "NO",           "END TIME",      "NUM UNDO BLOCKS", "NUMBER OF TRANSACTIONS", "MAX QRY LEN(S)",
    "MAX TX CONCY", "TUN RET(MINS)", "STO/OOS",         "US/UR/UU/ES/ER/EU"};
constexpr int kFields10[] = {F("END_TIME"),        F("NUM_UNDO_BLOCKS"),  F("NUMBER_OF_TRANSACTIONS"),
                             F("MAX_QRY_LEN_SEC"), F("MAX_TX_CONCY"),     F("TUN_RET_MINS"),
                             F("STO_OOS"),         F("US_UR_UU_ES_ER_EU")};
constexpr std::string_view kHeaders9[] = {"NO",           "END TIME",       "UNDO BLOCKS",
                                          "NUM TRANS",    "MAX QRY LEN(S)", "MAX TX CONCY",
                                          "SNAP TOO OLD", "OUT OF SPACE",   "US/UR/UU/ES/ER/EU"};
constexpr int kFields9[] = {F("ENDT"), F("UNDOB"), F("TXCNT"), F("MAXQ"), F("MAXC"), F("SNOL"), F("NOSP"), F("BLKST")};
constexpr section::ListLayout kGrid10{kHeaders10, kFields10};
constexpr section::ListLayout kGrid9{kHeaders9, kFields9};

} // namespace

// The grid binds B5 = 35: at most 34 periods, the latest.
const section::SectionEntry kSection{
    section::Availability::All,
    false,
    {&C::descriptor()},
    section::listGrid(&C::getUNDO_SEGMENT_STATS_ALL,
                      section::ByVersion<const section::ListLayout*>{&kGrid9, &kGrid10, &kGrid10}, {"35"}),
    section::notSupported(),
};

} // namespace ModuleDispUndoSegmentStats
