#include "clsMemoryStatistics.h"

#include "sections/common/SqlText.h"

namespace {

const section::MetricStatements kStatements{clsMemoryStatistics::kMetrics, [](const section::Metric& m) {
                                                return section::beginEndSql(section::selectList(m),
                                                                            section::sqlLines(m.source.as<section::SnapshotSide>().text), "a", "b");
                                            }};

const section::ClassDescriptor kClass{"clsMemoryStatistics", section::Kind::SingleRow, section::kPairBinds,
                                      clsMemoryStatistics::kRecord, kStatements.all()};

} // namespace

clsMemoryStatistics::clsMemoryStatistics() : SectionData(kClass) {}

const section::ClassDescriptor& clsMemoryStatistics::descriptor() { return kClass; }
