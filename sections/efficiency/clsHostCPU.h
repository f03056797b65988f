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
    // cells read) beside itself at the end snapshot, as A and B ("sides a b":
    // as a and b). The row's source names the statistics of its side, one a
    // line: the alias, the STATS$OSSTATNAME name, "outer" for one a snapshot
    // may lack, and after ": " the value it gives when not os.VALUE. A side of
    // one statistic carries its VALUE, a side of several each under its name.
    // A time the host does not report (null at the end snapshot) leaves WIO
    // and WCPU blank.
    static constexpr section::Metric kMetrics[] = {
        section::metric("CPUs:", "getCPUS", {{"CPUS_START", "a.VALUE"}, {"CPUS_END", "b.VALUE"}})
            .from(R"(sides a b
nc NUM_CPUS
)"),
        section::metric("Load Average:", "getLOAD",
                        {{"LOAD_START", "DECODE(A.VALUE,null,' ',ROUND(A.VALUE,2))"},
                         {"LOAD_END", "DECODE(B.VALUE,null,' ',ROUND(B.VALUE,2))"}})
            .from(R"(ld LOAD outer: ROUND(os.VALUE,2) AS VALUE
)"),
        section::metric("User:", "getUSER",
                        {{}, {}, {"USER_VALUE", "DECODE(( (B.BUSY_TIME - A.BUSY_TIME) + (B.IDLE_TIME - A.IDLE_TIME) ),0,' ',ROUND(100 * ( (B.USER_TIME - A.USER_TIME) / ( (B.BUSY_TIME - A.BUSY_TIME) + (B.IDLE_TIME - A.IDLE_TIME) ) ),2))"}})
            .from(R"(it IDLE_TIME
bt BUSY_TIME
th USER_TIME outer
)"),
        section::metric("System:", "getSYSTEM",
                        {{}, {}, {"SYSTEM_VALUE", "DECODE(( (B.BUSY_TIME - A.BUSY_TIME) + (B.IDLE_TIME - A.IDLE_TIME) ),0,' ',ROUND(100 * ( (B.SYS_TIME - A.SYS_TIME) / ( (B.BUSY_TIME - A.BUSY_TIME) + (B.IDLE_TIME - A.IDLE_TIME) ) ),2))"}})
            .from(R"(it IDLE_TIME
bt BUSY_TIME
th SYS_TIME outer
)"),
        section::metric("Idle:", "getIDLE",
                        {{}, {}, {"IDLE_VALUE", "DECODE(( (B.BUSY_TIME - A.BUSY_TIME) + (B.IDLE_TIME - A.IDLE_TIME) ),0,' ',ROUND(100 * ( (B.IDLE_TIME - A.IDLE_TIME) / ( (B.BUSY_TIME - A.BUSY_TIME) + (B.IDLE_TIME - A.IDLE_TIME) ) ),2))"}})
            .from(R"(it IDLE_TIME
bt BUSY_TIME
)"),
        section::metric("WIO:", "getWIO",
                        {{}, {}, {"WIO_VALUE", "DECODE(B.IOWAIT_TIME,null,' ',DECODE(( (B.BUSY_TIME - A.BUSY_TIME) + (B.IDLE_TIME - A.IDLE_TIME) ),0,' ',ROUND(100 * ( (B.IOWAIT_TIME - A.IOWAIT_TIME) / ( (B.BUSY_TIME - A.BUSY_TIME) + (B.IDLE_TIME - A.IDLE_TIME) ) ),2)))"}})
            .from(R"(it IDLE_TIME
bt BUSY_TIME
th IOWAIT_TIME outer
)"),
        section::metric("WCPU:", "getWCPU",
                        {{}, {}, {"WCPU_VALUE", "DECODE(B.OS_CPU_WAIT_TIME,null,' ',DECODE(( (B.BUSY_TIME - A.BUSY_TIME) + (B.IDLE_TIME - A.IDLE_TIME) ),0,' ',ROUND(100 * ( (B.OS_CPU_WAIT_TIME - A.OS_CPU_WAIT_TIME) / ( (B.BUSY_TIME - A.BUSY_TIME) + (B.IDLE_TIME - A.IDLE_TIME) ) ),2)))"}})
            .from(R"(it IDLE_TIME
bt BUSY_TIME
th OS_CPU_WAIT_TIME outer
)"),
    };
    static constexpr auto kRecord = section::recordOf<section::fieldCount(kMetrics)>(kMetrics);

    bool getALL(int pair) { return fetchTable(kMetrics, pair); }
};
