#include "clsGlobalCURRENTServedStats.h"

#include "sections/common/SqlText.h"

namespace {

using section::Fetch;
using section::Statement;

constexpr section::SqlText kPinsSql{R"(select
pins AS PINS,
lpad(to_char(decode(pins,0,0,100*pin1/pins),'990.99'),8,' ') AS PIN1,
lpad(to_char(decode(pins,0,0,100*pin10/pins),'990.99'),8,' ') AS PIN10,
lpad(to_char(decode(pins,0,0,100*pin100/pins),'990.99'),8,' ') AS PIN100,
lpad(to_char(decode(pins,0,0,100*pin1000/pins),'990.99'),8,' ') AS PIN1000,
lpad(to_char(decode(pins,0,0,100*pin10000/pins),'990.99'),8,' ') AS PIN10000
from
(
    select
    (e.pin1+e.pin10+e.pin100+e.pin1000+e.pin10000 - (b.pin1+b.pin10+b.pin100+b.pin1000+b.pin10000)) AS pins,
    e.pin1 - b.pin1 AS pin1,
    e.pin10 - b.pin10 AS pin10,
    e.pin100 - b.pin100 AS pin100,
    e.pin1000 - b.pin1000 AS pin1000,
    e.pin10000 - b.pin10000 AS pin10000
    from stats$current_block_server b, stats$current_block_server e
    where b.snap_id = :B3
    and e.snap_id = :B4
    and b.instance_number = :B2
    and e.instance_number = :B2
    and b.dbid = :B1
    and e.dbid = :B1
)
)"};
constexpr section::SqlText kFlushesSql{R"(select
flushes AS FLUSHES,
lpad(to_char(decode(flushes,0,0,100*flush1/flushes),'990.99'),8,' ') AS FLUSH1,
lpad(to_char(decode(flushes,0,0,100*flush10/flushes),'990.99'),8,' ') AS FLUSH10,
lpad(to_char(decode(flushes,0,0,100*flush100/flushes),'990.99'),8,' ') AS FLUSH100,
lpad(to_char(decode(flushes,0,0,100*flush1000/flushes),'990.99'),8,' ') AS FLUSH1000,
lpad(to_char(decode(flushes,0,0,100*flush10000/flushes),'990.99'),8,' ') AS FLUSH10000
from
(
    select
    (e.flush1+e.flush10+e.flush100+e.flush1000+e.flush10000 - (b.flush1+b.flush10+b.flush100+b.flush1000+b.flush10000)) AS flushes,
    e.flush1 - b.flush1 AS flush1,
    e.flush10 - b.flush10 AS flush10,
    e.flush100 - b.flush100 AS flush100,
    e.flush1000 - b.flush1000 AS flush1000,
    e.flush10000 - b.flush10000 AS flush10000
    from stats$current_block_server b, stats$current_block_server e
    where b.snap_id = :B3
    and e.snap_id = :B4
    and b.instance_number = :B2
    and e.instance_number = :B2
    and b.dbid = :B1
    and e.dbid = :B1
)
)"};
constexpr section::SqlText kWritesSql{R"(select
writes AS WRITES,
lpad(to_char(decode(writes,0,0,100*write1/writes),'990.99'),8,' ') AS WRITE1,
lpad(to_char(decode(writes,0,0,100*write10/writes),'990.99'),8,' ') AS WRITE10,
lpad(to_char(decode(writes,0,0,100*write100/writes),'990.99'),8,' ') AS WRITE100,
lpad(to_char(decode(writes,0,0,100*write1000/writes),'990.99'),8,' ') AS WRITE1000,
lpad(to_char(decode(writes,0,0,100*write10000/writes),'990.99'),8,' ') AS WRITE10000
from
(
    select
    (e.write1+e.write10+e.write100+e.write1000+e.write10000 - (b.write1+b.write10+b.write100+b.write1000+b.write10000)) AS writes,
    e.write1 - b.write1 AS write1,
    e.write10 - b.write10 AS write10,
    e.write100 - b.write100 AS write100,
    e.write1000 - b.write1000 AS write1000,
    e.write10000 - b.write10000 AS write10000
    from stats$current_block_server b, stats$current_block_server e
    where b.snap_id = :B3
    and e.snap_id = :B4
    and b.instance_number = :B2
    and e.instance_number = :B2
    and b.dbid = :B1
    and e.dbid = :B1
)
)"};

constexpr std::string_view kPinsSqlColumns[] = {"PINS", "PIN1", "PIN10", "PIN100", "PIN1000", "PIN10000"};
constexpr std::string_view kFlushesSqlColumns[] = {"FLUSHES", "FLUSH1", "FLUSH10", "FLUSH100", "FLUSH1000", "FLUSH10000"};
constexpr std::string_view kWritesSqlColumns[] = {"WRITES", "WRITE1", "WRITE10", "WRITE100", "WRITE1000", "WRITE10000"};

constexpr Statement kStatements[] = {
    {"getPINS", kPinsSql.view(), Fetch::Metric, kPinsSqlColumns},
    {"getFLUSHES", kFlushesSql.view(), Fetch::Metric, kFlushesSqlColumns},
    {"getWRITES", kWritesSql.view(), Fetch::Metric, kWritesSqlColumns},
};

constexpr section::ClassDescriptor kClass{"clsGlobalCURRENTServedStats", section::Kind::SingleRow, section::kPairBinds,
                                          clsGlobalCURRENTServedStats::kRecord, kStatements};

constexpr std::string_view kAll[] = {
    "getPINS",
    "getFLUSHES",
    "getWRITES",
};

constexpr section::StatementNames S{kStatements};

} // namespace

clsGlobalCURRENTServedStats::clsGlobalCURRENTServedStats() : SectionData(kClass) {}

const section::ClassDescriptor& clsGlobalCURRENTServedStats::descriptor() { return kClass; }

bool clsGlobalCURRENTServedStats::getALL(int pair) { return fetchInOrder(kAll, pair); }
bool clsGlobalCURRENTServedStats::getPINS(int pair) { return fetch(S("getPINS"), pair); }
bool clsGlobalCURRENTServedStats::getFLUSHES(int pair) { return fetch(S("getFLUSHES"), pair); }
bool clsGlobalCURRENTServedStats::getWRITES(int pair) { return fetch(S("getWRITES"), pair); }
