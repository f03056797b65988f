#include "clsInstanceEfficiency.h"

#include <string>
#include <vector>

#include "sections/common/SqlText.h"

namespace {

using section::SqlBuilder;
using section::sqlJoin;
using section::sqlLines;

// The interval ratios: the begin side A (:B3) and the end side B (:B4) each
// join the snapshot row to its inputs, every input restricted to the
// snapshot; a denominator that did not move gives ' '. The begin and end
// percentages guard their divisors the same way. The shared pool size is the
// larger of the two parameters taken as numbers, not as texts. The texts are
// assembled when the program starts, each from its row's source.

// A table a row reads: "stats$sysstat" or "stats$sgastat sga", the value it
// gives ("VALUE AS REDO_ENTRIES", "SUM(GETS) AS GETS") and the conditions on
// its rows, each written without an alias.
struct Piece {
    std::string_view table;
    std::string_view value;
    std::vector<std::string_view> conditions;
    bool aggregated() const { return value.starts_with("SUM(") || value.starts_with("MAX("); }
};

// A row's source, in the row's form.
struct Source {
    std::vector<Piece> tables;
    std::string_view select;   // the form's select list, if it has its own
    std::string_view combined; // the value of two sides a and b
    std::vector<std::string_view> sums; // "o: optimal_executions AS OPT_EXEC"
};

std::string_view cut(std::string_view& rest, std::string_view at)
{
    const std::size_t found = rest.find(at);
    const std::string_view head = rest.substr(0, found);
    rest = found == std::string_view::npos ? std::string_view() : rest.substr(found + at.size());
    return head;
}

Source sourceOf(const section::Metric& m)
{
    Source out;
    for (std::string_view line : section::linesOf(m.source)) {
        if (line.front() >= '0' && line.front() <= '9') {
            if (cut(line, " ") != m.form)
                continue;
        }
        if (line.starts_with("histogram ")) {
            out.sums.push_back(line.substr(10));
        } else if (line.starts_with("select ")) {
            out.select = line.substr(7);
        } else if (line.starts_with("stats$")) {
            Piece p{cut(line, ": "), {}, {}};
            p.value = cut(line, " where ");
            while (!line.empty())
                p.conditions.push_back(cut(line, "; "));
            out.tables.push_back(std::move(p));
        } else {
            out.combined = line;
        }
    }
    return out;
}

// The snapshot row st met with `alias` on its three keys, `lead` opening
// the first condition ("where ", then "and   ").
void joinKeys(SqlBuilder& t, std::string_view& lead, std::string_view alias)
{
    for (std::string_view key : {"DBID", "INSTANCE_NUMBER", "SNAP_ID"}) {
        t << sqlJoin({lead, "st.", key, " = ", alias, ".", key});
        lead = "and   ";
    }
}

// The snapshot row st restricted to :B3 of the pair's instance.
constexpr std::string_view kAtSnapshot = "and   st.DBID = :B1 and   st.INSTANCE_NUMBER = :B2 and   st.SNAP_ID = :B3";

// The snapshot row of :B3 with its inputs as i1, i2, ..., carrying each
// input's value under its alias.
std::string inputsSide(const std::vector<Piece>& inputs)
{
    std::string columns;
    int k = 0;
    for (const Piece& in : inputs)
        columns += sqlJoin({k ? ", i" : "i", std::to_string(++k), ".", in.value.substr(in.value.rfind(' ') + 1)});
    SqlBuilder t;
    t << sqlJoin({"select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, ", columns}) << "from" << "stats$snapshot st,";
    k = 0;
    for (const Piece& in : inputs) {
        t << "(" << sqlJoin({"select DBID, INSTANCE_NUMBER, SNAP_ID, ", in.value}) << sqlJoin({"from ", in.table});
        if (!in.conditions.empty())
            t << sqlJoin({"where ", in.conditions.front()}) << "and   DBID = :B1";
        else
            t << "where DBID = :B1";
        t << "and   INSTANCE_NUMBER = :B2" << "and   SNAP_ID = :B3";
        if (in.aggregated())
            t << "group by DBID, INSTANCE_NUMBER, SNAP_ID";
        ++k;
        t << sqlJoin({") i", std::to_string(k), k < static_cast<int>(inputs.size()) ? "," : ""});
    }
    std::string_view lead = "where ";
    for (int i = 1; i <= k; ++i)
        joinKeys(t, lead, std::string(1, 'i').append(std::to_string(i)));
    t << kAtSnapshot;
    return std::move(t).str();
}

// The snapshot row of :B3 joined to the piece's table on its keys: the keys,
// then its value, its rows restricted by its conditions; grouped by snapshot
// when the value is an aggregate.
std::string joinedSide(const Piece& p)
{
    const std::string_view alias = p.table.substr(p.table.rfind(' ') + 1);
    SqlBuilder t;
    t << sqlJoin({"select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, ", p.value})
      << sqlJoin({"from stats$snapshot st, ", p.table});
    std::string_view lead = "where ";
    joinKeys(t, lead, alias);
    for (std::string_view c : p.conditions)
        t << sqlJoin({"and   ", alias, ".", c});
    t << kAtSnapshot;
    if (p.aggregated())
        t << "group by st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID";
    return std::move(t).str();
}

// Two sides of :B3 as a and b, met on the snapshot, giving `value`.
std::string combinedSide(std::string_view value, const Piece& a, const Piece& b)
{
    return sqlJoin({"select a.DBID, a.INSTANCE_NUMBER, a.SNAP_ID, ", value, " ", sqlLines(R"(from
(
)"), joinedSide(a), ") a, ( ", joinedSide(b), sqlLines(R"() b
where a.DBID = b.DBID
and   a.INSTANCE_NUMBER = b.INSTANCE_NUMBER
and   a.SNAP_ID = b.SNAP_ID
)")});
}

// The interval's sum of one column of the work-area histogram, end minus
// begin, over the buckets of the end snapshot: "o: optimal_executions AS
// OPT_EXEC" as the one-row input o.
std::string workareaSum(std::string_view sum)
{
    const std::string_view alias = cut(sum, ": ");
    const std::string_view column = cut(sum, " AS ");
    return sqlJoin({"( select sum(e.", column, " - nvl(b.", column, ",0)) AS ", sum, " ", sqlLines(R"(from stats$sql_workarea_histogram b, stats$sql_workarea_histogram e
where e.SNAP_ID = :B4
and   e.DBID = :B1
and   e.INSTANCE_NUMBER = :B2
and   b.SNAP_ID(+) = :B3
and   b.DBID(+) = :B1
and   b.INSTANCE_NUMBER(+) = :B2
and   b.LOW_OPTIMAL_SIZE(+) = e.LOW_OPTIMAL_SIZE
and   b.HIGH_OPTIMAL_SIZE(+) = e.HIGH_OPTIMAL_SIZE
)"), ") ", alias});
}

// A row's text, in the form m.form names ("9": the Oracle 9 form): a
// ratio's select list over its inputs, a percentage's over its side, both
// at the begin and the end snapshot; or its cells over its histogram sums.
std::string text(const section::Metric& m)
{
    const Source s = sourceOf(m);
    if (!s.sums.empty()) {
        std::string from = "from ";
        std::string_view comma;
        for (std::string_view sum : s.sums) {
            from += sqlJoin({comma, workareaSum(sum)});
            comma = ", ";
        }
        return section::selectFrom(m, sqlJoin({from, " "}));
    }
    if (m.cells[0].field.empty()) {
        const std::string list = s.select.empty() ? section::selectList(m) : sqlJoin({s.select, " "});
        return section::beginEndSql(list, inputsSide(s.tables));
    }
    if (s.tables.size() == 2)
        return section::beginEndSql(section::selectList(m), combinedSide(s.combined, s.tables[0], s.tables[1]));
    return section::beginEndSql(section::selectList(m), joinedSide(s.tables.at(0)));
}

const section::MetricStatements kStatements{clsInstanceEfficiency::kMetrics, text};

const section::ClassDescriptor kClass{"clsInstanceEfficiency", section::Kind::SingleRow, section::kPairBinds,
                                      clsInstanceEfficiency::kRecord, kStatements.all()};

} // namespace

clsInstanceEfficiency::clsInstanceEfficiency() : SectionData(kClass) {}

const section::ClassDescriptor& clsInstanceEfficiency::descriptor() { return kClass; }
