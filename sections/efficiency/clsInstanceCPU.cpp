#include "clsInstanceCPU.h"

#include <initializer_list>
#include <string>

#include "sections/common/SqlText.h"

namespace {

using section::Fetch;
using section::Statement;

using section::sqlJoin;

// Each side is one row of the snapshot's inputs, the first input restricted
// to the snapshot; the sides are combined without a condition. Time-model
// values are microseconds, OS times centiseconds. Host time that did not grow
// leaves the shares blank; the Resource Manager wait (centiseconds) is set
// against DB time (microseconds) in one unit and rounded once. The texts are
// assembled when the program starts.

// A statistic of the snapshot as the column `column`: from the time model
// when timeModel, else from the OS statistics.
struct Input {
    std::string_view column;
    std::string_view name;
    bool timeModel;
};

std::string inputSql(const Input& in)
{
    section::SqlBuilder t;
    if (in.timeModel)
        t << sqlJoin({"select stm.DBID, stm.INSTANCE_NUMBER, stm.SNAP_ID, stm.VALUE AS ", in.column})
          << "from stats$sys_time_model stm, stats$time_model_statname tms" << "where stm.STAT_ID = tms.STAT_ID"
          << sqlJoin({"and   tms.STAT_NAME = '", in.name, "'"});
    else
        t << sqlJoin({"select os.DBID, os.INSTANCE_NUMBER, os.SNAP_ID, os.VALUE AS ", in.column})
          << "from stats$osstat os, stats$osstatname na" << "where os.OSSTAT_ID = na.OSSTAT_ID"
          << sqlJoin({"and   na.STAT_NAME = '", in.name, "'"});
    return std::move(t).str();
}

// The pair's statement: `value` over the inputs of the begin snapshot (:B3,
// alias A) and of the end snapshot (:B4, alias B). The inputs are i1, i2, ...
// in order, each met with i1 on the snapshot's key.
std::string pairSql(std::string_view value, std::initializer_list<Input> inputs)
{
    std::string columns, from, where;
    std::size_t i = 0;
    for (const Input& in : inputs) {
        const std::string alias = "i" + std::to_string(++i);
        columns += sqlJoin({i > 1 ? ", " : "", alias, ".", in.column});
        from += sqlJoin({"( ", inputSql(in), ") ", alias, i < inputs.size() ? ", " : " "});
        if (i > 1)
            for (std::string_view key : {"DBID", "INSTANCE_NUMBER", "SNAP_ID"})
                where += sqlJoin({i > 2 || key != "DBID" ? "and   " : "where ", "i1.", key, " = ", alias, ".", key, " "});
    }
    const std::string side = sqlJoin({"select ", columns, " from ", from, where,
                                      "and   i1.DBID = :B1 and   i1.INSTANCE_NUMBER = :B2 and   i1.SNAP_ID = "});
    return sqlJoin({"select ", value, " from ( ", side, ":B3 ) A, ( ", side, ":B4 ) B "});
}

constexpr Input kDbCpu{"DB_CPU", "DB CPU", true};
constexpr Input kBgCpu{"BG_CPU", "background cpu time", true};
constexpr Input kBusy{"BUSY", "BUSY_TIME", false};
constexpr Input kIdle{"IDLE", "IDLE_TIME", false};

const std::string kTotalSql = pairSql(
    "DECODE(((B.BUSY-A.BUSY) + (B.IDLE - A.IDLE)),0,' ',ROUND(100 * (((B.DB_CPU - A.DB_CPU)+(B.BG_CPU - A.BG_CPU))/1000000) / (((B.BUSY-A.BUSY) + (B.IDLE - A.IDLE))/100),2)) AS PER_OF_TOTAL_CPU_FOR_INSTANCE",
    {kDbCpu, kBgCpu, kBusy, kIdle});
const std::string kBusySql = pairSql(
    "DECODE((B.BUSY-A.BUSY),0,' ',ROUND((100 * ((B.DB_CPU - A.DB_CPU)+(B.BG_CPU - A.BG_CPU))/1000000) / ((B.BUSY-A.BUSY)/100),2)) AS PER_OF_BUSY_CPU_FOR_INSTANCE",
    {kDbCpu, kBgCpu, kBusy});
const std::string kRsrcSql = pairSql(
    "DECODE((B.RSRC_WAIT - A.RSRC_WAIT), 0, ' ', DECODE((B.DB_TIME - A.DB_TIME), 0, ' ', ROUND(100 * ((B.RSRC_WAIT - A.RSRC_WAIT) * 10000) / (B.DB_TIME - A.DB_TIME),2))) AS PER_RESOURCE_MGR",
    {{"DB_TIME", "DB time", true}, {"RSRC_WAIT", "RSRC_MGR_CPU_WAIT_TIME", false}});

constexpr std::string_view kTotal[] = {"PER_OF_TOTAL_CPU_FOR_INSTANCE"};
constexpr std::string_view kBusyColumns[] = {"PER_OF_BUSY_CPU_FOR_INSTANCE"};
constexpr std::string_view kRsrc[] = {"PER_RESOURCE_MGR"};

constexpr Statement kShapes[] = {
    {"getPER_OF_TOTAL_CPU_FOR_INSTANCE", {}, Fetch::Metric, kTotal},
    {"getPER_OF_BUSY_CPU_FOR_INSTANCE", {}, Fetch::Metric, kBusyColumns},
    {"getPER_RESOURCE_MGR", {}, Fetch::Metric, kRsrc},
};
const std::string kTexts[] = {kTotalSql, kBusySql, kRsrcSql};
const section::StatementTexts kStatements{kShapes, kTexts};

const section::ClassDescriptor kClass{"clsInstanceCPU", section::Kind::SingleRow, section::kPairBinds,
                                      clsInstanceCPU::kRecord, kStatements.all()};

constexpr std::string_view kAll[] = {"getPER_OF_TOTAL_CPU_FOR_INSTANCE", "getPER_OF_BUSY_CPU_FOR_INSTANCE",
                                      "getPER_RESOURCE_MGR"};

constexpr section::StatementNames S{kShapes};

} // namespace

clsInstanceCPU::clsInstanceCPU() : SectionData(kClass) {}

const section::ClassDescriptor& clsInstanceCPU::descriptor() { return kClass; }

bool clsInstanceCPU::getALL(int pair) { return fetchInOrder(kAll, pair); }
bool clsInstanceCPU::getPER_OF_TOTAL_CPU_FOR_INSTANCE(int pair) { return fetch(kStatements(S("getPER_OF_TOTAL_CPU_FOR_INSTANCE")), pair); }
bool clsInstanceCPU::getPER_OF_BUSY_CPU_FOR_INSTANCE(int pair) { return fetch(kStatements(S("getPER_OF_BUSY_CPU_FOR_INSTANCE")), pair); }
bool clsInstanceCPU::getPER_RESOURCE_MGR(int pair) { return fetch(kStatements(S("getPER_RESOURCE_MGR")), pair); }
