#pragma once

#include "sections/common/MetricTable.h"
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

    // The grid's columns, the keys (tablespace, file) first; the record is
    // their fields. Oracle 9 has no maximum read time.
    static constexpr section::Column kColumns[] = {
        {"TABLESPACE", "TABLESPACE"},
        {"FILENAME", "FILENAME"},
        {"READS", "PHY_READNUM"},
        {"AV READS/S", "PHY_READNUM_PAR_SEC"},
        {"AV RD(MS)", "READTIME_PER_PHY_READNUM"},
        {"MX RD(MS)", "MRT"},
        {"AV BLKS/RD", "PHY_READBLK_PER_PHY_READNUM"},
        {"WRITES", "PHY_WRITENUM"},
        {"AV WRITES/S", "PHY_WRITENUM_PAR_SEC"},
        {"BUFFER WAITS", "WAIT_NUM"},
        {"AV BUF WT(MS)", "DBFILE_WAIT_TIME_PER_WAIT_NUM"},
    };
    static constexpr auto kRecord = section::recordOf(kColumns);
    static constexpr auto kColumns9 = section::columnsWithout(kColumns, "MRT");

    // B1 to B4 of the pair and B5, the file name ("" in the grid); ela
    // follows from its statement.

    bool getFILE_IO_STATS_ALL(int pair);
    bool getFILE_IO_STATS_COL(int pair);
};
