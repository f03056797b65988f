#include "clsInstanceCPU.h"

#include <stdexcept>
#include <string>

#include "sections/common/SqlText.h"

namespace {

using section::sqlJoin;

// Each side is one row of the snapshot's inputs, the first input restricted
// to the snapshot; the sides are combined without a condition. Time-model
// values are microseconds, OS times centiseconds. Host time that did not grow
// leaves the shares blank; the Resource Manager wait (centiseconds) is set
// against DB time (microseconds) in one unit and rounded once.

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

constexpr Input kInputs[] = {
    {"DB_CPU", "DB CPU", true},
    {"BG_CPU", "background cpu time", true},
    {"BUSY", "BUSY_TIME", false},
    {"IDLE", "IDLE_TIME", false},
    {"DB_TIME", "DB time", true},
    {"RSRC_WAIT", "RSRC_MGR_CPU_WAIT_TIME", false},
};

// The row's statement: its select list over the inputs its source names, of
// the begin snapshot (:B3, alias A) and of the end snapshot (:B4, alias B).
// The inputs are i1, i2, ... in order, each met with i1 on the snapshot's key.
std::string pairSql(const section::Metric& m)
{
    std::string columns, from, where;
    std::size_t i = 0;
    const std::vector<std::string_view> names = section::namesOf(m.source.as<section::Inputs>().names);
    for (std::string_view name : names) {
        const Input* in = nullptr;
        for (const Input& k : kInputs)
            if (k.column == name)
                in = &k;
        if (!in)
            throw std::logic_error("no input " + std::string(name));
        const std::string alias = std::string(1, 'i').append(std::to_string(++i));
        columns += sqlJoin({i > 1 ? ", " : "", alias, ".", in->column});
        from += sqlJoin({"( ", inputSql(*in), ") ", alias, i == names.size() ? " " : ", "});
        if (i > 1)
            for (std::string_view key : {"DBID", "INSTANCE_NUMBER", "SNAP_ID"})
                where += sqlJoin({i > 2 || key != "DBID" ? "and   " : "where ", "i1.", key, " = ", alias, ".", key, " "});
    }
    const std::string side = sqlJoin({"select ", columns, " from ", from, where,
                                      "and   i1.DBID = :B1 and   i1.INSTANCE_NUMBER = :B2 and   i1.SNAP_ID = "});
    return sqlJoin({"select ", section::selectList(m), "from ( ", side, ":B3 ) A, ( ", side, ":B4 ) B "});
}

const section::MetricStatements kStatements{clsInstanceCPU::kMetrics, pairSql};

const section::ClassDescriptor kClass{"clsInstanceCPU", section::Kind::SingleRow, section::kPairBinds,
                                      clsInstanceCPU::kRecord, kStatements.all()};

} // namespace

clsInstanceCPU::clsInstanceCPU() : SectionData(kClass) {}

const section::ClassDescriptor& clsInstanceCPU::descriptor() { return kClass; }
