#include "clsHostCPU.h"

#include <string>

#include "sections/common/SqlText.h"

namespace {

using section::Fetch;
using section::Statement;

using section::SqlBuilder;
using section::sqlJoin;

// Each side joins the snapshot row of :B3 (begin) or :B4 (end) to the value
// of each statistic it needs; the two sides meet on DBID and INSTANCE_NUMBER.
// A share over busy plus idle time that did not grow is a blank, not a
// division by zero. The texts are assembled when the program starts.

// A statistic of stats$osstat, by name, as the subquery `alias`; an outer
// one may be missing from a snapshot.
struct OsInput {
    std::string_view alias;
    std::string_view name;
    bool outer = false;
    std::string_view value = "os.VALUE";
};

// One side: the snapshot row of :B3 with `columns` of its inputs.
std::string side(std::string_view columns, std::initializer_list<OsInput> inputs)
{
    SqlBuilder t;
    t << sqlJoin({"select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, ", columns}) << "from stats$snapshot st,";
    std::size_t i = 0;
    for (const OsInput& in : inputs)
        t << "(" << sqlJoin({"select os.DBID, os.INSTANCE_NUMBER, os.SNAP_ID, ", in.value})
          << "from stats$osstat os, stats$osstatname na"
          << "where os.OSSTAT_ID = na.OSSTAT_ID" << sqlJoin({"and   na.STAT_NAME = '", in.name, "'"})
          << sqlJoin({") ", in.alias, ++i < inputs.size() ? "," : ""});
    std::string_view lead = "where ";
    for (const OsInput& in : inputs)
        for (std::string_view key : {"DBID", "INSTANCE_NUMBER", "SNAP_ID"}) {
            t << sqlJoin({lead, "st.", key, " = ", in.alias, ".", key, in.outer ? "(+)" : ""});
            lead = "and   ";
        }
    t << "and   st.DBID = :B1" << "and   st.INSTANCE_NUMBER = :B2" << "and   st.SNAP_ID = :B3";
    return std::move(t).str();
}

// The share of `time` in busy plus idle time over the pair, as `alias`; a
// time the host does not report (null at the end snapshot) is a blank where
// blankWhenMissing.
std::string share(std::string_view time, std::string_view alias, bool blankWhenMissing = false)
{
    constexpr std::string_view total = "( (B.BUSY_TIME - A.BUSY_TIME) + (B.IDLE_TIME - A.IDLE_TIME) )";
    const std::string ratio = sqlJoin({"DECODE(", total, ",0,' ',ROUND(100 * ( (B.", time, " - A.", time, ") / ",
                                       total, " ),2))"});
    const std::string value = blankWhenMissing ? sqlJoin({"DECODE(B.", time, ",null,' ',", ratio, ")"}) : ratio;
    const std::string columns = sqlJoin({"it.VALUE AS IDLE_TIME, bt.VALUE AS BUSY_TIME, th.VALUE AS ", time});
    const bool ownInput = time != "IDLE_TIME";
    return section::beginEndSql(
        sqlJoin({value, " AS ", alias, " "}),
        ownInput ? side(columns, {{"it", "IDLE_TIME"}, {"bt", "BUSY_TIME"}, {"th", time, true}})
                 : side("it.VALUE AS IDLE_TIME, bt.VALUE AS BUSY_TIME", {{"it", "IDLE_TIME"}, {"bt", "BUSY_TIME"}}));
}

const std::string kCpusSql = section::beginEndSql(section::sqlLines(R"(a.VALUE AS CPUS_START,
b.VALUE AS CPUS_END
)"),
                                                  side("nc.VALUE", {{"nc", "NUM_CPUS"}}), "a", "b");
const std::string kLoadSql = section::beginEndSql(section::sqlLines(R"(DECODE(A.VALUE,null,' ',ROUND(A.VALUE,2)) AS LOAD_START,
DECODE(B.VALUE,null,' ',ROUND(B.VALUE,2)) AS LOAD_END
)"),
                                                  side("ld.VALUE", {{"ld", "LOAD", true, "ROUND(os.VALUE,2) AS VALUE"}}));
const std::string kUserSql = share("USER_TIME", "USER_VALUE");
const std::string kSystemSql = share("SYS_TIME", "SYSTEM_VALUE");
const std::string kIdleSql = share("IDLE_TIME", "IDLE_VALUE");
const std::string kWioSql = share("IOWAIT_TIME", "WIO_VALUE", true);
const std::string kWcpuSql = share("OS_CPU_WAIT_TIME", "WCPU_VALUE", true);

constexpr std::string_view kCpus[] = {"CPUS_START", "CPUS_END"};
constexpr std::string_view kLoad[] = {"LOAD_START", "LOAD_END"};
constexpr std::string_view kUser[] = {"USER_VALUE"};
constexpr std::string_view kSystem[] = {"SYSTEM_VALUE"};
constexpr std::string_view kIdle[] = {"IDLE_VALUE"};
constexpr std::string_view kWio[] = {"WIO_VALUE"};
constexpr std::string_view kWcpu[] = {"WCPU_VALUE"};

constexpr Statement kShapes[] = {
    {"getCPUS", {}, Fetch::Metric, kCpus},
    {"getLOAD", {}, Fetch::Metric, kLoad},
    {"getUSER", {}, Fetch::Metric, kUser},
    {"getSYSTEM", {}, Fetch::Metric, kSystem},
    {"getIDLE", {}, Fetch::Metric, kIdle},
    {"getWIO", {}, Fetch::Metric, kWio},
    {"getWCPU", {}, Fetch::Metric, kWcpu},
};
const std::string kTexts[] = {kCpusSql, kLoadSql, kUserSql, kSystemSql, kIdleSql, kWioSql, kWcpuSql};
const section::StatementTexts kStatements{kShapes, kTexts};

const section::ClassDescriptor kClass{"clsHostCPU", section::Kind::SingleRow, section::kPairBinds,
                                      clsHostCPU::kRecord, kStatements.all()};

constexpr std::string_view kAll[] = {"getCPUS", "getLOAD", "getUSER", "getSYSTEM", "getIDLE", "getWIO", "getWCPU"};

constexpr section::StatementNames S{kShapes};

} // namespace

clsHostCPU::clsHostCPU() : SectionData(kClass) {}

const section::ClassDescriptor& clsHostCPU::descriptor() { return kClass; }

bool clsHostCPU::getALL(int pair) { return fetchInOrder(kAll, pair); }
bool clsHostCPU::getCPUS(int pair) { return fetch(kStatements(S("getCPUS")), pair); }
bool clsHostCPU::getLOAD(int pair) { return fetch(kStatements(S("getLOAD")), pair); }
bool clsHostCPU::getUSER(int pair) { return fetch(kStatements(S("getUSER")), pair); }
bool clsHostCPU::getSYSTEM(int pair) { return fetch(kStatements(S("getSYSTEM")), pair); }
bool clsHostCPU::getIDLE(int pair) { return fetch(kStatements(S("getIDLE")), pair); }
bool clsHostCPU::getWIO(int pair) { return fetch(kStatements(S("getWIO")), pair); }
bool clsHostCPU::getWCPU(int pair) { return fetch(kStatements(S("getWCPU")), pair); }
