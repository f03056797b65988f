#include "clsRACStatistics.h"

#include <string>

#include "sections/common/SqlText.h"

namespace {

const section::MetricStatements kStatements{clsRACStatistics::kMetrics, [](const section::Metric& m) {
    return section::selectFrom(m, section::sqlLines(m.source.as<section::FromClause>().text));
}};

const section::ClassDescriptor kClass{"clsRACStatistics", section::Kind::SingleRow, section::kPairBinds,
                                      clsRACStatistics::kRecord, kStatements.all()};

} // namespace

clsRACStatistics::clsRACStatistics() : SectionData(kClass) {}

const section::ClassDescriptor& clsRACStatistics::descriptor() { return kClass; }
