#include "clsMemoryStatistics.h"

#include "sections/common/SqlText.h"

namespace {

const section::MetricStatements kStatements{clsMemoryStatistics::kMetrics, [](const section::Metric& m) {
                                                const auto side = m.source.as<section::SnapshotSide>();
                                                const auto at = [side](std::string_view snapshot) {
                                                    return section::sqlLinesAt(side.before, snapshot, side.after);
                                                };
                                                return section::beginEndSql(section::selectList(m), at, "a", "b");
                                            }};

const section::ClassDescriptor kClass{"clsMemoryStatistics", section::Kind::SingleRow, section::kPairBinds,
                                      clsMemoryStatistics::kRecord, kStatements.all()};

} // namespace

clsMemoryStatistics::clsMemoryStatistics() : SectionData(kClass) {}

const section::ClassDescriptor& clsMemoryStatistics::descriptor() { return kClass; }
