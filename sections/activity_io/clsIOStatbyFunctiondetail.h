#pragma once

#include "sections/common/MetricTable.h"
#include "sections/common/SectionData.h"

// "IO Stat by Function - detail": for every I/O function whose read requests
// grew in a pair, the growth of its small and large read and write requests
// and megabytes, each formatted by statspack.v1024 in the database. Oracle 11
// only.
class clsIOStatbyFunctiondetail : public section::SectionData {
public:
    clsIOStatbyFunctiondetail();
    static const section::ClassDescriptor& descriptor();

    // The grid's columns, the key first; the record is their fields.
    static constexpr section::Column kColumns[] = {
        {"FUNCTION", "FUNC"},
        {"[READ]SMALL READ REQS", "S_RR"},
        {"[READ]LARGE READ REQS", "L_RR"},
        {"[READ]SMALL DATA READ", "S_RM"},
        {"[READ]LARGE DATA READ", "L_RM"},
        {"[WRITE]SMALL WRITE REQS", "S_WR"},
        {"[WRITE]LARGE WRITE REQS", "L_WR"},
        {"[WRITE]SMALL DATA WRITN", "S_WM"},
        {"[WRITE]LARGE DATA WRITN", "L_WM"},
    };
    static constexpr auto kRecord = section::recordOf(kColumns);

    // B1 to B4 of the pair and B5, the function name ("" in the grid).

    bool getIO_STAT_BY_FUNCTION_DETAIL_ALL(int pair);
    bool getIO_STAT_BY_FUNCTION_DETAIL_COL(int pair);
};
