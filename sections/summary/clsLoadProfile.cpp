#include "clsLoadProfile.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The texts are assembled when the program starts (building them at compile
// time cost the file most of its compile time). Each line is one fragment
// followed by one blank; the blanks that indent a line belong to it.

enum class SubKind { Statistic, Transactions, TimeModel, SnapStatistic, WorkArea };

// One input of a row: a one-row subquery per snapshot under its alias,
// giving the value column V; its statistic's quoted name where it reads one,
// and the unit its growth is shown in.
struct Sub {
    std::string_view name; // as the rows' sources name it
    SubKind kind;
    std::string_view alias;
    std::string_view value = {}; // the value column V
    std::string_view stat = {};  // the statistic's quoted name
    std::string_view unit = {};  // appended to the growth: " / 1000000" gives seconds of microseconds
};

// statistic: a STATS$SYSSTAT value; snapshot: the same joined through the
// snapshot's own keys; timemodel: a STATS$SYS_TIME_MODEL value; transactions:
// 'user commits' plus 'user rollbacks'; workarea: the PGA's bytes processed.
// An input read under two aliases (the transactions beside the user calls
// as z) is two entries.
constexpr Sub kInputs[] = {
    {"DB_TIME", SubKind::TimeModel, "a", "TOTAL_DB_TIME", "'DB time'", " / 1000000"},
    {"DB_CPU", SubKind::TimeModel, "a", "TOTAL_DB_CPU", "'DB CPU'", " / 1000000"},
    {"EXECUTE_COUNT_AT_SNAPSHOT", SubKind::SnapStatistic, "y", "EXECUTE_COUNT", "'execute count'"},
    {"USER_CALLS_AT_SNAPSHOT", SubKind::SnapStatistic, "z", "USER_CALLS", "'user calls'"},
    {"TRANSACTIONS", SubKind::Transactions, "z", "TRANSACTIONS"},
    {"TRANSACTIONS_X", SubKind::Transactions, "x", "TRANSACTIONS"},
    {"WORKAREA_BYTES", SubKind::WorkArea, "a", "BYTE_PROCESSED", {}, " / 1024 / 1024"},
    {"REDO_WRITE_SIZE", SubKind::Statistic, "a", "REDO_WRITE_SIZE", "'redo size'"},
    {"LOGICAL_READS", SubKind::Statistic, "b", "LOGICAL_READS", "'session logical reads'"},
    {"DB_BLOCK_CHANGES", SubKind::Statistic, "c", "DB_BLOCK_CHANGES", "'db block changes'"},
    {"PHYSICAL_READS", SubKind::Statistic, "d", "PHYSICAL_READS", "'physical reads'"},
    {"PHYSICAL_WRITES", SubKind::Statistic, "e", "PHYSICAL_WRITES", "'physical writes'"},
    {"USER_CALLS", SubKind::Statistic, "f", "USER_CALLS", "'user calls'"},
    {"PARSE_COUNT_TOTAL", SubKind::Statistic, "g", "PARSE_COUNT_TOTAL", "'parse count (total)'"},
    {"PARSE_COUNT_HARD", SubKind::Statistic, "h", "PARSE_COUNT_HARD", "'parse count (hard)'"},
    {"SORTS_MEMORY", SubKind::Statistic, "i", "SORTS_MEMORY", "'sorts (memory)'"},
    {"LOGONS_CUMULATIVE", SubKind::Statistic, "j", "LOGONS_CUMULATIVE", "'logons cumulative'"},
    {"EXECUTE_COUNT", SubKind::Statistic, "k", "EXECUTE_COUNT", "'execute count'"},
    {"RECURSIVE_CALLS", SubKind::Statistic, "l", "RECURSIVE_CALLS", "'recursive calls'"},
    {"USER_ROLLBACKS", SubKind::Statistic, "m", "USER_ROLLBACKS", "'user rollbacks'"},
    {"SORTS_ROWS", SubKind::Statistic, "n", "SORTS_ROWS", "'sorts (rows)'"},
    {"SORTS_DISK", SubKind::Statistic, "o", "SORTS_DISK", "'sorts (disk)'"},
};

void put(std::string& out, std::string_view indent, std::string_view text)
{
    out += indent;
    out += text;
    out += ' ';
}

std::string cat(std::initializer_list<std::string_view> parts)
{
    std::string s;
    for (std::string_view p : parts)
        s += p;
    return s;
}

void subquery(std::string& out, const Sub& s, bool last)
{
    constexpr std::string_view in = "       ";
    put(out, "   ", "(");
    put(out, in, "select");
    switch (s.kind) {
    case SubKind::Statistic:
    case SubKind::Transactions:
        put(out, in, "sta.DBID,");
        put(out, in, "sta.INSTANCE_NUMBER,");
        put(out, in, "st.SNAP_TIME,");
        put(out, in, "sta.SNAP_ID,");
        if (s.kind == SubKind::Statistic) {
            put(out, in, cat({"sta.VALUE AS ", s.value}));
            put(out, in, "from stats$snapshot st,stats$sysstat sta");
            put(out, in, cat({"where sta.NAME in (", s.stat, ")"}));
        } else {
            put(out, in, "SUM(sta.VALUE) AS TRANSACTIONS");
            put(out, in, "from stats$snapshot st,stats$sysstat sta");
            put(out, in, "where sta.NAME in ('user commits','user rollbacks')");
        }
        put(out, in, "and   st.DBID = sta.DBID");
        put(out, in, "and   st.INSTANCE_NUMBER = sta.INSTANCE_NUMBER");
        put(out, in, "and   st.SNAP_ID = sta.SNAP_ID");
        if (s.kind == SubKind::Transactions)
            put(out, in, "group by sta.DBID,sta.INSTANCE_NUMBER,st.SNAP_TIME,sta.SNAP_ID");
        put(out, in, "order by sta.DBID,sta.INSTANCE_NUMBER,st.SNAP_TIME,sta.SNAP_ID");
        break;
    case SubKind::TimeModel:
    case SubKind::SnapStatistic:
    case SubKind::WorkArea:
        put(out, in, "st.DBID,");
        put(out, in, "st.INSTANCE_NUMBER,");
        put(out, in, "st.SNAP_TIME,");
        put(out, in, "st.SNAP_ID,");
        if (s.kind == SubKind::TimeModel) {
            put(out, in, cat({"stm.VALUE AS ", s.value}));
            put(out, in, "from stats$snapshot st,stats$sys_time_model stm, stats$time_model_statname tms");
            put(out, in, "where st.DBID = stm.DBID");
            put(out, in, "and   st.INSTANCE_NUMBER = stm.INSTANCE_NUMBER");
            put(out, in, "and   st.SNAP_ID = stm.SNAP_ID");
            put(out, in, "and   stm.STAT_ID = tms.STAT_ID");
            put(out, in, cat({"and   tms.STAT_NAME = ", s.stat}));
        } else if (s.kind == SubKind::SnapStatistic) {
            put(out, in, cat({"sta.VALUE AS ", s.value}));
            put(out, in, "from stats$snapshot st,stats$sysstat sta");
            put(out, in, cat({"where sta.NAME in (", s.stat, ")"}));
            put(out, in, "and   st.DBID = sta.DBID");
            put(out, in, "and   st.INSTANCE_NUMBER = sta.INSTANCE_NUMBER");
            put(out, in, "and   st.SNAP_ID = sta.SNAP_ID");
        } else {
            put(out, in, "pg.value AS BYTE_PROCESSED");
            put(out, in, "from stats$snapshot st, stats$pgastat pg");
            put(out, in, "where st.DBID = pg.DBID");
            put(out, in, "and   st.INSTANCE_NUMBER = pg.INSTANCE_NUMBER");
            put(out, in, "and   st.SNAP_ID = pg.SNAP_ID");
            put(out, in, "and   pg.NAME = 'bytes processed'");
        }
        put(out, in, "order by st.DBID,st.INSTANCE_NUMBER,st.SNAP_TIME,st.SNAP_ID");
        break;
    }
    put(out, "   ", cat({") ", s.alias, last ? "" : ","}));
}

// One side: prefix "START_" with :B3, or "END_" with :B4.
void side(std::string& out, const std::vector<Sub>& subs, std::string_view prefix,
                    std::string_view snapBind, std::string_view alias)
{
    constexpr std::string_view in = "   ";
    const Sub& d = *subs.begin();
    put(out, "", "(");
    put(out, in, "select");
    put(out, in, cat({d.alias, ".DBID AS ", prefix, "DBID,"}));
    put(out, in, cat({d.alias, ".INSTANCE_NUMBER AS ", prefix, "INSTANCE_NUMBER,"}));
    put(out, in, cat({d.alias, ".SNAP_TIME AS ", prefix, "SNAP_TIME,"}));
    put(out, in, cat({d.alias, ".SNAP_ID AS ", prefix, "SNAP_ID,"}));
    std::size_t i = 0;
    for (const Sub& s : subs) {
        ++i;
        put(out, in, cat({s.alias, ".", s.value, " AS ", prefix, s.value, i == subs.size() ? "" : ","}));
    }
    put(out, in, "from");
    i = 0;
    for (const Sub& s : subs)
        subquery(out, s, ++i == subs.size());
    bool first = true;
    auto cond = [&](std::string_view text) {
        put(out, in, cat({first ? "where " : "and   ", text}));
        first = false;
    };
    for (std::string_view key : {std::string_view("DBID"), std::string_view("INSTANCE_NUMBER"),
                                 std::string_view("SNAP_ID")})
        for (const Sub& o : subs)
            if (o.alias != d.alias)
                cond(cat({d.alias, ".", key, " = ", o.alias, ".", key}));
    cond(cat({d.alias, ".DBID = :B1"}));
    cond(cat({d.alias, ".INSTANCE_NUMBER = :B2"}));
    cond(cat({d.alias, ".SNAP_ID = ", snapBind}));
    put(out, "", cat({") ", alias}));
}

// The inputs a row's source names, in order.
std::vector<Sub> inputsOf(section::Inputs names)
{
    std::vector<Sub> out;
    for (std::string_view name : section::namesOf(names.names)) {
        const auto in = std::find_if(std::begin(kInputs), std::end(kInputs), [&](const Sub& s) { return s.name == name; });
        if (in == std::end(kInputs))
            throw std::logic_error("no input " + std::string(name));
        out.push_back(*in);
    }
    return out;
}

// The growth of V over the pair: B.END_V less A.START_V.
std::string growth(std::string_view value)
{
    return cat({"(B.END_", value, " - A.START_", value, ")"});
}

// The one rate expression: the growth of `in` in its unit per elapsed
// second (the snapshots' times are in days), transaction, execution or user
// call, two decimals; a blank where the divisor did not grow.
std::string rateSql(const Sub& in, section::Per per)
{
    using section::Per;
    const std::string by = per == Per::Second        ? growth("SNAP_TIME")
                           : per == Per::Transaction ? growth("TRANSACTIONS")
                           : per == Per::Execution   ? growth("EXECUTE_COUNT")
                                                     : growth("USER_CALLS");
    const std::string divisor = per == Per::Second ? cat({"(", by, " * 1440 * 60)"}) : by;
    return cat({"DECODE(", by, ",0,' ',ROUND(", growth(in.value), in.unit, " / ", divisor, ",2))"});
}

// The row's cells as a select list: each rate of its first input, or the
// cell's own expression.
std::string selectList(const section::Metric& m, const Sub& first)
{
    std::string out;
    for (const section::Cell& c : m.cells) {
        if (c.field.empty())
            continue;
        if (!out.empty())
            out += ", ";
        out += c.per == section::Per::None ? std::string(c.sql) : rateSql(first, c.per);
        out += cat({" AS ", c.field});
    }
    out += ' ';
    return out;
}

// A row's text: its cells over the start side (A) and the end side (B) of
// its inputs.
std::string statement(const section::Metric& m)
{
    const std::vector<Sub> subs = inputsOf(m.source.as<section::Inputs>());
    std::string out = "select ";
    out += selectList(m, subs.at(0));
    put(out, "", "from");
    side(out, subs, "START_", ":B3", "A,");
    side(out, subs, "END_", ":B4", "B");
    put(out, "", "where A.START_DBID = B.END_DBID");
    put(out, "", "and   A.START_INSTANCE_NUMBER = B.END_INSTANCE_NUMBER");
    return out;
}

const section::MetricStatements kStatements{clsLoadProfile::kMetrics, statement};

const section::ClassDescriptor kClass{"clsLoadProfile", section::Kind::SingleRow, section::kPairBinds,
                                      clsLoadProfile::kRecord, kStatements.all()};

} // namespace

clsLoadProfile::clsLoadProfile() : SectionData(kClass) {}

const section::ClassDescriptor& clsLoadProfile::descriptor() { return kClass; }
