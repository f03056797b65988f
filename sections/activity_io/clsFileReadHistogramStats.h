#pragma once

#include "sections/common/SectionData.h"

// "File Read Histogram Stats": the single-block reads each file gained in a
// pair, by read-time class (0-2, 4, 8, 16, 32 and above 32 ms). Versions "9"
// and "10" list data and temp files, "11" data files only; any other version
// makes the getters fail.
class clsFileReadHistogramStats : public section::SectionData {
public:
    clsFileReadHistogramStats();
    static const section::ClassDescriptor& descriptor();

    static constexpr section::FieldDef kRecord[] = {
        {"TABLESPACE"}, {"FILENAME"}, {"TO2"}, {"TO4"}, {"TO8"}, {"TO16"}, {"TO32"}, {"OVER32"},
    };

    // B1 to B4 of the pair and B5, the file name ("" in the grid).

    bool getFILE_READ_HISTOGRAM_STATS_ALL(int pair);
    bool getFILE_READ_HISTOGRAM_STATS_COL(int pair);
};
