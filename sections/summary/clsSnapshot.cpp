#include "clsSnapshot.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "sections/common/SqlText.h"

namespace {

using section::sqlLines;

// One snapshot with its two statistics, cut where the snapshot's bind stands.
constexpr std::string_view kSnapshotBefore = R"(from stats$snapshot st,stats$sysstat lo,stats$sysstat oc
where st.DBID = lo.DBID
and   st.DBID = oc.DBID
and   st.INSTANCE_NUMBER = lo.INSTANCE_NUMBER
and   st.INSTANCE_NUMBER = oc.INSTANCE_NUMBER
and   st.SNAP_ID = lo.SNAP_ID
and   st.SNAP_ID = oc.SNAP_ID
and   st.DBID            = :B1
and   st.INSTANCE_NUMBER = :B2
and   st.SNAP_ID         = )";
constexpr std::string_view kSnapshotAfter = R"(
and   lo.NAME            = 'logons current'
and   oc.NAME            = 'opened cursors current'
)";

// A snapshot row reads the snapshot its source names; its statement names
// the snapshot's id (the cell computing kSnapId) before the other cells. The
// texts are assembled when the program starts.
std::string snapshotSql(const section::Metric& m)
{
    section::Metric idFirst = m;
    const auto id = std::find_if(idFirst.cells.begin(), idFirst.cells.end(),
                                 [](const section::Cell& c) { return c.sql == clsSnapshot::kSnapId; });
    if (id == idFirst.cells.end())
        throw std::logic_error("a snapshot row without the snapshot's id");
    std::rotate(idFirst.cells.begin(), id, id + 1);
    const bool end = m.source.as<section::Snapshot>() == section::Snapshot::End;
    return section::selectFrom(idFirst, section::sqlLinesAt(kSnapshotBefore,
                                                            end ? section::kEndSnapshot : section::kBeginSnapshot,
                                                            kSnapshotAfter));
}

std::string elapsedSql(const section::Metric& m)
{
    return section::selectFrom(m, sqlLines(m.source.as<section::FromClause>().text));
}

std::string text(const section::Metric& m)
{
    return m.source.is<section::Snapshot>() ? snapshotSql(m) : elapsedSql(m);
}

const section::MetricStatements kStatements{clsSnapshot::kMetrics, text};

const section::ClassDescriptor kClass{"clsSnapshot", section::Kind::SingleRow, section::kPairBinds,
                                      clsSnapshot::kRecord, kStatements.all()};

} // namespace

clsSnapshot::clsSnapshot() : SectionData(kClass) {}

const section::ClassDescriptor& clsSnapshot::descriptor() { return kClass; }
