#include "clsSnapshot.h"

#include "sections/common/SqlText.h"

namespace {

using section::Fetch;
using section::Statement;

constexpr section::SqlText kStartSnapshotSql{R"(select
st.SNAP_ID AS START_SNAP_ID,
TO_CHAR(st.SNAP_TIME,'YYYY-MM-DD HH24:MI:SS') AS START_SNAP_TIME,
lo.VALUE AS START_SESSIONS,
DECODE(lo.VALUE,0,' ',ROUND(oc.VALUE/lo.VALUE,1)) AS START_CURSOR_PER_SESSION,
st.SNAP_LEVEL AS START_LEVEL,
DECODE(st.UCOMMENT,null,' ',st.UCOMMENT) AS START_COMMENT
from stats$snapshot st,stats$sysstat lo,stats$sysstat oc
where st.DBID = lo.DBID
and   st.DBID = oc.DBID
and   st.INSTANCE_NUMBER = lo.INSTANCE_NUMBER
and   st.INSTANCE_NUMBER = oc.INSTANCE_NUMBER
and   st.SNAP_ID = lo.SNAP_ID
and   st.SNAP_ID = oc.SNAP_ID
and   st.DBID            = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID         = :B3
and   lo.NAME            = 'logons current'
and   oc.NAME            = 'opened cursors current'
)"};

constexpr section::SqlText kEndSnapshotSql{R"(select
st.SNAP_ID AS END_SNAP_ID,
TO_CHAR(st.SNAP_TIME,'YYYY-MM-DD HH24:MI:SS') AS END_SNAP_TIME,
lo.VALUE AS END_SESSIONS,
DECODE(lo.VALUE,0,' ',ROUND(oc.VALUE/lo.VALUE,1)) AS END_CURSOR_PER_SESSION,
st.SNAP_LEVEL AS END_LEVEL,
DECODE(st.UCOMMENT,null,' ',st.UCOMMENT) AS END_COMMENT
from stats$snapshot st,stats$sysstat lo,stats$sysstat oc
where st.DBID = lo.DBID
and   st.DBID = oc.DBID
and   st.INSTANCE_NUMBER = lo.INSTANCE_NUMBER
and   st.INSTANCE_NUMBER = oc.INSTANCE_NUMBER
and   st.SNAP_ID = lo.SNAP_ID
and   st.SNAP_ID = oc.SNAP_ID
and   st.DBID            = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID         = :B4
and   lo.NAME            = 'logons current'
and   oc.NAME            = 'opened cursors current'
)"};

constexpr section::SqlText kElapsedSql{R"(select
ROUND(round(((e.snap_time - s.snap_time) * 1440 * 60), 0)/60,2) AS ELAPSED
from stats$snapshot s,stats$snapshot e
where s.DBID = e.DBID
and   s.INSTANCE_NUMBER = e.INSTANCE_NUMBER
and   s.DBID = :B1
and   s.INSTANCE_NUMBER = :B2
and   s.SNAP_ID = :B3
and   e.SNAP_ID = :B4
)"};

constexpr std::string_view kStart[] = {"START_SNAP_ID", "START_SNAP_TIME", "START_SESSIONS",
                                       "START_CURSOR_PER_SESSION", "START_LEVEL", "START_COMMENT"};
constexpr std::string_view kEnd[] = {"END_SNAP_ID", "END_SNAP_TIME", "END_SESSIONS",
                                     "END_CURSOR_PER_SESSION", "END_LEVEL", "END_COMMENT"};
constexpr std::string_view kElapsed[] = {"ELAPSED"};

constexpr Statement kStatements[] = {
    {"getSTART_SNAPSHOT", kStartSnapshotSql.view(), Fetch::Metric, kStart, false},
    {"getEND_SNAPSHOT", kEndSnapshotSql.view(), Fetch::Metric, kEnd, false},
    {"getELAPSED", kElapsedSql.view(), Fetch::Metric, kElapsed},
};

constexpr section::ClassDescriptor kClass{"clsSnapshot", section::Kind::SingleRow, section::kPairBinds,
                                          clsSnapshot::kRecord, kStatements};

constexpr std::string_view kAll[] = {"getSTART_SNAPSHOT", "getEND_SNAPSHOT", "getELAPSED"};

constexpr section::StatementNames S{kStatements};
consteval int F(std::string_view name) { return section::fieldIndex(clsSnapshot::kRecord, name); }

} // namespace

clsSnapshot::clsSnapshot() : SectionData(kClass) {}

const section::ClassDescriptor& clsSnapshot::descriptor() { return kClass; }

bool clsSnapshot::getALL(int pair) { return fetchInOrder(kAll, pair); }
bool clsSnapshot::getSTART_SNAPSHOT(int pair) { return fetch(S("getSTART_SNAPSHOT"), pair); }
bool clsSnapshot::getEND_SNAPSHOT(int pair) { return fetch(S("getEND_SNAPSHOT"), pair); }
bool clsSnapshot::getELAPSED(int pair) { return fetch(S("getELAPSED"), pair); }

