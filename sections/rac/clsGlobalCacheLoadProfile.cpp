#include "clsGlobalCacheLoadProfile.h"

#include <string>

#include "RacSql.h"
#include "sections/common/SqlText.h"

namespace {

using section::Fetch;
using section::Statement;

using section::sqlLines;

// Each figure divides the growth of its statistics over the pair by the
// elapsed seconds or the transactions of the pair (a blank where that is 0).
// Every input is a subquery of one row, the inputs crossed in the from list.
// The texts are assembled when the program starts; an input holds the lines
// inside its parentheses.

using racsql::statisticGrowth;

const std::string kCurrentReceived = statisticGrowth("gccurv", "gc current blocks received");
const std::string kCrReceived = statisticGrowth("gccrrv", "gc cr blocks received");
const std::string kCurrentServed = statisticGrowth("gccusv", "gc current blocks served");
const std::string kCrServed = statisticGrowth("gccrsv", "gc cr blocks served");
const std::string kGcsReceived = statisticGrowth("pmrv", "gcs msgs received", true);
const std::string kGesReceived = statisticGrowth("npmrv", "ges msgs received", true);
const std::string kGcsSent = statisticGrowth("dpms", "gcs messages sent");
const std::string kGesSent = statisticGrowth("dnpms", "ges messages sent");
const std::string kFusionWrites = statisticGrowth("dbfr", "DBWR fusion writes");

// The pair's elapsed seconds, as ela.
const std::string kElapsed = sqlLines(R"(    select
    round(((ste.snap_time - stb.snap_time) * 1440 * 60)) AS ela
    from stats$snapshot stb,stats$snapshot ste
    where stb.DBID = :B1
    and   stb.INSTANCE_NUMBER = :B2
    and   stb.SNAP_ID = :B3
    and   ste.DBID = :B1
    and   ste.INSTANCE_NUMBER = :B2
    and   ste.SNAP_ID = :B4
)");

// The pair's transactions (user commits and rollbacks), as tran: the end
// snapshot's count less the begin snapshot's, each side written once for the
// begin snapshot (:B3).
const std::string kTransactionsSide = sqlLines(R"(        select
        st.DBID,
        st.INSTANCE_NUMBER,
        st.SNAP_ID,
        syc.VALUE + syr.VALUE AS TRAN
        from stats$snapshot st,stats$sysstat syc,stats$sysstat syr
        where st.DBID = syc.DBID
        and   st.DBID = syr.DBID
        and   st.INSTANCE_NUMBER = syc.INSTANCE_NUMBER
        and   st.INSTANCE_NUMBER = syr.INSTANCE_NUMBER
        and   st.SNAP_ID = syc.SNAP_ID
        and   st.SNAP_ID = syr.SNAP_ID
        and   syc.NAME = 'user commits'
        and   syr.NAME = 'user rollbacks'
        and   st.DBID = :B1
        and   st.INSTANCE_NUMBER = :B2
        and   st.SNAP_ID = :B3
)");
const std::string kTransactions = section::sqlJoin({sqlLines(R"(    select
    b.TRAN - a.TRAN AS tran
    from
    (
)"),
                                                    kTransactionsSide, "    ) a,     ( ",
                                                    section::sqlReplaced(kTransactionsSide, ":B3", ":B4"),
                                                    sqlLines(R"(    ) b
    where a.DBID = b.DBID
    and   a.INSTANCE_NUMBER = b.INSTANCE_NUMBER
)")});

// The block size at the end snapshot, as bs.
const std::string kBlockSize = sqlLines(R"(    select value AS bs
    from stats$parameter
    where dbid            = :B1
    and   instance_number = :B2
    and   snap_id         = :B4
    and   name  = 'db_block_size'
)");

const std::string kGcbrSecSql =
    racsql::crossedInputs("DECODE(ela,0,' ',ROUND((gccurv + gccrrv) / ela,2)) AS GCBR_SEC",
           {kCurrentReceived, kCrReceived, kElapsed});
const std::string kGcbrTranSql =
    racsql::crossedInputs("DECODE(tran,0,' ',ROUND((gccurv + gccrrv) / tran,2)) AS GCBR_TRAN",
           {kCurrentReceived, kCrReceived, kTransactions});
const std::string kGcbsSecSql =
    racsql::crossedInputs("DECODE(ela,0,' ',ROUND((gccusv + gccrsv) / ela,2)) AS GCBS_SEC",
           {kCurrentServed, kCrServed, kElapsed});
const std::string kGcbsTranSql =
    racsql::crossedInputs("DECODE(tran,0,' ',ROUND((gccusv + gccrsv) / tran,2)) AS GCBS_TRAN",
           {kCurrentServed, kCrServed, kTransactions});
const std::string kGgmrSecSql =
    racsql::crossedInputs("DECODE(ela,0,' ',ROUND((pmrv + npmrv) / ela,2)) AS GGMR_SEC",
           {kGcsReceived, kGesReceived, kElapsed});
const std::string kGgmrTranSql =
    racsql::crossedInputs("DECODE(tran,0,' ',ROUND((pmrv + npmrv) / tran,2)) AS GGMR_TRAN",
           {kGcsReceived, kGesReceived, kTransactions});
const std::string kGgmsSecSql =
    racsql::crossedInputs("DECODE(ela,0,' ',ROUND((dpms + dnpms) / ela,2)) AS GGMS_SEC",
           {kGcsSent, kGesSent, kElapsed});
const std::string kGgmsTranSql =
    racsql::crossedInputs("DECODE(tran,0,' ',ROUND((dpms + dnpms) / tran,2)) AS GGMS_TRAN",
           {kGcsSent, kGesSent, kTransactions});
const std::string kDfwSecSql =
    racsql::crossedInputs("DECODE(ela,0,' ',ROUND(dbfr / ela,2)) AS DFW_SEC",
           {kFusionWrites, kElapsed});
const std::string kDfwTranSql =
    racsql::crossedInputs("DECODE(tran,0,' ',ROUND(dbfr / tran,2)) AS DFW_TRAN",
           {kFusionWrites, kTransactions});
const std::string kEitkbSecSql =
    racsql::crossedInputs("DECODE(ela,0,' ',ROUND((((gccrrv + gccurv + gccrsv + gccusv) * bs) + ((dpms + dnpms + pmrv + npmrv) * 200)) / 1024 / ela,2)) AS EITKB_SEC",
           {kCrReceived, kCurrentReceived, kCrServed, kCurrentServed, kGcsSent, kGesSent,
                                     kGcsReceived, kGesReceived, kBlockSize, kElapsed});

constexpr std::string_view kGcbrSecSqlColumns[] = {"GCBR_SEC"};
constexpr std::string_view kGcbrTranSqlColumns[] = {"GCBR_TRAN"};
constexpr std::string_view kGcbsSecSqlColumns[] = {"GCBS_SEC"};
constexpr std::string_view kGcbsTranSqlColumns[] = {"GCBS_TRAN"};
constexpr std::string_view kGgmrSecSqlColumns[] = {"GGMR_SEC"};
constexpr std::string_view kGgmrTranSqlColumns[] = {"GGMR_TRAN"};
constexpr std::string_view kGgmsSecSqlColumns[] = {"GGMS_SEC"};
constexpr std::string_view kGgmsTranSqlColumns[] = {"GGMS_TRAN"};
constexpr std::string_view kDfwSecSqlColumns[] = {"DFW_SEC"};
constexpr std::string_view kDfwTranSqlColumns[] = {"DFW_TRAN"};
constexpr std::string_view kEitkbSecSqlColumns[] = {"EITKB_SEC"};

constexpr Statement kShapes[] = {
    {"getGCBR_SEC", {}, Fetch::Metric, kGcbrSecSqlColumns},
    {"getGCBR_TRAN", {}, Fetch::Metric, kGcbrTranSqlColumns},
    {"getGCBS_SEC", {}, Fetch::Metric, kGcbsSecSqlColumns},
    {"getGCBS_TRAN", {}, Fetch::Metric, kGcbsTranSqlColumns},
    {"getGGMR_SEC", {}, Fetch::Metric, kGgmrSecSqlColumns},
    {"getGGMR_TRAN", {}, Fetch::Metric, kGgmrTranSqlColumns},
    {"getGGMS_SEC", {}, Fetch::Metric, kGgmsSecSqlColumns},
    {"getGGMS_TRAN", {}, Fetch::Metric, kGgmsTranSqlColumns},
    {"getDFW_SEC", {}, Fetch::Metric, kDfwSecSqlColumns},
    {"getDFW_TRAN", {}, Fetch::Metric, kDfwTranSqlColumns},
    {"getEITKB_SEC", {}, Fetch::Metric, kEitkbSecSqlColumns},
};

const std::string kTexts[] = {kGcbrSecSql, kGcbrTranSql, kGcbsSecSql, kGcbsTranSql, kGgmrSecSql, kGgmrTranSql,
                              kGgmsSecSql, kGgmsTranSql, kDfwSecSql, kDfwTranSql, kEitkbSecSql};
const section::StatementTexts kStatements{kShapes, kTexts};

const section::ClassDescriptor kClass{"clsGlobalCacheLoadProfile", section::Kind::SingleRow, section::kPairBinds,
                                      clsGlobalCacheLoadProfile::kRecord, kStatements.all()};

constexpr std::string_view kAll[] = {
    "getGCBR_SEC",
    "getGCBR_TRAN",
    "getGCBS_SEC",
    "getGCBS_TRAN",
    "getGGMR_SEC",
    "getGGMR_TRAN",
    "getGGMS_SEC",
    "getGGMS_TRAN",
    "getDFW_SEC",
    "getDFW_TRAN",
    "getEITKB_SEC",
};

constexpr section::StatementNames S{kShapes};

} // namespace

clsGlobalCacheLoadProfile::clsGlobalCacheLoadProfile() : SectionData(kClass) {}

const section::ClassDescriptor& clsGlobalCacheLoadProfile::descriptor() { return kClass; }

bool clsGlobalCacheLoadProfile::getALL(int pair) { return fetchInOrder(kAll, pair); }
bool clsGlobalCacheLoadProfile::getGCBR_SEC(int pair) { return fetch(kStatements(S("getGCBR_SEC")), pair); }
bool clsGlobalCacheLoadProfile::getGCBR_TRAN(int pair) { return fetch(kStatements(S("getGCBR_TRAN")), pair); }
bool clsGlobalCacheLoadProfile::getGCBS_SEC(int pair) { return fetch(kStatements(S("getGCBS_SEC")), pair); }
bool clsGlobalCacheLoadProfile::getGCBS_TRAN(int pair) { return fetch(kStatements(S("getGCBS_TRAN")), pair); }
bool clsGlobalCacheLoadProfile::getGGMR_SEC(int pair) { return fetch(kStatements(S("getGGMR_SEC")), pair); }
bool clsGlobalCacheLoadProfile::getGGMR_TRAN(int pair) { return fetch(kStatements(S("getGGMR_TRAN")), pair); }
bool clsGlobalCacheLoadProfile::getGGMS_SEC(int pair) { return fetch(kStatements(S("getGGMS_SEC")), pair); }
bool clsGlobalCacheLoadProfile::getGGMS_TRAN(int pair) { return fetch(kStatements(S("getGGMS_TRAN")), pair); }
bool clsGlobalCacheLoadProfile::getDFW_SEC(int pair) { return fetch(kStatements(S("getDFW_SEC")), pair); }
bool clsGlobalCacheLoadProfile::getDFW_TRAN(int pair) { return fetch(kStatements(S("getDFW_TRAN")), pair); }
bool clsGlobalCacheLoadProfile::getEITKB_SEC(int pair) { return fetch(kStatements(S("getEITKB_SEC")), pair); }
