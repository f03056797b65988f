#include "clsGlobalCRServedStats.h"

#include "sections/common/SqlText.h"

namespace {

// Each figure is one column of the server statistics at the end snapshot
// less the begin snapshot's.
const std::string kPair = section::sqlLines(R"(from stats$cr_block_server b, stats$cr_block_server e
where b.snap_id = :B3
and e.snap_id = :B4
and b.instance_number = :B2
and e.instance_number = :B2
and b.dbid = :B1
and e.dbid = :B1
)");

const section::MetricStatements kStatements{clsGlobalCRServedStats::kMetrics,
                                            [](const section::Metric& m) { return section::selectFrom(m, kPair); }};

const section::ClassDescriptor kClass{"clsGlobalCRServedStats", section::Kind::SingleRow, section::kPairBinds,
                                      clsGlobalCRServedStats::kRecord, kStatements.all()};

} // namespace

clsGlobalCRServedStats::clsGlobalCRServedStats() : SectionData(kClass) {}

const section::ClassDescriptor& clsGlobalCRServedStats::descriptor() { return kClass; }
