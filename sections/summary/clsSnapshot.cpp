#include "clsSnapshot.h"

#include <string>

#include "sections/common/SqlText.h"

namespace {

using section::Fetch;
using section::Statement;
using section::sqlLines;
using section::sqlReplaced;

// The texts are assembled when the program starts.

// The begin snapshot (:B3) with its sessions and open cursors per session;
// the end snapshot's statement is the same for :B4, its columns named END_.
const std::string kStartSnapshotSql = sqlLines(R"(select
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
)");
const std::string kEndSnapshotSql = sqlReplaced(sqlReplaced(kStartSnapshotSql, "AS START_", "AS END_"), ":B3", ":B4");

const std::string kElapsedSql = sqlLines(R"(select
ROUND(round(((e.snap_time - s.snap_time) * 1440 * 60), 0)/60,2) AS ELAPSED
from stats$snapshot s,stats$snapshot e
where s.DBID = e.DBID
and   s.INSTANCE_NUMBER = e.INSTANCE_NUMBER
and   s.DBID = :B1
and   s.INSTANCE_NUMBER = :B2
and   s.SNAP_ID = :B3
and   e.SNAP_ID = :B4
)");

constexpr std::string_view kStart[] = {"START_SNAP_ID", "START_SNAP_TIME", "START_SESSIONS",
                                       "START_CURSOR_PER_SESSION", "START_LEVEL", "START_COMMENT"};
constexpr std::string_view kEnd[] = {"END_SNAP_ID", "END_SNAP_TIME", "END_SESSIONS",
                                     "END_CURSOR_PER_SESSION", "END_LEVEL", "END_COMMENT"};
constexpr std::string_view kElapsed[] = {"ELAPSED"};

constexpr Statement kShapes[] = {
    {"getSTART_SNAPSHOT", {}, Fetch::Metric, kStart, false},
    {"getEND_SNAPSHOT", {}, Fetch::Metric, kEnd, false},
    {"getELAPSED", {}, Fetch::Metric, kElapsed},
};

const std::string kTexts[] = {kStartSnapshotSql, kEndSnapshotSql, kElapsedSql};
const section::StatementTexts kStatements{kShapes, kTexts};

const section::ClassDescriptor kClass{"clsSnapshot", section::Kind::SingleRow, section::kPairBinds,
                                      clsSnapshot::kRecord, kStatements.all()};

constexpr std::string_view kAll[] = {"getSTART_SNAPSHOT", "getEND_SNAPSHOT", "getELAPSED"};

constexpr section::StatementNames S{kShapes};
consteval int F(std::string_view name) { return section::fieldIndex(clsSnapshot::kRecord, name); }

} // namespace

clsSnapshot::clsSnapshot() : SectionData(kClass) {}

const section::ClassDescriptor& clsSnapshot::descriptor() { return kClass; }

bool clsSnapshot::getALL(int pair) { return fetchInOrder(kAll, pair); }
bool clsSnapshot::getSTART_SNAPSHOT(int pair) { return fetch(kStatements(S("getSTART_SNAPSHOT")), pair); }
bool clsSnapshot::getEND_SNAPSHOT(int pair) { return fetch(kStatements(S("getEND_SNAPSHOT")), pair); }
bool clsSnapshot::getELAPSED(int pair) { return fetch(kStatements(S("getELAPSED")), pair); }

