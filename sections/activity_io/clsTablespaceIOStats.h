#pragma once

#include "sections/common/SectionData.h"

// "Tablespace IO Stats": the file I/O of a pair summed by tablespace, data and
// temporary tablespaces alike, busiest (reads plus writes) first. The same
// statements on every version.
class clsTablespaceIOStats : public section::SectionData {
public:
    clsTablespaceIOStats();
    static const section::ClassDescriptor& descriptor();

    // TOTAL_PHY_NUM orders the grid and is not shown.
    static constexpr section::FieldDef kRecord[] = {
        {"TABLESPACE"}, {"PHY_READNUM"}, {"PHY_READNUM_PAR_SEC"}, {"READTIME_PER_PHY_READNUM"},
        {"PHY_READBLK_PER_PHY_READNUM"}, {"PHY_WRITENUM"}, {"PHY_WRITENUM_PAR_SEC"}, {"WAIT_NUM"},
        {"DBFILE_WAIT_TIME_PER_WAIT_NUM"}, {"TOTAL_PHY_NUM"},
    };

    // B1 to B4 of the pair and B5, the tablespace name ("" in the grid); ela
    // follows from its statement.

    bool getTABLESPACE_IO_STATS_ALL(int pair);
    bool getTABLESPACE_IO_STATS_COL(int pair);
};
