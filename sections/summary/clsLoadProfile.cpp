#include "clsLoadProfile.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The texts are assembled when the program starts (building them at compile
// time cost the file most of its compile time). Each line is one fragment
// followed by one blank; the blanks that indent a line belong to it.

enum class SubKind { Statistic, Transactions, TimeModel, SnapStatistic, WorkArea };

struct Sub {
    std::string_view alias;
    SubKind kind;
    std::string_view value; // the value column V
    std::string_view stat;  // the statistic's quoted name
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

std::string_view valueColumn(const Sub& s)
{
    switch (s.kind) {
    case SubKind::Transactions: return "TRANSACTIONS";
    case SubKind::WorkArea: return "BYTE_PROCESSED";
    default: return s.value;
    }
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
        put(out, in, cat({s.alias, ".", valueColumn(s), " AS ", prefix, valueColumn(s), i == subs.size() ? "" : ","}));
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

// The inputs a row's source names, one a line: kind, alias, value column,
// statistic.
std::vector<Sub> inputsOf(std::string_view source)
{
    std::vector<Sub> out;
    for (std::string_view line : section::linesOf(source)) {
        auto word = [&line] {
            const std::size_t blank = line.find(' ');
            const std::string_view w = line.substr(0, blank);
            line = blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1);
            return w;
        };
        const std::string_view kind = word();
        Sub s{word(), SubKind::Statistic, {}, {}};
        if (kind == "statistic" || kind == "snapshot" || kind == "timemodel") {
            s.kind = kind == "statistic" ? SubKind::Statistic
                     : kind == "snapshot" ? SubKind::SnapStatistic
                                          : SubKind::TimeModel;
            s.value = word();
            s.stat = line;
        } else if (kind == "transactions") {
            s.kind = SubKind::Transactions;
        } else if (kind == "workarea") {
            s.kind = SubKind::WorkArea;
        } else {
            throw std::logic_error("an input of unknown kind: " + std::string(kind));
        }
        if (s.alias.empty() || (s.kind != SubKind::Transactions && s.kind != SubKind::WorkArea && s.stat.empty()))
            throw std::logic_error("an input without its alias or statistic");
        out.push_back(s);
    }
    return out;
}

// A row's text: its cells over the start side (A) and the end side (B) of
// its inputs.
std::string statement(const section::Metric& m)
{
    const std::vector<Sub> subs = inputsOf(m.source);
    std::string out = "select ";
    out += section::selectList(m);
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
