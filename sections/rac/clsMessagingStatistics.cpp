#include "clsMessagingStatistics.h"

#include <string>

#include "RacSql.h"
#include "sections/common/SqlText.h"

namespace {

using section::sqlJoin;

// Each figure is an average time or a share over the pair, from the growth
// of its statistics of stats$dlm_misc (a blank where the divisor did not
// grow). An input holds the lines inside its parentheses.
std::string growth(std::string_view alias, std::string_view name)
{
    section::SqlBuilder t;
    t << sqlJoin({"select sde.VALUE - sdb.VALUE AS ", alias}) << "from stats$dlm_misc sdb,stats$dlm_misc sde"
      << "where sdb.NAME = sde.NAME" << sqlJoin({"and sdb.name = '", name, "'"}) << "and sdb.dbid = :B1"
      << "and sdb.instance_number = :B2" << "and sdb.snap_id = :B3" << "and sde.dbid = :B1"
      << "and sde.instance_number = :B2" << "and sde.snap_id = :B4";
    return std::move(t).str();
}

const racsql::Input kInputs[] = {
    {"msgsq", growth("msgsq", "msgs sent queued")},
    {"msgsqt", growth("msgsqt", "msgs sent queue time (ms)")},
    {"msgsqk", growth("msgsqk", "msgs sent queued on ksxp")},
    {"msgsqtk", growth("msgsqtk", "msgs sent queue time on ksxp (ms)")},
    {"msgrq", growth("msgrq", "msgs received queued")},
    {"msgrqt", growth("msgrqt", "msgs received queue time (ms)")},
    {"pmrv", growth("pmrv", "gcs msgs received")},
    {"pmpt", growth("pmpt", "gcs msgs process time(ms)")},
    {"npmrv", growth("npmrv", "ges msgs received")},
    {"npmpt", growth("npmpt", "ges msgs process time(ms)")},
    {"dmsd", growth("dmsd", "messages sent directly")},
    {"dmsi", growth("dmsi", "messages sent indirectly")},
    {"dmfc", growth("dmfc", "messages flow controlled")},
};

const section::MetricStatements kStatements{clsMessagingStatistics::kMetrics, [](const section::Metric& m) {
                                                return section::selectFrom(m, racsql::fromInputs(kInputs, m.source.as<section::Inputs>()));
                                            }};

const section::ClassDescriptor kClass{"clsMessagingStatistics", section::Kind::SingleRow, section::kPairBinds,
                                      clsMessagingStatistics::kRecord, kStatements.all()};

} // namespace

clsMessagingStatistics::clsMessagingStatistics() : SectionData(kClass) {}

const section::ClassDescriptor& clsMessagingStatistics::descriptor() { return kClass; }
