#pragma once

#include "sections/common/MetricTable.h"
#include "sections/common/SectionData.h"

// "IO Stat by Function - summary": for every I/O function whose read requests
// grew in a pair, the megabytes read and written, the request and megabyte
// rates per second, the waits and the average wait time. The figures but the
// last are formatted by statspack.v1024 in the database. Oracle 11 only.
class clsIOStatbyFunctionsummary : public section::SectionData {
public:
    clsIOStatbyFunctionsummary();
    static const section::ClassDescriptor& descriptor();

    // The grid's columns, the key first; the record is their fields.
    static constexpr section::Column kColumns[] = {
        {"FUNCTION", "FUNC"},
        {"[READ]DATA VOLUME", "DATA_READ"},
        {"[READ]REQUESTS/SEC", "RRPS"},
        {"[READ]DATA VOL/SEC", "MBRPS"},
        {"[WRITE]DATA VOLUME", "DATA_WRIT"},
        {"[WRITE]REQUESTS/SEC", "WRPS"},
        {"[WRITE]DATA VOL/SEC", "MBWPS"},
        {"[WAIT]COUNT", "WAITS"},
        {"[WAIT]AVG TM(MS)", "ATPW"},
    };
    static constexpr auto kRecord = section::recordOf(kColumns);

    // B1 to B4 of the pair and B5, the function name ("" in the grid); ela
    // follows from its statement.

    bool getIO_STAT_BY_FUNCTION_SUMMARY_ALL(int pair);
    bool getIO_STAT_BY_FUNCTION_SUMMARY_COL(int pair);
};
