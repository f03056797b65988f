#include "clsSnapshot.h"

#include <string>

#include "sections/common/SqlText.h"

namespace {

using section::Fetch;
using section::Statement;
using section::sqlLines;

// One snapshot (`snap`) with its sessions and open cursors per session, its
// columns named `prefix` + name: the begin snapshot (:B3, START_) and the
// end snapshot (:B4, END_).
std::string snapshotSql(std::string_view prefix, std::string_view snap)
{
    return section::sqlJoin({"select st.SNAP_ID AS ", prefix, "SNAP_ID, TO_CHAR(st.SNAP_TIME,'YYYY-MM-DD HH24:MI:SS') AS ",
                             prefix, "SNAP_TIME, lo.VALUE AS ", prefix,
                             "SESSIONS, DECODE(lo.VALUE,0,' ',ROUND(oc.VALUE/lo.VALUE,1)) AS ", prefix,
                             "CURSOR_PER_SESSION, st.SNAP_LEVEL AS ", prefix,
                             "LEVEL, DECODE(st.UCOMMENT,null,' ',st.UCOMMENT) AS ", prefix, "COMMENT ",
                             sqlLines(R"(from stats$snapshot st,stats$sysstat lo,stats$sysstat oc
where st.DBID = lo.DBID
and   st.DBID = oc.DBID
and   st.INSTANCE_NUMBER = lo.INSTANCE_NUMBER
and   st.INSTANCE_NUMBER = oc.INSTANCE_NUMBER
and   st.SNAP_ID = lo.SNAP_ID
and   st.SNAP_ID = oc.SNAP_ID
and   st.DBID            = :B1
and   st.INSTANCE_NUMBER = :B2
)"),
                             "and   st.SNAP_ID         = ", snap, " ",
                             sqlLines(R"(and   lo.NAME            = 'logons current'
and   oc.NAME            = 'opened cursors current'
)")});
}

const std::string kStartSnapshotSql = snapshotSql("START_", ":B3");
const std::string kEndSnapshotSql = snapshotSql("END_", ":B4");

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

