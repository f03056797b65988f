#include "clsHostCPU.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "sections/common/SqlText.h"

namespace {

using section::SqlBuilder;
using section::sqlJoin;

// Each side joins the snapshot row of :B3 (begin) or :B4 (end) to the value
// of each statistic it needs; the two sides meet on DBID and INSTANCE_NUMBER.
// A share over busy plus idle time that did not grow is a blank, not a
// division by zero. The texts are assembled when the program starts, each
// from its row's source.

// A statistic of stats$osstat, by name, as the subquery `alias`; an outer
// one may be missing from a snapshot. The sides of a statement led by one
// with `sides` are named by them (the CPUs' row reads a and b).
struct OsInput {
    std::string_view alias;
    std::string_view name;
    bool outer = false;
    std::string_view value = "os.VALUE";
    std::array<std::string_view, 2> sides = {"A", "B"};
};

constexpr OsInput kInputs[] = {
    {"nc", "NUM_CPUS", false, "os.VALUE", {"a", "b"}},
    {"ld", "LOAD", true, "ROUND(os.VALUE,2) AS VALUE"},
    {"it", "IDLE_TIME"},
    {"bt", "BUSY_TIME"},
    {"th", "USER_TIME", true},
    {"th", "SYS_TIME", true},
    {"th", "IOWAIT_TIME", true},
    {"th", "OS_CPU_WAIT_TIME", true},
};

// One side: the snapshot row of `snapshot` (its bind) with the value of each
// input, under its name where there are several.
std::string side(const std::vector<OsInput>& inputs, std::string_view snapshot)
{
    std::string columns;
    for (const OsInput& in : inputs) {
        columns += sqlJoin({columns.empty() ? "" : ", ", in.alias, ".VALUE"});
        if (inputs.size() > 1)
            columns += sqlJoin({" AS ", in.name});
    }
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
    t << "and   st.DBID = :B1" << "and   st.INSTANCE_NUMBER = :B2" << sqlJoin({"and   st.SNAP_ID = ", snapshot});
    return std::move(t).str();
}

// A row's text: its select list over the side of its inputs at both
// snapshots.
std::string hostSql(const section::Metric& m)
{
    std::vector<OsInput> inputs;
    for (std::string_view name : section::namesOf(m.source.as<section::Inputs>().names)) {
        const auto in =
            std::find_if(std::begin(kInputs), std::end(kInputs), [&](const OsInput& k) { return k.name == name; });
        if (in == std::end(kInputs))
            throw std::logic_error("no input " + std::string(name));
        inputs.push_back(*in);
    }
    const std::array<std::string_view, 2> sides = inputs.at(0).sides;
    return section::beginEndSql(
        section::selectList(m), [&inputs](std::string_view snapshot) { return side(inputs, snapshot); }, sides[0],
        sides[1]);
}

const section::MetricStatements kStatements{clsHostCPU::kMetrics, hostSql};

const section::ClassDescriptor kClass{"clsHostCPU", section::Kind::SingleRow, section::kPairBinds, clsHostCPU::kRecord,
                                      kStatements.all()};

} // namespace

clsHostCPU::clsHostCPU() : SectionData(kClass) {}

const section::ClassDescriptor& clsHostCPU::descriptor() { return kClass; }
