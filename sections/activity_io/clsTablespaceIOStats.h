#pragma once

#include "sections/common/MetricTable.h"
#include "sections/common/SectionData.h"

// "Tablespace IO Stats": the file I/O of a pair summed by tablespace, data and
// temporary tablespaces alike, busiest (reads plus writes) first. The same
// statements on every version.
class clsTablespaceIOStats : public section::SectionData {
public:
    clsTablespaceIOStats();
    static const section::ClassDescriptor& descriptor();

    // The grid's columns, the key first; TOTAL_PHY_NUM orders the grid and is
    // not shown.
    static constexpr section::Column kColumns[] = {
        {"TABLESPACE", "TABLESPACE"},
        {"READS", "PHY_READNUM"},
        {"AV READS/S", "PHY_READNUM_PAR_SEC"},
        {"AV RD(MS)", "READTIME_PER_PHY_READNUM"},
        {"Av BLKS/RD", "PHY_READBLK_PER_PHY_READNUM"},
        {"WRITES", "PHY_WRITENUM"},
        {"AV WRITES/S", "PHY_WRITENUM_PAR_SEC"},
        {"BUFFER WAITS", "WAIT_NUM"},
        {"AV BUF WT(MS)", "DBFILE_WAIT_TIME_PER_WAIT_NUM"},
    };
    static constexpr auto kRecord = section::recordOf(kColumns, {"TOTAL_PHY_NUM"});

    // B1 to B4 of the pair and B5, the tablespace name ("" in the grid); ela
    // follows from its statement.

    bool getTABLESPACE_IO_STATS_ALL(int pair);
    bool getTABLESPACE_IO_STATS_COL(int pair);
};
