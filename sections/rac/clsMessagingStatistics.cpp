#include "clsMessagingStatistics.h"

#include <string>

#include "RacSql.h"
#include "sections/common/SqlText.h"

namespace {

using section::Fetch;
using section::Statement;

using section::sqlJoin;

// Each figure is an average time or a share over the pair, from the growth
// of its statistics of stats$dlm_misc (a blank where the divisor did not
// grow). The texts are assembled when the program starts; an input holds
// the lines inside its parentheses.
std::string growth(std::string_view alias, std::string_view name)
{
    section::SqlBuilder t;
    t << sqlJoin({"select sde.VALUE - sdb.VALUE AS ", alias}) << "from stats$dlm_misc sdb,stats$dlm_misc sde"
      << "where sdb.NAME = sde.NAME" << sqlJoin({"and sdb.name = '", name, "'"}) << "and sdb.dbid = :B1"
      << "and sdb.instance_number = :B2" << "and sdb.snap_id = :B3" << "and sde.dbid = :B1"
      << "and sde.instance_number = :B2" << "and sde.snap_id = :B4";
    return std::move(t).str();
}

const std::string kMsgsq = growth("msgsq", "msgs sent queued");
const std::string kMsgsqt = growth("msgsqt", "msgs sent queue time (ms)");
const std::string kMsgsqk = growth("msgsqk", "msgs sent queued on ksxp");
const std::string kMsgsqtk = growth("msgsqtk", "msgs sent queue time on ksxp (ms)");
const std::string kMsgrq = growth("msgrq", "msgs received queued");
const std::string kMsgrqt = growth("msgrqt", "msgs received queue time (ms)");
const std::string kPmrv = growth("pmrv", "gcs msgs received");
const std::string kPmpt = growth("pmpt", "gcs msgs process time(ms)");
const std::string kNpmrv = growth("npmrv", "ges msgs received");
const std::string kNpmpt = growth("npmpt", "ges msgs process time(ms)");
const std::string kDmsd = growth("dmsd", "messages sent directly");
const std::string kDmsi = growth("dmsi", "messages sent indirectly");
const std::string kDmfc = growth("dmfc", "messages flow controlled");

const std::string kAmsqtSql =
    racsql::crossedInputs("DECODE(msgsq, 0, ' ', ROUND(msgsqt / msgsq,1)) AS AMSQT", {kMsgsq, kMsgsqt});
const std::string kAmsqtokSql =
    racsql::crossedInputs("DECODE(msgsqk, 0, ' ', ROUND(msgsqtk / msgsqk,1)) AS AMSQTOK", {kMsgsqk, kMsgsqtk});
const std::string kAmrqtSql =
    racsql::crossedInputs("DECODE(msgrq, 0, ' ', ROUND(msgrqt / msgrq,1)) AS AMRQT", {kMsgrq, kMsgrqt});
const std::string kAgcmptSql =
    racsql::crossedInputs("DECODE(pmrv, 0, ' ', ROUND(pmpt / pmrv,1)) AS AGCMPT", {kPmrv, kPmpt});
const std::string kAgemptSql =
    racsql::crossedInputs("DECODE(npmrv, 0, ' ', ROUND(npmpt / npmrv,1)) AS AGEMPT", {kNpmrv, kNpmpt});
const std::string kPodsmSql =
    racsql::crossedInputs("DECODE((dmsd + dmsi + dmfc), 0 , ' ', ROUND((100 * dmsd) / (dmsd + dmsi + dmfc),2)) AS PODSM", {kDmsd, kDmsi, kDmfc});
const std::string kPoismSql =
    racsql::crossedInputs("DECODE((dmsd + dmsi + dmfc), 0, ' ', ROUND((100 * dmsi) / (dmsd + dmsi + dmfc),2)) AS POISM", {kDmsd, kDmsi, kDmfc});
const std::string kPofcmSql =
    racsql::crossedInputs("DECODE((dmsd+dmsi+dmfc), 0, ' ', ROUND(100 * dmfc / (dmsd+dmsi+dmfc),2)) AS POFCM", {kDmsd, kDmsi, kDmfc});


constexpr std::string_view kAmsqtSqlColumns[] = {"AMSQT"};
constexpr std::string_view kAmsqtokSqlColumns[] = {"AMSQTOK"};
constexpr std::string_view kAmrqtSqlColumns[] = {"AMRQT"};
constexpr std::string_view kAgcmptSqlColumns[] = {"AGCMPT"};
constexpr std::string_view kAgemptSqlColumns[] = {"AGEMPT"};
constexpr std::string_view kPodsmSqlColumns[] = {"PODSM"};
constexpr std::string_view kPoismSqlColumns[] = {"POISM"};
constexpr std::string_view kPofcmSqlColumns[] = {"POFCM"};

constexpr Statement kShapes[] = {
    {"getAMSQT", {}, Fetch::Metric, kAmsqtSqlColumns},
    {"getAMSQTOK", {}, Fetch::Metric, kAmsqtokSqlColumns},
    {"getAMRQT", {}, Fetch::Metric, kAmrqtSqlColumns},
    {"getAGCMPT", {}, Fetch::Metric, kAgcmptSqlColumns},
    {"getAGEMPT", {}, Fetch::Metric, kAgemptSqlColumns},
    {"getPODSM", {}, Fetch::Metric, kPodsmSqlColumns},
    {"getPOISM", {}, Fetch::Metric, kPoismSqlColumns},
    {"getPOFCM", {}, Fetch::Metric, kPofcmSqlColumns},
};
const std::string kTexts[] = {kAmsqtSql, kAmsqtokSql, kAmrqtSql, kAgcmptSql, kAgemptSql, kPodsmSql, kPoismSql,
                              kPofcmSql};
const section::StatementTexts kStatements{kShapes, kTexts};

const section::ClassDescriptor kClass{"clsMessagingStatistics", section::Kind::SingleRow, section::kPairBinds,
                                      clsMessagingStatistics::kRecord, kStatements.all()};

constexpr std::string_view kAll[] = {
    "getAMSQT",
    "getAMSQTOK",
    "getAMRQT",
    "getAGCMPT",
    "getAGEMPT",
    "getPODSM",
    "getPOISM",
    "getPOFCM",
};

constexpr section::StatementNames S{kShapes};

} // namespace

clsMessagingStatistics::clsMessagingStatistics() : SectionData(kClass) {}

const section::ClassDescriptor& clsMessagingStatistics::descriptor() { return kClass; }

bool clsMessagingStatistics::getALL(int pair) { return fetchInOrder(kAll, pair); }
bool clsMessagingStatistics::getAMSQT(int pair) { return fetch(kStatements(S("getAMSQT")), pair); }
bool clsMessagingStatistics::getAMSQTOK(int pair) { return fetch(kStatements(S("getAMSQTOK")), pair); }
bool clsMessagingStatistics::getAMRQT(int pair) { return fetch(kStatements(S("getAMRQT")), pair); }
bool clsMessagingStatistics::getAGCMPT(int pair) { return fetch(kStatements(S("getAGCMPT")), pair); }
bool clsMessagingStatistics::getAGEMPT(int pair) { return fetch(kStatements(S("getAGEMPT")), pair); }
bool clsMessagingStatistics::getPODSM(int pair) { return fetch(kStatements(S("getPODSM")), pair); }
bool clsMessagingStatistics::getPOISM(int pair) { return fetch(kStatements(S("getPOISM")), pair); }
bool clsMessagingStatistics::getPOFCM(int pair) { return fetch(kStatements(S("getPOFCM")), pair); }
