#pragma once

#include "sections/common/MetricTable.h"
#include "sections/common/SectionData.h"

// "Host CPU": the host's CPUs and load at both snapshots of the pair and the
// user, system, idle, I/O-wait and CPU-wait shares of its busy plus idle
// time over the pair, from STATS$OSSTAT. A single-row class.
class clsHostCPU : public section::SectionData {
public:
    clsHostCPU();
    static const section::ClassDescriptor& descriptor();

    // Each row sets its side (the snapshot of :B3 with the statistics its
    // cells read) beside itself at the end snapshot, as A and B. The row's
    // source names the STATS$OSSTATNAME statistics of its side (the class's
    // input table gives each one's alias, whether a snapshot may lack it and
    // the value it gives). A side of one statistic carries its VALUE, a side
    // of several each under its name. A time the host does not report (null
    // at the end snapshot) leaves WIO and WCPU blank.
    static constexpr section::Metric kMetrics[] = {
        section::metric("CPUs:", "getCPUS", {{"CPUS_START", "a.VALUE"}, {"CPUS_END", "b.VALUE"}})
            .reads(section::Inputs{"NUM_CPUS"}),
        section::metric("Load Average:", "getLOAD",
                        {{"LOAD_START", "DECODE(A.VALUE,null,' ',ROUND(A.VALUE,2))"},
                         {"LOAD_END", "DECODE(B.VALUE,null,' ',ROUND(B.VALUE,2))"}})
            .reads(section::Inputs{"LOAD"}),
        section::metric("User:", "getUSER",
                        {{}, {}, {"USER_VALUE", "DECODE(( (B.BUSY_TIME - A.BUSY_TIME) + (B.IDLE_TIME - A.IDLE_TIME) ),0,' ',ROUND(100 * ( (B.USER_TIME - A.USER_TIME) / ( (B.BUSY_TIME - A.BUSY_TIME) + (B.IDLE_TIME - A.IDLE_TIME) ) ),2))"}})
            .reads(section::Inputs{"IDLE_TIME BUSY_TIME USER_TIME"}),
        section::metric("System:", "getSYSTEM",
                        {{}, {}, {"SYSTEM_VALUE", "DECODE(( (B.BUSY_TIME - A.BUSY_TIME) + (B.IDLE_TIME - A.IDLE_TIME) ),0,' ',ROUND(100 * ( (B.SYS_TIME - A.SYS_TIME) / ( (B.BUSY_TIME - A.BUSY_TIME) + (B.IDLE_TIME - A.IDLE_TIME) ) ),2))"}})
            .reads(section::Inputs{"IDLE_TIME BUSY_TIME SYS_TIME"}),
        section::metric("Idle:", "getIDLE",
                        {{}, {}, {"IDLE_VALUE", "DECODE(( (B.BUSY_TIME - A.BUSY_TIME) + (B.IDLE_TIME - A.IDLE_TIME) ),0,' ',ROUND(100 * ( (B.IDLE_TIME - A.IDLE_TIME) / ( (B.BUSY_TIME - A.BUSY_TIME) + (B.IDLE_TIME - A.IDLE_TIME) ) ),2))"}})
            .reads(section::Inputs{"IDLE_TIME BUSY_TIME"}),
        section::metric("WIO:", "getWIO",
                        {{}, {}, {"WIO_VALUE", "DECODE(B.IOWAIT_TIME,null,' ',DECODE(( (B.BUSY_TIME - A.BUSY_TIME) + (B.IDLE_TIME - A.IDLE_TIME) ),0,' ',ROUND(100 * ( (B.IOWAIT_TIME - A.IOWAIT_TIME) / ( (B.BUSY_TIME - A.BUSY_TIME) + (B.IDLE_TIME - A.IDLE_TIME) ) ),2)))"}})
            .reads(section::Inputs{"IDLE_TIME BUSY_TIME IOWAIT_TIME"}),
        section::metric("WCPU:", "getWCPU",
                        {{}, {}, {"WCPU_VALUE", "DECODE(B.OS_CPU_WAIT_TIME,null,' ',DECODE(( (B.BUSY_TIME - A.BUSY_TIME) + (B.IDLE_TIME - A.IDLE_TIME) ),0,' ',ROUND(100 * ( (B.OS_CPU_WAIT_TIME - A.OS_CPU_WAIT_TIME) / ( (B.BUSY_TIME - A.BUSY_TIME) + (B.IDLE_TIME - A.IDLE_TIME) ) ),2)))"}})
            .reads(section::Inputs{"IDLE_TIME BUSY_TIME OS_CPU_WAIT_TIME"}),
    };
    static constexpr auto kRecord = section::recordOf<section::fieldCount(kMetrics)>(kMetrics);

    bool getALL(int pair) { return fetchTable(kMetrics, pair); }
};
