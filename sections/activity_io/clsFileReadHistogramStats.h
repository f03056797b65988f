#pragma once

#include "sections/common/MetricTable.h"
#include "sections/common/SectionData.h"

// "File Read Histogram Stats": the single-block reads each file gained in a
// pair, by read-time class (0-2, 4, 8, 16, 32 and above 32 ms). Versions "9"
// and "10" list data and temp files, "11" data files only; any other version
// makes the getters fail.
class clsFileReadHistogramStats : public section::SectionData {
public:
    clsFileReadHistogramStats();
    static const section::ClassDescriptor& descriptor();

    // The grid's columns, the keys (tablespace, file) first; the record is their fields.
    static constexpr section::Column kColumns[] = {
        {"TABLESPACE", "TABLESPACE"},
        {"FILENAME", "FILENAME"},
        {"0 - 2 MS", "TO2"},
        {"2 - 4 MS", "TO4"},
        {"4 - 8 MS", "TO8"},
        {"8 - 16 MS", "TO16"},
        {"16 - 32 MS", "TO32"},
        {"32+ MS", "OVER32"},
    };
    static constexpr auto kRecord = section::recordOf(kColumns);

    // B1 to B4 of the pair and B5, the file name ("" in the grid).

    bool getFILE_READ_HISTOGRAM_STATS_ALL(int pair);
    bool getFILE_READ_HISTOGRAM_STATS_COL(int pair);
};
