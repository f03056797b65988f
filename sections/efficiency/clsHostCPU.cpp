#include "clsHostCPU.h"

#include <string>

#include "sections/common/SqlText.h"

namespace {

using section::SqlBuilder;
using section::sqlJoin;

// Each side joins the snapshot row of :B3 (begin) or :B4 (end) to the value
// of each statistic it needs; the two sides meet on DBID and INSTANCE_NUMBER.
// A share over busy plus idle time that did not grow is a blank, not a
// division by zero.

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

// A row's text: its select list over its side at both snapshots.
std::string hostSql(const section::Metric& m)
{
    const std::string_view stat = m.source;
    if (stat == "NUM_CPUS")
        return section::beginEndSql(section::selectList(m), side("nc.VALUE", {{"nc", "NUM_CPUS"}}), "a", "b");
    if (stat == "LOAD")
        return section::beginEndSql(section::selectList(m),
                                    side("ld.VALUE", {{"ld", "LOAD", true, "ROUND(os.VALUE,2) AS VALUE"}}));
    // A share of busy plus idle time: the time it divides, unless that is
    // the idle time itself.
    if (stat == "IDLE_TIME")
        return section::beginEndSql(section::selectList(m), side("it.VALUE AS IDLE_TIME, bt.VALUE AS BUSY_TIME",
                                                                 {{"it", "IDLE_TIME"}, {"bt", "BUSY_TIME"}}));
    const std::string columns = sqlJoin({"it.VALUE AS IDLE_TIME, bt.VALUE AS BUSY_TIME, th.VALUE AS ", stat});
    return section::beginEndSql(section::selectList(m),
                                side(columns, {{"it", "IDLE_TIME"}, {"bt", "BUSY_TIME"}, {"th", stat, true}}));
}

const section::MetricStatements kStatements{clsHostCPU::kMetrics, hostSql};

const section::ClassDescriptor kClass{"clsHostCPU", section::Kind::SingleRow, section::kPairBinds, clsHostCPU::kRecord,
                                      kStatements.all()};

} // namespace

clsHostCPU::clsHostCPU() : SectionData(kClass) {}

const section::ClassDescriptor& clsHostCPU::descriptor() { return kClass; }
