#pragma once

#include "sections/common/SectionData.h"

// "IO Stat by Function - detail": for every I/O function whose read requests
// grew in a pair, the growth of its small and large read and write requests
// and megabytes, each formatted by statspack.v1024 in the database. Oracle 11
// only.
class clsIOStatbyFunctiondetail : public section::SectionData {
public:
    clsIOStatbyFunctiondetail();
    static const section::ClassDescriptor& descriptor();

    static constexpr section::FieldDef kRecord[] = {
        {"FUNC"}, {"S_RR"}, {"L_RR"}, {"S_RM"}, {"L_RM"}, {"S_WR"}, {"L_WR"}, {"S_WM"}, {"L_WM"},
    };

    // B1 to B4 of the pair and B5, the function name ("" in the grid).

    bool getIO_STAT_BY_FUNCTION_DETAIL_ALL(int pair);
    bool getIO_STAT_BY_FUNCTION_DETAIL_COL(int pair);
};
