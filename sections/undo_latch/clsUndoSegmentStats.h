#pragma once

#include "sections/common/MetricTable.h"
#include "sections/common/BindKeys.h"
#include "sections/common/SectionData.h"

// "Undo Segment Stats": the STATS$UNDOSTAT periods that overlap a pair's time
// span, newest first, at most B5 - 1 of them (the grid binds 35). 10 and 11
// fill the fields of one column table, 9 those of the other. There is no keyed getter:
// the section has no time series. For a version other than 9, 10 and 11 the
// getter runs nothing and succeeds.
class clsUndoSegmentStats : public section::SectionData {
public:
    clsUndoSegmentStats();
    static const section::ClassDescriptor& descriptor();

    // The grid's columns on 10 and 11 and on 9; the record holds both.
    static constexpr section::Column kColumns10[] = {
        {"END TIME", "END_TIME"},
        {"NUM UNDO BLOCKS", "NUM_UNDO_BLOCKS"},
        {"NUMBER OF TRANSACTIONS", "NUMBER_OF_TRANSACTIONS"},
        {"MAX QRY LEN(S)", "MAX_QRY_LEN_SEC"},
        {"MAX TX CONCY", "MAX_TX_CONCY"},
        {"TUN RET(MINS)", "TUN_RET_MINS"},
        {"STO/OOS", "STO_OOS"},
        {"US/UR/UU/ES/ER/EU", "US_UR_UU_ES_ER_EU"},
    };
    static constexpr section::Column kColumns9[] = {
        {"END TIME", "ENDT"},
        {"UNDO BLOCKS", "UNDOB"},
        {"NUM TRANS", "TXCNT"},
        {"MAX QRY LEN(S)", "MAXQ"},
        {"MAX TX CONCY", "MAXC"},
        {"SNAP TOO OLD", "SNOL"},
        {"OUT OF SPACE", "NOSP"},
        {"US/UR/UU/ES/ER/EU", "BLKST"},
    };
    static constexpr auto kRecord = section::sharedRecord<16>(kColumns10, kColumns9);

    // The key bound after B1..B4.
    struct Keys {
        [[no_unique_address]] section::NamedOnly<Keys> named = {};
        section::Key<"B5"> rowLimit; // rows with ROWNUM below it: "35" from the grid
    };
    bool getUNDO_SEGMENT_STATS_ALL(int pair);
};
