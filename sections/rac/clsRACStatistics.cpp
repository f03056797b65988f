#include "clsRACStatistics.h"

#include "sections/common/SqlText.h"

namespace {

using section::Fetch;
using section::Statement;

constexpr section::SqlText kInstancesSql{R"(select
a.NUMBER_OF_INSTANCES AS START_NUMBER_OF_INSTANCES,
b.NUMBER_OF_INSTANCES AS END_NUMBER_OF_INSTANCES
from
(
    select count(b.thread#) AS NUMBER_OF_INSTANCES
    from stats$thread b
    where b.snap_id       = :B3
    and b.dbid            = :B1
    and b.instance_number = :B2
    and b.status          = 'OPEN'
) a,
(
    select count(e.thread#) AS NUMBER_OF_INSTANCES
    from stats$thread e
    where e.snap_id       = :B4
    and e.dbid            = :B1
    and e.instance_number = :B2
    and e.status          = 'OPEN'
) b
)"};

constexpr std::string_view kInstancesSqlColumns[] = {"START_NUMBER_OF_INSTANCES", "END_NUMBER_OF_INSTANCES"};

constexpr Statement kStatements[] = {
    {"getNUMBER_OF_INSTANCES", kInstancesSql.view(), Fetch::Metric, kInstancesSqlColumns},
};

constexpr section::ClassDescriptor kClass{"clsRACStatistics", section::Kind::SingleRow, section::kPairBinds,
                                          clsRACStatistics::kRecord, kStatements};

constexpr section::StatementNames S{kStatements};

} // namespace

clsRACStatistics::clsRACStatistics() : SectionData(kClass) {}

const section::ClassDescriptor& clsRACStatistics::descriptor() { return kClass; }

bool clsRACStatistics::getNUMBER_OF_INSTANCES(int pair) { return fetch(S("getNUMBER_OF_INSTANCES"), pair); }
