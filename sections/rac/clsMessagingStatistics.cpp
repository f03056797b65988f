#include "clsMessagingStatistics.h"

#include "sections/common/SqlText.h"

namespace {

using section::Fetch;
using section::Statement;

constexpr section::SqlText kAmsqtSql{R"(select
DECODE(msgsq, 0, ' ', ROUND(msgsqt / msgsq,1)) AS AMSQT
from
(
select sde.VALUE - sdb.VALUE AS msgsq
from stats$dlm_misc sdb,stats$dlm_misc sde
where sdb.NAME = sde.NAME
and sdb.name = 'msgs sent queued'
and sdb.dbid = :B1
and sdb.instance_number = :B2
and sdb.snap_id = :B3
and sde.dbid = :B1
and sde.instance_number = :B2
and sde.snap_id = :B4
),
(
select sde.VALUE - sdb.VALUE AS msgsqt
from stats$dlm_misc sdb,stats$dlm_misc sde
where sdb.NAME = sde.NAME
and sdb.name = 'msgs sent queue time (ms)'
and sdb.dbid = :B1
and sdb.instance_number = :B2
and sdb.snap_id = :B3
and sde.dbid = :B1
and sde.instance_number = :B2
and sde.snap_id = :B4
)
)"};
constexpr section::SqlText kAmsqtokSql{R"(select
DECODE(msgsqk, 0, ' ', ROUND(msgsqtk / msgsqk,1)) AS AMSQTOK
from
(
select sde.VALUE - sdb.VALUE AS msgsqk
from stats$dlm_misc sdb,stats$dlm_misc sde
where sdb.NAME = sde.NAME
and sdb.name = 'msgs sent queued on ksxp'
and sdb.dbid = :B1
and sdb.instance_number = :B2
and sdb.snap_id = :B3
and sde.dbid = :B1
and sde.instance_number = :B2
and sde.snap_id = :B4
),
(
select sde.VALUE - sdb.VALUE AS msgsqtk
from stats$dlm_misc sdb,stats$dlm_misc sde
where sdb.NAME = sde.NAME
and sdb.name = 'msgs sent queue time on ksxp (ms)'
and sdb.dbid = :B1
and sdb.instance_number = :B2
and sdb.snap_id = :B3
and sde.dbid = :B1
and sde.instance_number = :B2
and sde.snap_id = :B4
)
)"};
constexpr section::SqlText kAmrqtSql{R"(select
DECODE(msgrq, 0, ' ', ROUND(msgrqt / msgrq,1)) AS AMRQT
from
(
select sde.VALUE - sdb.VALUE AS msgrq
from stats$dlm_misc sdb,stats$dlm_misc sde
where sdb.NAME = sde.NAME
and sdb.name = 'msgs received queued'
and sdb.dbid = :B1
and sdb.instance_number = :B2
and sdb.snap_id = :B3
and sde.dbid = :B1
and sde.instance_number = :B2
and sde.snap_id = :B4
),
(
select sde.VALUE - sdb.VALUE AS msgrqt
from stats$dlm_misc sdb,stats$dlm_misc sde
where sdb.NAME = sde.NAME
and sdb.name = 'msgs received queue time (ms)'
and sdb.dbid = :B1
and sdb.instance_number = :B2
and sdb.snap_id = :B3
and sde.dbid = :B1
and sde.instance_number = :B2
and sde.snap_id = :B4
)
)"};
constexpr section::SqlText kAgcmptSql{R"(select
DECODE(pmrv, 0, ' ', ROUND(pmpt / pmrv,1)) AS AGCMPT
from
(
select sde.VALUE - sdb.VALUE AS pmrv
from stats$dlm_misc sdb,stats$dlm_misc sde
where sdb.NAME = sde.NAME
and sdb.name = 'gcs msgs received'
and sdb.dbid = :B1
and sdb.instance_number = :B2
and sdb.snap_id = :B3
and sde.dbid = :B1
and sde.instance_number = :B2
and sde.snap_id = :B4
),
(
select sde.VALUE - sdb.VALUE AS pmpt
from stats$dlm_misc sdb,stats$dlm_misc sde
where sdb.NAME = sde.NAME
and sdb.name = 'gcs msgs process time(ms)'
and sdb.dbid = :B1
and sdb.instance_number = :B2
and sdb.snap_id = :B3
and sde.dbid = :B1
and sde.instance_number = :B2
and sde.snap_id = :B4
)
)"};
constexpr section::SqlText kAgemptSql{R"(select
DECODE(npmrv, 0, ' ', ROUND(npmpt / npmrv,1)) AS AGEMPT
from
(
select sde.VALUE - sdb.VALUE AS npmrv
from stats$dlm_misc sdb,stats$dlm_misc sde
where sdb.NAME = sde.NAME
and sdb.name = 'ges msgs received'
and sdb.dbid = :B1
and sdb.instance_number = :B2
and sdb.snap_id = :B3
and sde.dbid = :B1
and sde.instance_number = :B2
and sde.snap_id = :B4
),
(
select sde.VALUE - sdb.VALUE AS npmpt
from stats$dlm_misc sdb,stats$dlm_misc sde
where sdb.NAME = sde.NAME
and sdb.name = 'ges msgs process time(ms)'
and sdb.dbid = :B1
and sdb.instance_number = :B2
and sdb.snap_id = :B3
and sde.dbid = :B1
and sde.instance_number = :B2
and sde.snap_id = :B4
)
)"};
constexpr section::SqlText kPodsmSql{R"(select
DECODE((dmsd + dmsi + dmfc), 0 , ' ', ROUND((100 * dmsd) / (dmsd + dmsi + dmfc),2)) AS PODSM
from
(
select sde.VALUE - sdb.VALUE AS dmsd
from stats$dlm_misc sdb,stats$dlm_misc sde
where sdb.NAME = sde.NAME
and sdb.name = 'messages sent directly'
and sdb.dbid = :B1
and sdb.instance_number = :B2
and sdb.snap_id = :B3
and sde.dbid = :B1
and sde.instance_number = :B2
and sde.snap_id = :B4
),
(
select sde.VALUE - sdb.VALUE AS dmsi
from stats$dlm_misc sdb,stats$dlm_misc sde
where sdb.NAME = sde.NAME
and sdb.name = 'messages sent indirectly'
and sdb.dbid = :B1
and sdb.instance_number = :B2
and sdb.snap_id = :B3
and sde.dbid = :B1
and sde.instance_number = :B2
and sde.snap_id = :B4
),
(
select sde.VALUE - sdb.VALUE AS dmfc
from stats$dlm_misc sdb,stats$dlm_misc sde
where sdb.NAME = sde.NAME
and sdb.name = 'messages flow controlled'
and sdb.dbid = :B1
and sdb.instance_number = :B2
and sdb.snap_id = :B3
and sde.dbid = :B1
and sde.instance_number = :B2
and sde.snap_id = :B4
)
)"};
constexpr section::SqlText kPoismSql{R"(select
DECODE((dmsd + dmsi + dmfc), 0, ' ', ROUND((100 * dmsi) / (dmsd + dmsi + dmfc),2)) AS POISM
from
(
select sde.VALUE - sdb.VALUE AS dmsd
from stats$dlm_misc sdb,stats$dlm_misc sde
where sdb.NAME = sde.NAME
and sdb.name = 'messages sent directly'
and sdb.dbid = :B1
and sdb.instance_number = :B2
and sdb.snap_id = :B3
and sde.dbid = :B1
and sde.instance_number = :B2
and sde.snap_id = :B4
),
(
select sde.VALUE - sdb.VALUE AS dmsi
from stats$dlm_misc sdb,stats$dlm_misc sde
where sdb.NAME = sde.NAME
and sdb.name = 'messages sent indirectly'
and sdb.dbid = :B1
and sdb.instance_number = :B2
and sdb.snap_id = :B3
and sde.dbid = :B1
and sde.instance_number = :B2
and sde.snap_id = :B4
),
(
select sde.VALUE - sdb.VALUE AS dmfc
from stats$dlm_misc sdb,stats$dlm_misc sde
where sdb.NAME = sde.NAME
and sdb.name = 'messages flow controlled'
and sdb.dbid = :B1
and sdb.instance_number = :B2
and sdb.snap_id = :B3
and sde.dbid = :B1
and sde.instance_number = :B2
and sde.snap_id = :B4
)
)"};
constexpr section::SqlText kPofcmSql{R"(select
DECODE((dmsd+dmsi+dmfc), 0, ' ', ROUND(100 * dmfc / (dmsd+dmsi+dmfc),2)) AS POFCM
from
(
select sde.VALUE - sdb.VALUE AS dmsd
from stats$dlm_misc sdb,stats$dlm_misc sde
where sdb.NAME = sde.NAME
and sdb.name = 'messages sent directly'
and sdb.dbid = :B1
and sdb.instance_number = :B2
and sdb.snap_id = :B3
and sde.dbid = :B1
and sde.instance_number = :B2
and sde.snap_id = :B4
),
(
select sde.VALUE - sdb.VALUE AS dmsi
from stats$dlm_misc sdb,stats$dlm_misc sde
where sdb.NAME = sde.NAME
and sdb.name = 'messages sent indirectly'
and sdb.dbid = :B1
and sdb.instance_number = :B2
and sdb.snap_id = :B3
and sde.dbid = :B1
and sde.instance_number = :B2
and sde.snap_id = :B4
),
(
select sde.VALUE - sdb.VALUE AS dmfc
from stats$dlm_misc sdb,stats$dlm_misc sde
where sdb.NAME = sde.NAME
and sdb.name = 'messages flow controlled'
and sdb.dbid = :B1
and sdb.instance_number = :B2
and sdb.snap_id = :B3
and sde.dbid = :B1
and sde.instance_number = :B2
and sde.snap_id = :B4
)
)"};

constexpr std::string_view kAmsqtSqlColumns[] = {"AMSQT"};
constexpr std::string_view kAmsqtokSqlColumns[] = {"AMSQTOK"};
constexpr std::string_view kAmrqtSqlColumns[] = {"AMRQT"};
constexpr std::string_view kAgcmptSqlColumns[] = {"AGCMPT"};
constexpr std::string_view kAgemptSqlColumns[] = {"AGEMPT"};
constexpr std::string_view kPodsmSqlColumns[] = {"PODSM"};
constexpr std::string_view kPoismSqlColumns[] = {"POISM"};
constexpr std::string_view kPofcmSqlColumns[] = {"POFCM"};

constexpr Statement kStatements[] = {
    {"getAMSQT", kAmsqtSql.view(), Fetch::Metric, kAmsqtSqlColumns},
    {"getAMSQTOK", kAmsqtokSql.view(), Fetch::Metric, kAmsqtokSqlColumns},
    {"getAMRQT", kAmrqtSql.view(), Fetch::Metric, kAmrqtSqlColumns},
    {"getAGCMPT", kAgcmptSql.view(), Fetch::Metric, kAgcmptSqlColumns},
    {"getAGEMPT", kAgemptSql.view(), Fetch::Metric, kAgemptSqlColumns},
    {"getPODSM", kPodsmSql.view(), Fetch::Metric, kPodsmSqlColumns},
    {"getPOISM", kPoismSql.view(), Fetch::Metric, kPoismSqlColumns},
    {"getPOFCM", kPofcmSql.view(), Fetch::Metric, kPofcmSqlColumns},
};

constexpr section::ClassDescriptor kClass{"clsMessagingStatistics", section::Kind::SingleRow, section::kPairBinds,
                                          clsMessagingStatistics::kRecord, kStatements};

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

constexpr section::StatementNames S{kStatements};

} // namespace

clsMessagingStatistics::clsMessagingStatistics() : SectionData(kClass) {}

const section::ClassDescriptor& clsMessagingStatistics::descriptor() { return kClass; }

bool clsMessagingStatistics::getALL(int pair) { return fetchInOrder(kAll, pair); }
bool clsMessagingStatistics::getAMSQT(int pair) { return fetch(S("getAMSQT"), pair); }
bool clsMessagingStatistics::getAMSQTOK(int pair) { return fetch(S("getAMSQTOK"), pair); }
bool clsMessagingStatistics::getAMRQT(int pair) { return fetch(S("getAMRQT"), pair); }
bool clsMessagingStatistics::getAGCMPT(int pair) { return fetch(S("getAGCMPT"), pair); }
bool clsMessagingStatistics::getAGEMPT(int pair) { return fetch(S("getAGEMPT"), pair); }
bool clsMessagingStatistics::getPODSM(int pair) { return fetch(S("getPODSM"), pair); }
bool clsMessagingStatistics::getPOISM(int pair) { return fetch(S("getPOISM"), pair); }
bool clsMessagingStatistics::getPOFCM(int pair) { return fetch(S("getPOFCM"), pair); }
