#pragma once

#include <string_view>

#include "sections/common/MetricTable.h"
#include "sections/common/SectionData.h"

// "Snapshot": the begin and end snapshot of a pair side by side, and the
// minutes between them. The snapshot values describe one snapshot each, so
// they are fetched and shown for a "DB RESTART" pair too; only the elapsed
// minutes follow the pair's status.
class clsSnapshot : public section::SectionData {
public:
    clsSnapshot();
    static const section::ClassDescriptor& descriptor();

    // One snapshot's values, read from its row (st) and its 'logons current'
    // (lo) and 'opened cursors current' (oc) statistics.
    static constexpr std::string_view kSnapTime = "TO_CHAR(st.SNAP_TIME,'YYYY-MM-DD HH24:MI:SS')";
    static constexpr std::string_view kSnapId = "st.SNAP_ID";
    static constexpr std::string_view kSessions = "lo.VALUE";
    static constexpr std::string_view kCursorsPerSession = "DECODE(lo.VALUE,0,' ',ROUND(oc.VALUE/lo.VALUE,1))";
    static constexpr std::string_view kLevel = "st.SNAP_LEVEL";
    static constexpr std::string_view kComment = "DECODE(st.UCOMMENT,null,' ',st.UCOMMENT)";

    // A snapshot row reads its snapshot (its statement names the id first);
    // the elapsed row, its FROM clause.
    static constexpr section::Metric kMetrics[] = {
        section::metric("Begin Snap:", "getSTART_SNAPSHOT",
                        {{"START_SNAP_TIME", kSnapTime}, {"START_SNAP_ID", kSnapId}, {"START_SESSIONS", kSessions},
                         {"START_CURSOR_PER_SESSION", kCursorsPerSession}, {"START_LEVEL", kLevel},
                         {"START_COMMENT", kComment}})
            .reads(section::Snapshot::Begin)
            .pointInTime(),
        section::metric("End Snap:", "getEND_SNAPSHOT",
                        {{"END_SNAP_TIME", kSnapTime}, {"END_SNAP_ID", kSnapId}, {"END_SESSIONS", kSessions},
                         {"END_CURSOR_PER_SESSION", kCursorsPerSession}, {"END_LEVEL", kLevel},
                         {"END_COMMENT", kComment}})
            .reads(section::Snapshot::End)
            .pointInTime(),
        section::metric("Elapsed(mins):", "getELAPSED",
                        {{}, {}, {}, {}, {}, {}, {"ELAPSED", "ROUND(round(((e.snap_time - s.snap_time) * 1440 * 60), 0)/60,2)"}})
            .reads(section::FromClause{R"(from stats$snapshot s,stats$snapshot e
where s.DBID = e.DBID
and   s.INSTANCE_NUMBER = e.INSTANCE_NUMBER
and   s.DBID = :B1
and   s.INSTANCE_NUMBER = :B2
and   s.SNAP_ID = :B3
and   e.SNAP_ID = :B4
)"}),
    };
    static constexpr auto kRecord = section::recordOf<section::fieldCount(kMetrics)>(kMetrics);

    bool getALL(int pair) { return fetchTable(kMetrics, pair); }
};
