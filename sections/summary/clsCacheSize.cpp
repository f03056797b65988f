#include "clsCacheSize.h"

#include <string>

#include "sections/common/SqlText.h"

namespace {

// STATS$PARAMETER.VALUE is text; the statements compute with it as a number.
// Where both the plain and the double-underscore name of a size are recorded,
// the larger value wins (order by ... desc, rownum = 1). The texts are
// assembled when the program starts.

// The row's select list over the largest row of its side at the begin
// snapshot (AA) and at the end snapshot (BB).
std::string largestOfPair(const section::Metric& m)
{
    const std::string head = section::sqlLines(R"((
 select
 *
 from
 (
)");
    const auto side = m.source.as<section::SnapshotSide>();
    return section::sqlJoin({"select ", section::selectList(m), "from ", head,
                             section::sqlLinesAt(side.before, section::kBeginSnapshot, side.after),
                             " ) where rownum = 1 ) AA, ", head,
                             section::sqlLinesAt(side.before, section::kEndSnapshot, side.after),
                             " ) where rownum = 1 ) BB "});
}

// A parameter of the begin snapshot, the one the row's source names.
std::string beginParameter(const section::Metric& m)
{
    return section::sqlJoin({section::selectFrom(m, section::sqlLines(R"(from stats$parameter
where dbid            = :B1
and   instance_number = :B2
and   snap_id         = :B3
)")),
                             "and   name            = '", m.source.as<section::Parameter>().name, "' "});
}

// A row reading a snapshot side is read at both snapshots; one reading a
// parameter, at the begin snapshot.
std::string cacheSizeSql(const section::Metric& m)
{
    return m.source.is<section::Parameter>() ? beginParameter(m) : largestOfPair(m);
}

const section::MetricStatements kStatements{clsCacheSize::kMetrics, cacheSizeSql};

const section::ClassDescriptor kClass{"clsCacheSize", section::Kind::SingleRow, section::kPairBinds,
                                      clsCacheSize::kRecord, kStatements.all()};

} // namespace

clsCacheSize::clsCacheSize() : SectionData(kClass) {}

const section::ClassDescriptor& clsCacheSize::descriptor() { return kClass; }
