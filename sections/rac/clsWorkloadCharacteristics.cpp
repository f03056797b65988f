#include "clsWorkloadCharacteristics.h"

#include <string>

#include "RacSql.h"
#include "sections/common/SqlText.h"

namespace {

using racsql::statisticGrowth;

// Each figure is an average time or a share over the pair, from the growth
// of its statistics (a blank where the divisor did not grow). An input holds
// the lines inside its parentheses.
const racsql::Input kInputs[] = {
    {"glag", statisticGrowth("glag", "global enqueue gets async")},
    {"glsg", statisticGrowth("glsg", "global enqueue gets sync")},
    {"glgt", statisticGrowth("glgt", "global enqueue get time")},
    {"gccrrv", statisticGrowth("gccrrv", "gc cr blocks received")},
    {"gccrrt", statisticGrowth("gccrrt", "gc cr block receive time")},
    {"gccurv", statisticGrowth("gccurv", "gc current blocks received")},
    {"gccurt", statisticGrowth("gccurt", "gc current block receive time")},
    {"gccrsv", statisticGrowth("gccrsv", "gc cr blocks served")},
    {"gccrbt", statisticGrowth("gccrbt", "gc cr block build time")},
    {"gccrst", statisticGrowth("gccrst", "gc cr block send time")},
    {"gccrft", statisticGrowth("gccrft", "gc cr block flush time")},
    {"gccusv", statisticGrowth("gccusv", "gc current blocks served")},
    {"gccupt", statisticGrowth("gccupt", "gc current block pin time")},
    {"gccust", statisticGrowth("gccust", "gc current block send time")},
    {"gccuft", statisticGrowth("gccuft", "gc current block flush time")},
    // The CR blocks flushed, from the CR block server statistics.
    {"gccrfl", section::sqlLines(R"(    select e.flushes - b.flushes AS gccrfl
    from stats$cr_block_server b, stats$cr_block_server e
    where b.dbid             = :B1
    and   b.instance_number  = :B2
    and   b.snap_id          = :B3
    and   e.dbid             = :B1
    and   e.instance_number  = :B2
    and   e.snap_id          = :B4
)")},
    // The current blocks flushed, from the current block server statistics.
    {"gccufl", section::sqlLines(R"(    select (e.flush1+e.flush10+e.flush100+e.flush1000+e.flush10000) - (b.flush1+b.flush10+b.flush100+b.flush1000+b.flush10000) AS gccufl
    from stats$current_block_server b, stats$current_block_server e
    where b.dbid            = :B1
    and   b.instance_number = :B2
    and   b.snap_id         = :B3
    and   e.dbid            = :B1
    and   e.instance_number = :B2
    and   e.snap_id         = :B4
)")},
};

const section::MetricStatements kStatements{clsWorkloadCharacteristics::kMetrics, [](const section::Metric& m) {
                                                return section::selectFrom(m, racsql::fromInputs(kInputs, m.source.as<section::Inputs>()));
                                            }};

const section::ClassDescriptor kClass{"clsWorkloadCharacteristics", section::Kind::SingleRow, section::kPairBinds,
                                      clsWorkloadCharacteristics::kRecord, kStatements.all()};

} // namespace

clsWorkloadCharacteristics::clsWorkloadCharacteristics() : SectionData(kClass) {}

const section::ClassDescriptor& clsWorkloadCharacteristics::descriptor() { return kClass; }
