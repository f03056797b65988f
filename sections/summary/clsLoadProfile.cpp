#include "clsLoadProfile.h"

#include <string>
#include <string_view>

#include "sections/common/SqlText.h"

namespace {

using section::Fetch;
using section::Statement;

// ---- The statements -------------------------------------------------------
// Assembled once when the program starts (building them at compile time cost
// the file most of its compile time). All twenty share one shape: the start side (snapshot :B3) and the end side
// (:B4) each join their subqueries on DBID, INSTANCE_NUMBER and SNAP_ID, and
// the outer select divides the differences. Each line is one fragment followed
// by one blank.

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
void side(std::string& out, std::initializer_list<Sub> subs, std::string_view prefix,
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

std::string statement(std::initializer_list<std::string_view> outputs, std::initializer_list<Sub> subs)
{
    std::string out;
    put(out, "", "select");
    std::size_t i = 0;
    for (std::string_view o : outputs)
        put(out, "", cat({o, ++i == outputs.size() ? "" : ","}));
    put(out, "", "from");
    side(out, subs, "START_", ":B3", "A,");
    side(out, subs, "END_", ":B4", "B");
    put(out, "", "where A.START_DBID = B.END_DBID");
    put(out, "", "and   A.START_INSTANCE_NUMBER = B.END_INSTANCE_NUMBER");
    return out;
}

constexpr Sub kTransactions{"z", SubKind::Transactions, "", ""};

// One statistic per second and per transaction (redo size to executes, and
// rollbacks).
std::string rate(std::string_view m, std::string_view v, std::string_view s, std::string_view x)
{
    const std::string perSecond =
        cat({"DECODE((B.END_SNAP_TIME - A.START_SNAP_TIME),0,' ',ROUND((B.END_", v, " - A.START_", v,
             ") / ((B.END_SNAP_TIME - A.START_SNAP_TIME) * 1440 * 60),2)) AS ", m, "_S"});
    const std::string perTransaction =
        cat({"DECODE((B.END_TRANSACTIONS - A.START_TRANSACTIONS),0,' ',ROUND((B.END_", v, " - A.START_", v,
             ") / (B.END_TRANSACTIONS - A.START_TRANSACTIONS),2)) AS ", m, "_T"});
    return statement({perSecond, perTransaction}, {Sub{x, SubKind::Statistic, v, s}, kTransactions});
}

const std::string kText1 = rate("REDO_SIZE", "REDO_WRITE_SIZE", "'redo size'", "a");
const std::string kText2 = rate("LOGICAL_READS", "LOGICAL_READS", "'session logical reads'", "b");
const std::string kText3 = rate("DB_BLOCK_CHANGES", "DB_BLOCK_CHANGES", "'db block changes'", "c");
const std::string kText4 = rate("PHYSICAL_READS", "PHYSICAL_READS", "'physical reads'", "d");
const std::string kText5 = rate("PHYSICAL_WRITES", "PHYSICAL_WRITES", "'physical writes'", "e");
const std::string kText6 = rate("USER_CALLS", "USER_CALLS", "'user calls'", "f");
const std::string kText7 = rate("PARSE", "PARSE_COUNT_TOTAL", "'parse count (total)'", "g");
const std::string kText8 = rate("PARSE_HARD", "PARSE_COUNT_HARD", "'parse count (hard)'", "h");
const std::string kText9 = rate("SORTS", "SORTS_MEMORY", "'sorts (memory)'", "i");
const std::string kText10 = rate("LOGONS", "LOGONS_CUMULATIVE", "'logons cumulative'", "j");
const std::string kText11 = rate("EXECUTES", "EXECUTE_COUNT", "'execute count'", "k");
const std::string kText20 = rate("ROLLBACK", "USER_ROLLBACKS", "'user rollbacks'", "m");

const std::string kText12 =
    statement({"DECODE((B.END_SNAP_TIME - A.START_SNAP_TIME),0,' ',ROUND((B.END_TRANSACTIONS - A.START_TRANSACTIONS) / ((B.END_SNAP_TIME - A.START_SNAP_TIME) * 1440 * 60),2)) AS TRANSACTIONS_S"},
              {kTransactions});

const std::string kText13 =
    statement({"DECODE((B.END_LOGICAL_READS - A.START_LOGICAL_READS),0,' ',ROUND(100 * (B.END_DB_BLOCK_CHANGES - A.START_DB_BLOCK_CHANGES) / (B.END_LOGICAL_READS - A.START_LOGICAL_READS),2)) AS BLOCKS_CHANGED_P_READ"},
              {Sub{"b", SubKind::Statistic, "LOGICAL_READS", "'session logical reads'"},
               Sub{"c", SubKind::Statistic, "DB_BLOCK_CHANGES", "'db block changes'"}});

const std::string kText14 =
    statement({"DECODE(((B.END_RECURSIVE_CALLS - A.START_RECURSIVE_CALLS) + (B.END_USER_CALLS - A.START_USER_CALLS)),0,' ',ROUND(100 * (B.END_RECURSIVE_CALLS - A.START_RECURSIVE_CALLS) / ((B.END_RECURSIVE_CALLS - A.START_RECURSIVE_CALLS) + (B.END_USER_CALLS - A.START_USER_CALLS)),2)) AS RECURSIVE_CALL"},
              {Sub{"f", SubKind::Statistic, "USER_CALLS", "'user calls'"},
               Sub{"l", SubKind::Statistic, "RECURSIVE_CALLS", "'recursive calls'"}});

const std::string kText15 =
    statement({"DECODE((B.END_TRANSACTIONS - A.START_TRANSACTIONS),0,' ',ROUND(100 * (B.END_USER_ROLLBACKS - A.START_USER_ROLLBACKS) / (B.END_TRANSACTIONS - A.START_TRANSACTIONS),2)) AS ROLLBACK_P_TRAN"},
              {Sub{"m", SubKind::Statistic, "USER_ROLLBACKS", "'user rollbacks'"}, kTransactions});

const std::string kText16 =
    statement({"DECODE(((B.END_SORTS_MEMORY - A.START_SORTS_MEMORY) + (B.END_SORTS_DISK - A.START_SORTS_DISK)),0,' ',ROUND((B.END_SORTS_ROWS - A.START_SORTS_ROWS) / ((B.END_SORTS_MEMORY - A.START_SORTS_MEMORY) + (B.END_SORTS_DISK - A.START_SORTS_DISK)),2)) AS ROWS_P_SORT"},
              {Sub{"i", SubKind::Statistic, "SORTS_MEMORY", "'sorts (memory)'"},
               Sub{"n", SubKind::Statistic, "SORTS_ROWS", "'sorts (rows)'"},
               Sub{"o", SubKind::Statistic, "SORTS_DISK", "'sorts (disk)'"}});

// DB time and DB CPU: a time-model value per second, transaction, execute and
// call.
std::string timeModel(std::string_view v, std::string_view s, std::string_view m)
{
    auto out = [&](std::string_view denominator, std::string_view divisor, std::string_view suffix) {
        return cat({"DECODE(", denominator, ",0,' ',ROUND((B.END_", v, " - A.START_", v, ") / 1000000 / ", divisor,
                    ",2)) AS ", m, suffix});
    };
    const std::string sec = out("(B.END_SNAP_TIME - A.START_SNAP_TIME)",
                                "((B.END_SNAP_TIME - A.START_SNAP_TIME) * 1440 * 60)", "_S");
    const std::string tran = out("(B.END_TRANSACTIONS - A.START_TRANSACTIONS)",
                                 "(B.END_TRANSACTIONS - A.START_TRANSACTIONS)", "_T");
    const std::string exec = out("(B.END_EXECUTE_COUNT - A.START_EXECUTE_COUNT)",
                                 "(B.END_EXECUTE_COUNT - A.START_EXECUTE_COUNT)", "_E");
    const std::string call = out("(B.END_USER_CALLS - A.START_USER_CALLS)",
                                 "(B.END_USER_CALLS - A.START_USER_CALLS)", "_C");
    return statement({sec, tran, exec, call},
                     {Sub{"a", SubKind::TimeModel, v, s}, Sub{"x", SubKind::Transactions, "", ""},
                      Sub{"y", SubKind::SnapStatistic, "EXECUTE_COUNT", "'execute count'"},
                      Sub{"z", SubKind::SnapStatistic, "USER_CALLS", "'user calls'"}});
}

const std::string kText17 = timeModel("TOTAL_DB_TIME", "'DB time'", "DB_TIME");
const std::string kText18 = timeModel("TOTAL_DB_CPU", "'DB CPU'", "DB_CPU");

const std::string kText19 =
    statement({"DECODE((B.END_SNAP_TIME - A.START_SNAP_TIME),0,' ',ROUND((B.END_BYTE_PROCESSED - A.START_BYTE_PROCESSED) / 1024 / 1024 / ((B.END_SNAP_TIME - A.START_SNAP_TIME) * 1440 * 60),2)) AS WA_MB_PROCESSED_S",
               "DECODE((B.END_TRANSACTIONS - A.START_TRANSACTIONS),0,' ',ROUND((B.END_BYTE_PROCESSED - A.START_BYTE_PROCESSED) / 1024 / 1024 / (B.END_TRANSACTIONS - A.START_TRANSACTIONS),2)) AS WA_MB_PROCESSED_T"},
              {Sub{"a", SubKind::WorkArea, "", ""}, Sub{"x", SubKind::Transactions, "", ""}});

// ---- The descriptor --------------------------------------------------------

constexpr std::string_view kRedo[] = {"REDO_SIZE_S", "REDO_SIZE_T"};
constexpr std::string_view kLogical[] = {"LOGICAL_READS_S", "LOGICAL_READS_T"};
constexpr std::string_view kChanges[] = {"DB_BLOCK_CHANGES_S", "DB_BLOCK_CHANGES_T"};
constexpr std::string_view kPhysRead[] = {"PHYSICAL_READS_S", "PHYSICAL_READS_T"};
constexpr std::string_view kPhysWrite[] = {"PHYSICAL_WRITES_S", "PHYSICAL_WRITES_T"};
constexpr std::string_view kCalls[] = {"USER_CALLS_S", "USER_CALLS_T"};
constexpr std::string_view kParse[] = {"PARSE_S", "PARSE_T"};
constexpr std::string_view kHard[] = {"PARSE_HARD_S", "PARSE_HARD_T"};
constexpr std::string_view kSorts[] = {"SORTS_S", "SORTS_T"};
constexpr std::string_view kLogons[] = {"LOGONS_S", "LOGONS_T"};
constexpr std::string_view kExecutes[] = {"EXECUTES_S", "EXECUTES_T"};
constexpr std::string_view kTrans[] = {"TRANSACTIONS_S"};
constexpr std::string_view kChangedPerRead[] = {"BLOCKS_CHANGED_P_READ"};
constexpr std::string_view kRecursive[] = {"RECURSIVE_CALL"};
constexpr std::string_view kRollbackPct[] = {"ROLLBACK_P_TRAN"};
constexpr std::string_view kRowsPerSort[] = {"ROWS_P_SORT"};
constexpr std::string_view kDbTime[] = {"DB_TIME_S", "DB_TIME_T", "DB_TIME_E", "DB_TIME_C"};
constexpr std::string_view kDbCpu[] = {"DB_CPU_S", "DB_CPU_T", "DB_CPU_E", "DB_CPU_C"};
constexpr std::string_view kWorkArea[] = {"WA_MB_PROCESSED_S", "WA_MB_PROCESSED_T"};
constexpr std::string_view kRollbacks[] = {"ROLLBACK_S", "ROLLBACK_T"};

// One statement per getter, in the order of the texts above. The shapes are known at compile time (S("getX")
// checks the member there); the texts join them when the program starts.
constexpr Statement kShapes[] = {
    {"getREDO_SIZE", {}, Fetch::Metric, kRedo},
    {"getLOGICAL_READS", {}, Fetch::Metric, kLogical},
    {"getDB_BLOCK_CHANGES", {}, Fetch::Metric, kChanges},
    {"getPHYSICAL_READS", {}, Fetch::Metric, kPhysRead},
    {"getPHYSICAL_WRITES", {}, Fetch::Metric, kPhysWrite},
    {"getUSER_CALLS", {}, Fetch::Metric, kCalls},
    {"getPARSE", {}, Fetch::Metric, kParse},
    {"getPARSE_HARD", {}, Fetch::Metric, kHard},
    {"getSORTS", {}, Fetch::Metric, kSorts},
    {"getLOGONS", {}, Fetch::Metric, kLogons},
    {"getEXECUTES", {}, Fetch::Metric, kExecutes},
    {"getTRANSACTIONS", {}, Fetch::Metric, kTrans},
    {"getBLOCKS_CHANGED_P_READ", {}, Fetch::Metric, kChangedPerRead},
    {"getRECURSIVE_CALL", {}, Fetch::Metric, kRecursive},
    {"getROLLBACK_P_TRAN", {}, Fetch::Metric, kRollbackPct},
    {"getROWS_P_SORT", {}, Fetch::Metric, kRowsPerSort},
    {"getDB_TIME", {}, Fetch::Metric, kDbTime},
    {"getDB_CPU", {}, Fetch::Metric, kDbCpu},
    {"getWA_MB_PROCESSED", {}, Fetch::Metric, kWorkArea},
    {"getROLLBACKS", {}, Fetch::Metric, kRollbacks},
};

const std::string kTexts[] = {kText1,  kText2,  kText3,  kText4,  kText5,  kText6,  kText7,
                              kText8,  kText9,  kText10, kText11, kText12, kText13, kText14,
                              kText15, kText16, kText17, kText18, kText19, kText20};
const section::StatementTexts kStatements{kShapes, kTexts};

const section::ClassDescriptor kClass{"clsLoadProfile", section::Kind::SingleRow, section::kPairBinds,
                                      clsLoadProfile::kRecord, kStatements.all()};

// What getALL runs, by version.
constexpr std::string_view kAll9and10[] = {
    "getREDO_SIZE", "getLOGICAL_READS", "getDB_BLOCK_CHANGES", "getPHYSICAL_READS", "getPHYSICAL_WRITES",
    "getUSER_CALLS", "getPARSE", "getPARSE_HARD", "getSORTS", "getLOGONS", "getEXECUTES", "getTRANSACTIONS",
    "getBLOCKS_CHANGED_P_READ", "getRECURSIVE_CALL", "getROLLBACK_P_TRAN", "getROWS_P_SORT",
};
constexpr std::string_view kAll11[] = {
    "getDB_TIME", "getDB_CPU", "getREDO_SIZE", "getLOGICAL_READS", "getDB_BLOCK_CHANGES", "getPHYSICAL_READS",
    "getPHYSICAL_WRITES", "getUSER_CALLS", "getPARSE", "getPARSE_HARD", "getWA_MB_PROCESSED", "getLOGONS",
    "getEXECUTES", "getROLLBACKS", "getTRANSACTIONS",
};

constexpr section::ByVersion<std::span<const std::string_view>> kAll{kAll9and10, kAll9and10, kAll11};

constexpr section::StatementNames S{kShapes};

consteval int F(std::string_view name) { return section::fieldIndex(clsLoadProfile::kRecord, name); }

} // namespace

clsLoadProfile::clsLoadProfile() : SectionData(kClass) {}

const section::ClassDescriptor& clsLoadProfile::descriptor() { return kClass; }

bool clsLoadProfile::getALL(int pair)
{
    const auto* members = kAll.find(version());
    return members ? fetchInOrder(*members, pair) : true;
}

bool clsLoadProfile::getREDO_SIZE(int pair) { return fetch(kStatements(S("getREDO_SIZE")), pair); }
bool clsLoadProfile::getLOGICAL_READS(int pair) { return fetch(kStatements(S("getLOGICAL_READS")), pair); }
bool clsLoadProfile::getDB_BLOCK_CHANGES(int pair) { return fetch(kStatements(S("getDB_BLOCK_CHANGES")), pair); }
bool clsLoadProfile::getPHYSICAL_READS(int pair) { return fetch(kStatements(S("getPHYSICAL_READS")), pair); }
bool clsLoadProfile::getPHYSICAL_WRITES(int pair) { return fetch(kStatements(S("getPHYSICAL_WRITES")), pair); }
bool clsLoadProfile::getUSER_CALLS(int pair) { return fetch(kStatements(S("getUSER_CALLS")), pair); }
bool clsLoadProfile::getPARSE(int pair) { return fetch(kStatements(S("getPARSE")), pair); }
bool clsLoadProfile::getPARSE_HARD(int pair) { return fetch(kStatements(S("getPARSE_HARD")), pair); }
bool clsLoadProfile::getSORTS(int pair) { return fetch(kStatements(S("getSORTS")), pair); }
bool clsLoadProfile::getLOGONS(int pair) { return fetch(kStatements(S("getLOGONS")), pair); }
bool clsLoadProfile::getEXECUTES(int pair) { return fetch(kStatements(S("getEXECUTES")), pair); }
bool clsLoadProfile::getTRANSACTIONS(int pair) { return fetch(kStatements(S("getTRANSACTIONS")), pair); }
bool clsLoadProfile::getBLOCKS_CHANGED_P_READ(int pair) { return fetch(kStatements(S("getBLOCKS_CHANGED_P_READ")), pair); }
bool clsLoadProfile::getRECURSIVE_CALL(int pair) { return fetch(kStatements(S("getRECURSIVE_CALL")), pair); }
bool clsLoadProfile::getROLLBACK_P_TRAN(int pair) { return fetch(kStatements(S("getROLLBACK_P_TRAN")), pair); }
bool clsLoadProfile::getROWS_P_SORT(int pair) { return fetch(kStatements(S("getROWS_P_SORT")), pair); }
bool clsLoadProfile::getDB_TIME(int pair) { return fetch(kStatements(S("getDB_TIME")), pair); }
bool clsLoadProfile::getDB_CPU(int pair) { return fetch(kStatements(S("getDB_CPU")), pair); }
bool clsLoadProfile::getWA_MB_PROCESSED(int pair) { return fetch(kStatements(S("getWA_MB_PROCESSED")), pair); }
bool clsLoadProfile::getROLLBACKS(int pair) { return fetch(kStatements(S("getROLLBACKS")), pair); }

