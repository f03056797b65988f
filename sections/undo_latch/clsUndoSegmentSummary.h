#pragma once

#include "sections/common/SectionData.h"

// "Undo Segment Summary": the STATS$UNDOSTAT periods that overlap a pair's
// time span, each counted whole, summed (or maximised) per undo tablespace.
// 10 and 11 fill the first eight fields, 9 the last eight.
//
// The keyed getter takes the undo tablespace number (B5) and keeps that
// tablespace's summary row, so a series follows the row that was
// double-clicked. For a version other than 9, 10 and 11 the getters run
// nothing and succeed.
class clsUndoSegmentSummary : public section::SectionData {
public:
    clsUndoSegmentSummary();
    static const section::ClassDescriptor& descriptor();

    static constexpr section::FieldDef kRecord[] = {
        {"UNDO_TS"}, {"NUM_UNDO_BLOCKS_K"}, {"NUMBER_OF_TRANSACTIONS"}, {"MAX_QRY_LEN_SEC"},
        {"MAX_TX_CONCY"}, {"MIN_MAX_TR_MINS"}, {"STO_OOS"}, {"US_UR_UU_ES_ER_EU"},
        {"UNDOTSN"}, {"UNDOOB"}, {"TXCNT"}, {"MAXQ"},
        {"MAXC"}, {"SNOL"}, {"NOSP"}, {"BLKST"},
    };

    // B5: the undo tablespace number of the keyed statement ("" for the
    // interval grid).
    bool getUNDO_SEGMENT_SUMMARY_ALL(int pair);
    bool getUNDO_SEGMENT_SUMMARY_COL(int pair);
};
