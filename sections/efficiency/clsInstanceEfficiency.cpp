#include "clsInstanceEfficiency.h"

#include <array>
#include <stdexcept>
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

// What a piece is to its row's statement.
enum class Read {
    Input,    // an input of a ratio: its rows of the snapshot, summed rows grouped by snapshot
    Side,     // the side a percentage reads: its table met with the snapshot
    Combined, // the value of two sides a and b, met on the snapshot
    Select,   // the form's select list in place of the row's cells
    Sum,      // the pair's sum of a column of the work-area histogram, a one-row input of its own
};

// A piece a row reads, named by the value it gives: the table ("stats$sysstat",
// or "stats$sgastat sga" for a side, with its alias), the value ("VALUE AS
// REDO_ENTRIES", "SUM(GETS) AS GETS"; the select list of a Combined or
// Select piece; the column of a Sum) and the conditions on its rows, each
// written without an alias. A piece of one form is read in that form alone.
struct Piece {
    std::string_view name;
    Read read;
    std::string_view form = {};
    std::string_view table = {};
    std::string_view value = {};
    std::array<std::string_view, 2> conditions = {};
    std::string_view alias = {}; // of a Sum's one-row input
    bool aggregated() const { return value.starts_with("SUM(") || value.starts_with("MAX("); }
};

constexpr std::string_view kCacheGets = "NAME in ('consistent gets from cache','db block gets from cache')";
constexpr std::string_view kSharedPool = "pool in ('shared pool', 'all pools')";

constexpr Piece kPieces[] = {
    {"BUFFER_WAITS", Read::Input, {}, "stats$waitstat", "SUM(WAIT_COUNT) AS BUFFER_WAITS"},
    {"BUFFER_GETS", Read::Input, "10", "stats$sysstat", "SUM(VALUE) AS BUFFER_GETS", {kCacheGets}},
    {"BUFFER_GETS", Read::Input, "9", "stats$sysstat", "SUM(VALUE) AS BUFFER_GETS", {"NAME in ('session logical reads')"}},
    {"REDO_LOG_SPAC_REQUESTS", Read::Input, {}, "stats$sysstat", "VALUE AS REDO_LOG_SPAC_REQUESTS", {"NAME = 'redo log space requests'"}},
    {"REDO_ENTRIES", Read::Input, {}, "stats$sysstat", "VALUE AS REDO_ENTRIES", {"NAME = 'redo entries'"}},
    {"PHYSICAL_READS_CACHE", Read::Input, "10", "stats$sysstat", "VALUE AS PHYSICAL_READS_CACHE", {"NAME = 'physical reads cache'"}},
    {"PHYSICAL_READS", Read::Input, "9", "stats$sysstat", "VALUE AS PHYSICAL_READS", {"NAME = 'physical reads'"}},
    {"PHYSICAL_READS_DIRECT", Read::Input, "9", "stats$sysstat", "VALUE AS PHYSICAL_READS_DIRECT", {"NAME = 'physical reads direct'"}},
    {"PHYSICAL_READS_DIRECT_LOB", Read::Input, "9", "stats$sysstat", "VALUE AS PHYSICAL_READS_DIRECT_LOB", {"NAME = 'physical reads direct (lob)'"}},
    // The Oracle 9 form counts the reads through the cache from its physical
    // reads less the direct ones.
    {"BUFFER_HIT", Read::Select, "9", {}, "DECODE((B.BUFFER_GETS - A.BUFFER_GETS),0,' ', ROUND(100 * ( 1 - ( (B.PHYSICAL_READS - A.PHYSICAL_READS) - (B.PHYSICAL_READS_DIRECT - A.PHYSICAL_READS_DIRECT) - (B.PHYSICAL_READS_DIRECT_LOB - A.PHYSICAL_READS_DIRECT_LOB)) / (B.BUFFER_GETS - A.BUFFER_GETS) ),2)) AS BUFFER_HIT"},
    {"SORTS_MEMORY", Read::Input, {}, "stats$sysstat", "VALUE AS SORTS_MEMORY", {"NAME = 'sorts (memory)'"}},
    {"SORTS_DISK", Read::Input, {}, "stats$sysstat", "VALUE AS SORTS_DISK", {"NAME = 'sorts (disk)'"}},
    {"OPT_EXEC", Read::Sum, {}, {}, "optimal_executions", {}, "o"},
    {"TOTAL_EXEC", Read::Sum, {}, {}, "total_executions", {}, "t"},
    {"PINS", Read::Input, {}, "stats$librarycache", "SUM(PINS) AS PINS"},
    {"PINHITS", Read::Input, {}, "stats$librarycache", "SUM(PINHITS) AS PINHITS"},
    {"PARSE_COUNT_HARD", Read::Input, {}, "stats$sysstat", "VALUE AS PARSE_COUNT_HARD", {"NAME = 'parse count (hard)'"}},
    {"PARSE_COUNT_TOTAL", Read::Input, {}, "stats$sysstat", "VALUE AS PARSE_COUNT_TOTAL", {"NAME = 'parse count (total)'"}},
    {"EXECUTE_COUNT", Read::Input, {}, "stats$sysstat", "VALUE AS EXECUTE_COUNT", {"NAME = 'execute count'"}},
    {"GETS", Read::Input, {}, "stats$latch", "SUM(GETS) AS GETS"},
    {"MISSES", Read::Input, {}, "stats$latch", "SUM(MISSES) AS MISSES"},
    {"PARSE_TIME_CPU", Read::Input, {}, "stats$sysstat", "VALUE AS PARSE_TIME_CPU", {"NAME = 'parse time cpu'"}},
    {"PARSE_TIME_ELAPSED", Read::Input, {}, "stats$sysstat", "VALUE AS PARSE_TIME_ELAPSED", {"NAME = 'parse time elapsed'"}},
    {"CPU_USED_BY_THIS_SESSION", Read::Input, {}, "stats$sysstat", "VALUE AS CPU_USED_BY_THIS_SESSION", {"NAME = 'CPU used by this session'"}},
    {"FREE_MEM_SIZE", Read::Side, {}, "stats$sgastat sga", "sga.NAME, sga.BYTES AS FREE_MEM_SIZE", {"NAME = 'free memory'", kSharedPool}},
    {"SHARED_POOL_SIZE", Read::Side, "10", "stats$parameter pa", "MAX(to_number(pa.value)) AS SHARED_POOL_SIZE", {"NAME in ('__' || 'shared_pool_size','shared_pool_size')"}},
    {"SHARED_POOL_SIZE", Read::Side, "9", "stats$sgastat sga", "SUM(sga.bytes) AS SHARED_POOL_SIZE", {kSharedPool}},
    {"MEMORY_USAGE", Read::Combined, {}, {}, "DECODE(b.SHARED_POOL_SIZE,0,' ',ROUND(100 * ( 1 - a.FREE_MEM_SIZE / b.SHARED_POOL_SIZE),2)) AS MEMORY_USAGE"},
    {"SQL_WITH_EXECUTIONS", Read::Side, {}, "stats$sql_statistics sta", "DECODE(sta.TOTAL_SQL,0,' ',ROUND(100 * ( 1 - sta.SINGLE_USE_SQL / sta.TOTAL_SQL),2)) AS SQL_WITH_EXECUTIONS"},
    {"MEMORY_FOR_SQL_WEXEC", Read::Side, {}, "stats$sql_statistics sta", "DECODE(sta.TOTAL_SQL_MEM,0,' ',ROUND(100 * ( 1 - sta.SINGLE_USE_SQL_MEM / sta.TOTAL_SQL_MEM ),2)) AS  MEMORY_FOR_SQL_WEXEC"},
};

// A row's pieces in its form, by kind, in the order its source names them.
struct Pieces {
    std::vector<const Piece*> inputs, sides, sums;
    const Piece* select = nullptr;
    const Piece* combined = nullptr;
};

Pieces piecesOf(const section::Metric& m)
{
    Pieces out;
    for (std::string_view name : section::namesOf(m.source.as<section::Inputs>().names)) {
        const Piece* chosen = nullptr;
        bool known = false;
        for (const Piece& p : kPieces) {
            if (p.name != name)
                continue;
            known = true;
            if (p.form == m.form || (p.form.empty() && !chosen))
                chosen = &p;
        }
        if (!known)
            throw std::logic_error("no piece " + std::string(name));
        if (!chosen)
            continue; // a piece of another form
        switch (chosen->read) {
        case Read::Input: out.inputs.push_back(chosen); break;
        case Read::Side: out.sides.push_back(chosen); break;
        case Read::Sum: out.sums.push_back(chosen); break;
        case Read::Select: out.select = chosen; break;
        case Read::Combined: out.combined = chosen; break;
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

// The snapshot row st restricted to `snapshot` (its bind) of the pair's
// instance.
std::string atSnapshot(std::string_view snapshot)
{
    return sqlJoin({"and   st.DBID = :B1 and   st.INSTANCE_NUMBER = :B2 and   st.SNAP_ID = ", snapshot});
}

// The snapshot row of `snapshot` with its inputs as i1, i2, ..., carrying
// each input's value under its alias.
std::string inputsSide(const std::vector<const Piece*>& inputs, std::string_view snapshot)
{
    std::string columns;
    int k = 0;
    for (const Piece* in : inputs)
        columns += sqlJoin({k ? ", i" : "i", std::to_string(++k), ".", in->value.substr(in->value.rfind(' ') + 1)});
    SqlBuilder t;
    t << sqlJoin({"select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, ", columns}) << "from" << "stats$snapshot st,";
    k = 0;
    for (const Piece* in : inputs) {
        t << "(" << sqlJoin({"select DBID, INSTANCE_NUMBER, SNAP_ID, ", in->value}) << sqlJoin({"from ", in->table});
        if (!in->conditions[0].empty())
            t << sqlJoin({"where ", in->conditions[0]}) << "and   DBID = :B1";
        else
            t << "where DBID = :B1";
        t << "and   INSTANCE_NUMBER = :B2" << sqlJoin({"and   SNAP_ID = ", snapshot});
        if (in->aggregated())
            t << "group by DBID, INSTANCE_NUMBER, SNAP_ID";
        ++k;
        t << sqlJoin({") i", std::to_string(k), k < static_cast<int>(inputs.size()) ? "," : ""});
    }
    std::string_view lead = "where ";
    for (int i = 1; i <= k; ++i)
        joinKeys(t, lead, std::string(1, 'i').append(std::to_string(i)));
    t << atSnapshot(snapshot);
    return std::move(t).str();
}

// The snapshot row of `snapshot` joined to the piece's table on its keys:
// the keys, then its value, its rows restricted by its conditions; grouped
// by snapshot when the value is an aggregate.
std::string joinedSide(const Piece& p, std::string_view snapshot)
{
    const std::string_view alias = p.table.substr(p.table.rfind(' ') + 1);
    SqlBuilder t;
    t << sqlJoin({"select st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID, ", p.value})
      << sqlJoin({"from stats$snapshot st, ", p.table});
    std::string_view lead = "where ";
    joinKeys(t, lead, alias);
    for (std::string_view c : p.conditions)
        if (!c.empty())
            t << sqlJoin({"and   ", alias, ".", c});
    t << atSnapshot(snapshot);
    if (p.aggregated())
        t << "group by st.DBID, st.INSTANCE_NUMBER, st.SNAP_ID";
    return std::move(t).str();
}

// Two sides of `snapshot` as a and b, met on the snapshot, giving `value`.
std::string combinedSide(std::string_view value, const Piece& a, const Piece& b, std::string_view snapshot)
{
    return sqlJoin({"select a.DBID, a.INSTANCE_NUMBER, a.SNAP_ID, ", value, " ", sqlLines(R"(from
(
)"), joinedSide(a, snapshot), ") a, ( ", joinedSide(b, snapshot), sqlLines(R"() b
where a.DBID = b.DBID
and   a.INSTANCE_NUMBER = b.INSTANCE_NUMBER
and   a.SNAP_ID = b.SNAP_ID
)")});
}

// The interval's sum of one column of the work-area histogram, end minus
// begin, over the buckets of the end snapshot, as a one-row input.
std::string workareaSum(const Piece& sum)
{
    return sqlJoin({"( select sum(e.", sum.value, " - nvl(b.", sum.value, ",0)) AS ", sum.name, " ", sqlLines(R"(from stats$sql_workarea_histogram b, stats$sql_workarea_histogram e
where e.SNAP_ID = :B4
and   e.DBID = :B1
and   e.INSTANCE_NUMBER = :B2
and   b.SNAP_ID(+) = :B3
and   b.DBID(+) = :B1
and   b.INSTANCE_NUMBER(+) = :B2
and   b.LOW_OPTIMAL_SIZE(+) = e.LOW_OPTIMAL_SIZE
and   b.HIGH_OPTIMAL_SIZE(+) = e.HIGH_OPTIMAL_SIZE
)"), ") ", sum.alias});
}

// A row's text, in the form m.form names ("9": the Oracle 9 form): its cells
// over its work-area sums; a percentage's select list over its side, or its
// two sides' combined value, at the begin and the end snapshot; or a
// ratio's select list over its inputs at both.
std::string text(const section::Metric& m)
{
    const Pieces p = piecesOf(m);
    if (!p.sums.empty()) {
        std::string from = "from ";
        std::string_view comma;
        for (const Piece* sum : p.sums) {
            from += sqlJoin({comma, workareaSum(*sum)});
            comma = ", ";
        }
        return section::selectFrom(m, sqlJoin({from, " "}));
    }
    if (p.sides.size() == 2 && p.combined)
        return section::beginEndSql(section::selectList(m), [&p](std::string_view snapshot) {
            return combinedSide(p.combined->value, *p.sides[0], *p.sides[1], snapshot);
        });
    if (p.sides.size() == 1)
        return section::beginEndSql(section::selectList(m),
                                    [&p](std::string_view snapshot) { return joinedSide(*p.sides[0], snapshot); });
    if (!p.sides.empty() || p.inputs.empty())
        throw std::logic_error("a row neither a ratio nor a percentage: " + std::string(m.member));
    const std::string list = p.select ? sqlJoin({p.select->value, " "}) : section::selectList(m);
    return section::beginEndSql(list, [&p](std::string_view snapshot) { return inputsSide(p.inputs, snapshot); });
}

const section::MetricStatements kStatements{clsInstanceEfficiency::kMetrics, text};

const section::ClassDescriptor kClass{"clsInstanceEfficiency", section::Kind::SingleRow, section::kPairBinds,
                                      clsInstanceEfficiency::kRecord, kStatements.all()};

} // namespace

clsInstanceEfficiency::clsInstanceEfficiency() : SectionData(kClass) {}

const section::ClassDescriptor& clsInstanceEfficiency::descriptor() { return kClass; }
