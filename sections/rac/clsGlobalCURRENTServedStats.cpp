#include "clsGlobalCURRENTServedStats.h"

#include <string>

#include "sections/common/SqlText.h"

namespace {

using section::sqlJoin;

// Each statement spreads one operation of the current block server (pins,
// flushes, writes) over its time buckets: the growth over the pair of the
// operations and of each bucket (the row's source names the total and the
// buckets' prefix), under the row's select list.
constexpr std::string_view kBuckets[] = {"1", "10", "100", "1000", "10000"};

std::string served(const section::Metric& m)
{
    const auto [total, bucket] = m.source.as<section::BucketColumns>();
    std::string e, b;
    for (std::string_view k : kBuckets) {
        e += sqlJoin({e.empty() ? "" : "+", "e.", bucket, k});
        b += sqlJoin({b.empty() ? "" : "+", "b.", bucket, k});
    }
    section::SqlBuilder t;
    t << "from" << "(" << "    select" << sqlJoin({"    (", e, " - (", b, ")) AS ", total, ","});
    for (std::size_t i = 0; i < std::size(kBuckets); ++i)
        t << sqlJoin({"    e.", bucket, kBuckets[i], " - b.", bucket, kBuckets[i], " AS ", bucket, kBuckets[i],
                      i + 1 < std::size(kBuckets) ? "," : ""});
    t << "    from stats$current_block_server b, stats$current_block_server e" << "    where b.snap_id = :B3"
      << "    and e.snap_id = :B4" << "    and b.instance_number = :B2" << "    and e.instance_number = :B2"
      << "    and b.dbid = :B1" << "    and e.dbid = :B1" << ")";
    return section::selectFrom(m, std::move(t).str());
}

const section::MetricStatements kStatements{clsGlobalCURRENTServedStats::kMetrics, served};

const section::ClassDescriptor kClass{"clsGlobalCURRENTServedStats", section::Kind::SingleRow, section::kPairBinds,
                                      clsGlobalCURRENTServedStats::kRecord, kStatements.all()};

} // namespace

clsGlobalCURRENTServedStats::clsGlobalCURRENTServedStats() : SectionData(kClass) {}

const section::ClassDescriptor& clsGlobalCURRENTServedStats::descriptor() { return kClass; }
