#pragma once

#include "sections/common/SectionData.h"

// "Undo Segment Stats": the STATS$UNDOSTAT periods that overlap a pair's time
// span, newest first, at most B5 - 1 of them (the grid binds 35). 10 and 11
// fill the first eight fields, 9 the last eight. There is no keyed getter:
// the section has no time series. For a version other than 9, 10 and 11 the
// getter runs nothing and succeeds.
class clsUndoSegmentStats : public section::SectionData {
public:
    clsUndoSegmentStats();
    static const section::ClassDescriptor& descriptor();

    static constexpr section::FieldDef kRecord[] = {
        {"END_TIME"}, {"NUM_UNDO_BLOCKS"}, {"NUMBER_OF_TRANSACTIONS"}, {"MAX_QRY_LEN_SEC"},
        {"MAX_TX_CONCY"}, {"TUN_RET_MINS"}, {"STO_OOS"}, {"US_UR_UU_ES_ER_EU"},
        {"ENDT"}, {"UNDOB"}, {"TXCNT"}, {"MAXQ"},
        {"MAXC"}, {"SNOL"}, {"NOSP"}, {"BLKST"},
    };

    // B5: the row limit, "35" from the grid (rows with ROWNUM below it).
    bool getUNDO_SEGMENT_STATS_ALL(int pair);
};
