#include "clsHostCPU.h"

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
// one may be missing from a snapshot.
struct OsInput {
    std::string_view alias;
    std::string_view name;
    bool outer = false;
    std::string_view value = "os.VALUE";
};

// One side: the snapshot row of :B3 with the value of each input, under its
// name where there are several.
std::string side(const std::vector<OsInput>& inputs)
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
    t << "and   st.DBID = :B1" << "and   st.INSTANCE_NUMBER = :B2" << "and   st.SNAP_ID = :B3";
    return std::move(t).str();
}

// A row's text: its select list over the side of its source at both
// snapshots.
std::string hostSql(const section::Metric& m)
{
    std::string_view begin = "A", end = "B";
    std::vector<OsInput> inputs;
    for (std::string_view line : section::linesOf(m.source)) {
        const std::size_t colon = line.find(": ");
        const std::vector<std::string_view> words = section::namesOf(line.substr(0, colon));
        if (words.size() == 3 && words[0] == "sides") {
            begin = words[1];
            end = words[2];
            continue;
        }
        OsInput in{words.at(0), words.at(1), words.size() > 2 && words[2] == "outer"};
        if (colon != std::string_view::npos)
            in.value = line.substr(colon + 2);
        inputs.push_back(in);
    }
    return section::beginEndSql(section::selectList(m), side(inputs), begin, end);
}

const section::MetricStatements kStatements{clsHostCPU::kMetrics, hostSql};

const section::ClassDescriptor kClass{"clsHostCPU", section::Kind::SingleRow, section::kPairBinds, clsHostCPU::kRecord,
                                      kStatements.all()};

} // namespace

clsHostCPU::clsHostCPU() : SectionData(kClass) {}

const section::ClassDescriptor& clsHostCPU::descriptor() { return kClass; }
