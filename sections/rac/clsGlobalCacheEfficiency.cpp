#include "clsGlobalCacheEfficiency.h"

#include <string>

#include "RacSql.h"
#include "sections/common/SqlText.h"

namespace {

using racsql::statisticGrowth;

// Where the buffer gets of the pair were served from, in percent of the gets
// (a blank where there were none). An input holds the lines inside its
// parentheses.
const racsql::Input kInputs[] = {
    {"phyrc", statisticGrowth("phyrc", "physical reads cache")},
    {"gccrrv", statisticGrowth("gccrrv", "gc cr blocks received")},
    {"gccurv", statisticGrowth("gccurv", "gc current blocks received")},
    {"gets", section::sqlLines(R"(    select
    sum(sye.VALUE - syb.VALUE) AS gets
    from stats$sysstat syb,stats$sysstat sye
    where syb.NAME = sye.NAME
    and   syb.NAME in ('consistent gets from cache','db block gets from cache')
    and   syb.DBID = :B1
    and   syb.INSTANCE_NUMBER = :B2
    and   syb.SNAP_ID = :B3
    and   sye.DBID = :B1
    and   sye.INSTANCE_NUMBER = :B2
    and   sye.SNAP_ID = :B4
)")},
};

const section::MetricStatements kStatements{clsGlobalCacheEfficiency::kMetrics, [](const section::Metric& m) {
                                                return section::selectFrom(m, racsql::fromInputs(kInputs, m.source.as<section::Inputs>()));
                                            }};

const section::ClassDescriptor kClass{"clsGlobalCacheEfficiency", section::Kind::SingleRow, section::kPairBinds,
                                      clsGlobalCacheEfficiency::kRecord, kStatements.all()};

} // namespace

clsGlobalCacheEfficiency::clsGlobalCacheEfficiency() : SectionData(kClass) {}

const section::ClassDescriptor& clsGlobalCacheEfficiency::descriptor() { return kClass; }
