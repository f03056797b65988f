#include "ModuleDispUndoSegmentSummary.h"

#include "sections/common/SectionWiring.h"
#include "clsUndoSegmentSummary.h"

namespace ModuleDispUndoSegmentSummary {
namespace {

using C = clsUndoSegmentSummary;
constexpr section::FieldNames F{C::kRecord};

constexpr int kFields10[] = {F("UNDO_TS"),         F("NUM_UNDO_BLOCKS_K"), F("NUMBER_OF_TRANSACTIONS"),
                             F("MAX_QRY_LEN_SEC"), F("MAX_TX_CONCY"),      F("MIN_MAX_TR_MINS"),
                             F("STO_OOS"),         F("US_UR_UU_ES_ER_EU")};
constexpr int kFields9[] = {F("UNDOTSN"), F("UNDOOB"), F("TXCNT"), F("MAXQ"),
                            F("MAXC"),    F("SNOL"),   F("NOSP"),  F("BLKST")};

constexpr std::string_view kGridHeaders10[] = {"NO",
                                               "UNDO TS#",
                                               "NUM UNDO BLOCKS(K)",
                                               "NUMBER OF TRANSACTIONS",
                                               "MAX QRY LEN(S)",
                                               "MAX TX CONCY",
                                               "MIN/MAX TR(MINS)",
                                               "STO/OOS",
                                               "US/UR/UU/ES/ER/EU"};
constexpr std::string_view kGridHeaders9[] = {"NO",
                                              "UNDO TS#",
                                              "UNDO BLOCKS",
                                              "NUM TRANS",
                                              "MAX QRY LEN(S)",
                                              "MAX TX CONCURCY",
                                              "SNAPSHOT TOO OLD",
                                              "OUT OF SPACE",
                                              "US/UR/UU/ES/ER/EU"};
constexpr section::ListLayout kGrid10{kGridHeaders10, kFields10};
constexpr section::ListLayout kGrid9{kGridHeaders9, kFields9};

// The series of the clicked tablespace (its UNDO TS#, cell 1, is the key):
// the time column first, then the tablespace's cells.
constexpr std::string_view kSeriesHeaders10[] = {"NO",
                                                 "END TIME",
                                                 "UNDO TS#",
                                                 "NUM UNDO BLOCKS(K)",
                                                 "NUMBER OF TRANSACTIONS",
                                                 "MAX QRY LEN(S)",
                                                 "MAX TX CONCY",
                                                 "MIN/MAX TR(MINS)",
                                                 "STO/OOS",
                                                 "US/UR/UU/ES/ER/EU",
                                                 "STATUS"};
constexpr std::string_view kSeriesHeaders9[] = {
    "NO",           "END TIME",          "UNDO TS#",        "UNDO BLOCKS",
    "NUM TRANS",    "MAX QRY LEN(S)",    "MAX TX CONCURCY", "SNAPSHOT TOO OLD",
    "OUT OF SPACE", "US/UR/UU/ES/ER/EU", "STATUS"};
constexpr section::SeriesLayout kSeries10{kSeriesHeaders10, {}, {}, section::TimeColumn::EndSnapTime, -1, kFields10};
constexpr section::SeriesLayout kSeries9{kSeriesHeaders9, {}, {}, section::TimeColumn::EndSnapTime, -1, kFields9};

} // namespace

const section::SectionEntry kSection{
    section::Availability::All,
    false,
    {&C::descriptor()},
    section::listGrid(&C::getUNDO_SEGMENT_SUMMARY_ALL,
                      section::ByVersion<const section::ListLayout*>{&kGrid9, &kGrid10, &kGrid10}, {""}),
    section::cellKey<1>(
        section::keyedTable(&C::getUNDO_SEGMENT_SUMMARY_COL,
                            section::ByVersion<const section::SeriesLayout*>{&kSeries9, &kSeries10, &kSeries10})),
};

} // namespace ModuleDispUndoSegmentSummary
