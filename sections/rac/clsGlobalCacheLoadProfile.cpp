#include "clsGlobalCacheLoadProfile.h"

#include <string>

#include "RacSql.h"
#include "sections/common/SqlText.h"

namespace {

using section::sqlLines;

// Each figure divides the growth of its statistics over the pair by the
// elapsed seconds or the transactions of the pair (a blank where that is 0).
// Every input is a subquery of one row, the inputs crossed in the from list;
// an input holds the lines inside its parentheses.

// The pair's transactions (user commits and rollbacks): the end snapshot's
// count less the begin snapshot's, the side cut where the snapshot's bind
// stands.
constexpr std::string_view kTransactionsBefore = R"(        select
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
        and   st.SNAP_ID = )";

using racsql::statisticGrowth;

const racsql::Input kInputs[] = {
    {"gccurv", statisticGrowth("gccurv", "gc current blocks received")},
    {"gccrrv", statisticGrowth("gccrrv", "gc cr blocks received")},
    {"gccusv", statisticGrowth("gccusv", "gc current blocks served")},
    {"gccrsv", statisticGrowth("gccrsv", "gc cr blocks served")},
    {"pmrv", statisticGrowth("pmrv", "gcs msgs received", true)},
    {"npmrv", statisticGrowth("npmrv", "ges msgs received", true)},
    {"dpms", statisticGrowth("dpms", "gcs messages sent")},
    {"dnpms", statisticGrowth("dnpms", "ges messages sent")},
    {"dbfr", statisticGrowth("dbfr", "DBWR fusion writes")},
    {"ela", sqlLines(R"(    select
    round(((ste.snap_time - stb.snap_time) * 1440 * 60)) AS ela
    from stats$snapshot stb,stats$snapshot ste
    where stb.DBID = :B1
    and   stb.INSTANCE_NUMBER = :B2
    and   stb.SNAP_ID = :B3
    and   ste.DBID = :B1
    and   ste.INSTANCE_NUMBER = :B2
    and   ste.SNAP_ID = :B4
)")},
    {"tran", section::sqlJoin({sqlLines(R"(    select
    b.TRAN - a.TRAN AS tran
    from
    (
)"),
                               section::sqlLinesAt(kTransactionsBefore, section::kBeginSnapshot, "\n"),
                               "    ) a,     ( ", section::sqlLinesAt(kTransactionsBefore, section::kEndSnapshot, "\n"),
                               sqlLines(R"(    ) b
    where a.DBID = b.DBID
    and   a.INSTANCE_NUMBER = b.INSTANCE_NUMBER
)")})},
    // The block size at the end snapshot.
    {"bs", sqlLines(R"(    select value AS bs
    from stats$parameter
    where dbid            = :B1
    and   instance_number = :B2
    and   snap_id         = :B4
    and   name  = 'db_block_size'
)")},
};

const section::MetricStatements kStatements{clsGlobalCacheLoadProfile::kMetrics, [](const section::Metric& m) {
                                                return section::selectFrom(m, racsql::fromInputs(kInputs, m.source.as<section::Inputs>()));
                                            }};

const section::ClassDescriptor kClass{"clsGlobalCacheLoadProfile", section::Kind::SingleRow, section::kPairBinds,
                                      clsGlobalCacheLoadProfile::kRecord, kStatements.all()};

} // namespace

clsGlobalCacheLoadProfile::clsGlobalCacheLoadProfile() : SectionData(kClass) {}

const section::ClassDescriptor& clsGlobalCacheLoadProfile::descriptor() { return kClass; }
