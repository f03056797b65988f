#pragma once

#include "sections/common/SectionData.h"

// "IO Stat by Function - summary": for every I/O function whose read requests
// grew in a pair, the megabytes read and written, the request and megabyte
// rates per second, the waits and the average wait time. The figures but the
// last are formatted by statspack.v1024 in the database. Oracle 11 only.
class clsIOStatbyFunctionsummary : public section::SectionData {
public:
    clsIOStatbyFunctionsummary();
    static const section::ClassDescriptor& descriptor();

    static constexpr section::FieldDef kRecord[] = {
        {"FUNC"}, {"DATA_READ"}, {"RRPS"}, {"MBRPS"}, {"DATA_WRIT"}, {"WRPS"}, {"MBWPS"}, {"WAITS"}, {"ATPW"},
    };

    // B1 to B4 of the pair and B5, the function name ("" in the grid); ela
    // follows from its statement.

    bool getIO_STAT_BY_FUNCTION_SUMMARY_ALL(int pair);
    bool getIO_STAT_BY_FUNCTION_SUMMARY_COL(int pair);
};
