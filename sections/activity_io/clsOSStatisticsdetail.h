#pragma once

#include "sections/common/MetricTable.h"
#include "sections/common/SectionData.h"

// "OS Statistics - detail": one row for every snapshot from the pair's start
// to its end, with the OS load and the busy, user, system, I/O-wait and
// CPU-wait time since the previous snapshot as shares of busy plus idle time.
// Keyed by the pair alone (B1 to B4, from SectionData); its series picks the
// end snapshot's row of every pair. Oracle 11 only.
class clsOSStatisticsdetail : public section::SectionData {
public:
    clsOSStatisticsdetail();
    static const section::ClassDescriptor& descriptor();

    // The grid's columns, the key first; the record is their fields.
    static constexpr section::Column kColumns[] = {
        {"SNAP ID", "SNAP_ID"},
        {"SNAPSHOT DAY TIME", "SNAP_TIME"},
        {"LOAD", "LOAD"},
        {"%BUSY", "PCT_BUSY"},
        {"%USER", "PCT_USER"},
        {"%SYSTEM", "PCT_SYS"},
        {"%WIO", "PCT_IOWT"},
        {"%WCPU", "PCT_CPUWT"},
    };
    static constexpr auto kRecord = section::recordOf(kColumns);

    bool getOS_STATISTICS_DETAIL_ALL(int pair);
    bool getOS_STATISTICS_DETAIL_COL(int pair);
};
