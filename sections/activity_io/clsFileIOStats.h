#pragma once

#include "sections/common/SectionData.h"

// "File IO Stats": the reads, writes, rates, average read and buffer-wait
// times and blocks per read of every data and temp file read or written in a
// pair, with (on 10 and 11) the highest single-block read-time class the
// file's histogram gained. One statement form per major version; any other
// version runs nothing.
class clsFileIOStats : public section::SectionData {
public:
    clsFileIOStats();
    static const section::ClassDescriptor& descriptor();

    static constexpr section::FieldDef kRecord[] = {
        {"TABLESPACE"},   {"FILENAME"},
        {"PHY_READNUM"},  {"PHY_READNUM_PAR_SEC"},
        {"READTIME_PER_PHY_READNUM"}, {"MRT"},
        {"PHY_READBLK_PER_PHY_READNUM"}, {"PHY_WRITENUM"},
        {"PHY_WRITENUM_PAR_SEC"}, {"WAIT_NUM"},
        {"DBFILE_WAIT_TIME_PER_WAIT_NUM"},
    };

    // B1 to B4 of the pair and B5, the file name ("" in the grid); ela
    // follows from its statement.

    bool getFILE_IO_STATS_ALL(int pair);
    bool getFILE_IO_STATS_COL(int pair);
};
