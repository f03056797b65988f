#pragma once

#include "sections/common/MetricTable.h"
#include "sections/common/SectionData.h"

// "Undo Segment Summary": the STATS$UNDOSTAT periods that overlap a pair's
// time span, each counted whole, summed (or maximised) per undo tablespace.
// 10 and 11 fill the fields of one column table, 9 those of the other.
//
// The keyed getter takes the undo tablespace number (B5) and keeps that
// tablespace's summary row, so a series follows the row that was
// double-clicked. For a version other than 9, 10 and 11 the getters run
// nothing and succeed.
class clsUndoSegmentSummary : public section::SectionData {
public:
    clsUndoSegmentSummary();
    static const section::ClassDescriptor& descriptor();

    // The grid's columns on 10 and 11 and on 9; the record holds both.
    static constexpr section::Column kColumns10[] = {
        {"UNDO TS#", "UNDO_TS"},
        {"NUM UNDO BLOCKS(K)", "NUM_UNDO_BLOCKS_K"},
        {"NUMBER OF TRANSACTIONS", "NUMBER_OF_TRANSACTIONS"},
        {"MAX QRY LEN(S)", "MAX_QRY_LEN_SEC"},
        {"MAX TX CONCY", "MAX_TX_CONCY"},
        {"MIN/MAX TR(MINS)", "MIN_MAX_TR_MINS"},
        {"STO/OOS", "STO_OOS"},
        {"US/UR/UU/ES/ER/EU", "US_UR_UU_ES_ER_EU"},
    };
    static constexpr section::Column kColumns9[] = {
        {"UNDO TS#", "UNDOTSN"},
        {"UNDO BLOCKS", "UNDOOB"},
        {"NUM TRANS", "TXCNT"},
        {"MAX QRY LEN(S)", "MAXQ"},
        {"MAX TX CONCURCY", "MAXC"},
        {"SNAPSHOT TOO OLD", "SNOL"},
        {"OUT OF SPACE", "NOSP"},
        {"US/UR/UU/ES/ER/EU", "BLKST"},
    };
    static constexpr auto kRecord = section::sharedRecord<16>(kColumns10, kColumns9);

    // B5: the undo tablespace number of the keyed statement ("" for the
    // interval grid).
    bool getUNDO_SEGMENT_SUMMARY_ALL(int pair);
    bool getUNDO_SEGMENT_SUMMARY_COL(int pair);
};
