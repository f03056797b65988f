/*
 * Assembles the Oracle 10 and Oracle 9 ranking statements from a table of pieces, one entry per
 * ordering. oracle10Text picks the version's Frame and the ordering's entry. text10 then nests the
 * statement deltas AA, built from two rowsAt10 snapshots, and the instance total BB, built from
 * two totalRow10 snapshots, with BB left out where the ordering has no total. It maps each result
 * alias through resultColumn10 and adds the filter, the sort and the row cut. The binds are :B1
 * and :B2 for DBID and instance, :B3 and :B4 for the start and end snapshot ids, :B5 for the
 * statement key, :PAR for the share limit and :TOP_NUM for the row cut.
 */
#include "SQLorderedbyForms.h"

#include <algorithm>
#include <utility>
#include <span>
#include <string>
#include <vector>

#include "sections/common/SqlText.h"

namespace sqlorderedby {
namespace {

using Text = section::SqlBuilder;
using section::sqlJoin;

// ===========================================================================
// Oracle 10 and 9: the end snapshot's statements paired with the start
// snapshot's (AA), the instance total between the two (BB), the ranking
// select and the row cut. Oracle 9 keys statements by HASH_VALUE and has no
// OLD_HASH_VALUE and no user I/O wait time.
// ===========================================================================

struct Frame {
    std::string_view version;
    std::string_view key; // OLD_HASH_VALUE or HASH_VALUE
    // Whether user I/O wait time is selected, turned into IO_WAIT_TIME and shown. It is false in
    // the version 9 frame.
    bool ioWait;
};

// Where BB's total T comes from: a time-model statistic, a system statistic, the shared pool size
// parameter, or nothing. With nothing, text10 builds no BB and ranks AA alone.
enum class Total10 { TimeModel, SysStat, Parameter, None };
// The condition added after the join: a minimum share of T, a limit taken from the end snapshot,
// or none.
enum class Filter10 { Share, SharableMemTh, VersionCountTh, None };

struct Pieces10 {
    Ordering ordering;
    Total10 source;
    std::string_view statistic;   // the time-model or system statistic
    std::string_view alias;       // BB's total T
    std::string_view totalColumn; // the result column that shows T
    std::string_view measure;     // AA's ranked value (TOTAL_PRE's numerator and the filter's)
    std::string_view preMeasure;  // TOTAL_PRE's numerator where it is not the ranked value
    Filter10 filter;
    bool positiveTotal;           // "BB.<T> > 0" before the filter, in every kind
    bool clusterRows;             // AA keeps the statements whose cluster wait grew
    std::span<const std::string_view> columns; // result aliases in order
};

// One snapshot's statement summaries joined to their snapshot row, for the bind named by snap (:B3
// or :B4). The optional columns follow the frame and the cluster flag, so every a.<column> and
// b.<column> that statements10 reads exists. OLD_HASH_VALUE appears only with that key,
// CLUSTER_WAIT_TIME only for Cluster, and USER_IO_WAIT_TIME only where ioWait is set.
std::string rowsAt10(const Frame& f, bool cluster, std::string_view snap)
{
    std::vector<std::string> cols = {"st.DBID", "st.INSTANCE_NUMBER", "st.SNAP_TIME", "st.SNAP_ID"};
    if (f.key == "OLD_HASH_VALUE")
        cols.emplace_back("sm.OLD_HASH_VALUE");
    for (std::string_view c : {"sm.HASH_VALUE", "sm.ADDRESS", "sm.COMMAND_TYPE", "sm.CPU_TIME", "sm.ELAPSED_TIME"})
        cols.emplace_back(c);
    if (cluster)
        cols.emplace_back("sm.CLUSTER_WAIT_TIME");
    for (std::string_view c : {"sm.DISK_READS", "sm.EXECUTIONS", "sm.ROWS_PROCESSED", "sm.BUFFER_GETS"})
        cols.emplace_back(c);
    if (f.ioWait)
        cols.emplace_back("sm.USER_IO_WAIT_TIME");
    for (std::string_view c : {"sm.PARSE_CALLS", "sm.SHARABLE_MEM", "sm.VERSION_COUNT", "sm.TEXT_SUBSET", "sm.MODULE"})
        cols.emplace_back(c);
    Text t;
    t << "select";
    t.list(cols);
    // TEXT_SUBSET and ADDRESS are selected for statements10's join; the other figures feed the
    // increases.
    t << "from stats$snapshot st,stats$sql_summary sm"
      << "where st.DBID = sm.DBID"
      << "and st.INSTANCE_NUMBER = sm.INSTANCE_NUMBER"
      << "and st.SNAP_ID = sm.SNAP_ID"
      << "and sm.DBID = :B1"
      << "and sm.INSTANCE_NUMBER = :B2" << sqlJoin({"and sm.SNAP_ID = ", snap});
    return std::move(t).str();
}

// A statement missing from the start snapshot counts from zero. For example, b.CPU_TIME 500 with
// no start row gives 500, and 800 against a start of 300 also gives 500.
std::string increase10(std::string_view c) { return sqlJoin({"b.", c, " - nvl(a.", c, ",0)"}); }

// Where executions did not grow the result is 0; the Cluster keep filter can let such rows
// through. For example, a CPU increase of 3000000 over 4 executions gives 750000.
std::string perExec10(std::string_view source, std::string_view alias)
{
    return sqlJoin({"DECODE((b.EXECUTIONS - nvl(a.EXECUTIONS,0)),0,0,(", increase10(source),
                ") / (b.EXECUTIONS - nvl(a.EXECUTIONS,0))) AS ", alias});
}

// AA: one row per end-snapshot statement whose executions (cluster wait
// time, for Cluster) grew, with its increases.
std::string statements10(const Frame& f, bool cluster)
{
    std::vector<std::string> cols = {"b.DBID",
                                     "b.INSTANCE_NUMBER",
                                     "a.SNAP_TIME AS START_SNAP_TIME",
                                     "a.SNAP_ID AS START_SNAP_ID",
                                     "b.SNAP_TIME AS END_SNAP_TIME",
                                     "b.SNAP_ID AS END_SNAP_ID"};
    if (f.key == "OLD_HASH_VALUE")
        cols.emplace_back("b.OLD_HASH_VALUE");
    cols.emplace_back("b.HASH_VALUE");
    cols.emplace_back("b.ADDRESS");
    cols.emplace_back("b.COMMAND_TYPE");
    cols.push_back(increase10("CPU_TIME") + " AS CPU_TIME");
    cols.push_back(perExec10("CPU_TIME", "CPU_TIME_PEXEC"));
    cols.push_back(std::string(1, '(').append(increase10("ELAPSED_TIME")).append(") AS ELAPSED_TIME"));
    cols.push_back(perExec10("ELAPSED_TIME", "ELAPSED_TIME_PEXEC"));
    if (cluster) {
        cols.push_back(std::string(1, '(').append(increase10("CLUSTER_WAIT_TIME")).append(") AS CLUSTER_WAIT_TIME"));
        cols.push_back(perExec10("CLUSTER_WAIT_TIME", "CLUSTER_WAIT_TIME_PEXEC"));
    }
    for (std::string_view c : {"BUFFER_GETS", "DISK_READS", "ROWS_PROCESSED"}) {
        cols.push_back(increase10(c) + " AS " + std::string(c));
        cols.push_back(perExec10(c, std::string(c) + "_PEXEC"));
    }
    if (f.ioWait) {
        cols.push_back(increase10("USER_IO_WAIT_TIME") + " AS IO_WAIT_TIME");
        cols.push_back(perExec10("USER_IO_WAIT_TIME", "IO_WAIT_TIME_PEXEC"));
    }
    cols.push_back(increase10("EXECUTIONS") + " AS EXECUTIONS");
    cols.push_back(increase10("PARSE_CALLS") + " AS PARSE_CALLS");
    // Memory, version count and module are the end snapshot's values, not increases.
    cols.emplace_back("b.SHARABLE_MEM AS SHARABLE_MEM");
    cols.emplace_back("b.VERSION_COUNT AS VERSION_COUNT");
    cols.emplace_back("b.MODULE AS MODULE");

    Text t;
    t << "select";
    t.list(cols);
    // The start side is outer-joined (+), so a statement that first appears in the end snapshot is
    // kept with a null start row, which nvl then treats as zero. Statements are matched on
    // database, instance, key, TEXT_SUBSET and ADDRESS.
    t << "from (" << rowsAt10(f, cluster, ":B3") << ") a," << "(" << rowsAt10(f, cluster, ":B4") << ") b"
      << "where a.DBID(+) = b.DBID"
      << "and a.INSTANCE_NUMBER(+) = b.INSTANCE_NUMBER" << sqlJoin({"and a.", f.key, "(+) = b.", f.key})
      << "and a.TEXT_SUBSET(+) = b.TEXT_SUBSET"
      << "and a.ADDRESS(+) = b.ADDRESS"
      << (cluster ? "and b.CLUSTER_WAIT_TIME > nvl(a.CLUSTER_WAIT_TIME,0)" : "and b.EXECUTIONS > nvl(a.EXECUTIONS,0)");
    return std::move(t).str();
}

// One snapshot's value of the total under the name p.alias, bound to snap as in rowsAt10. The
// source decides the tables, then the common tail pins database, instance and snapshot. text10
// builds BB only when the source is not None.
std::string totalRow10(const Pieces10& p, std::string_view snap)
{
    Text t;
    switch (p.source) {
    case Total10::TimeModel:
        // The time-model value is looked up through its statistic name, spliced in as a quoted
        // literal.
        t << sqlJoin({"select st.DBID, st.INSTANCE_NUMBER, st.SNAP_TIME, st.SNAP_ID, stm.VALUE AS ", p.alias})
          << "from stats$snapshot st,stats$sys_time_model stm, stats$time_model_statname tms"
          << "where st.DBID = stm.DBID"
          << "and st.INSTANCE_NUMBER = stm.INSTANCE_NUMBER"
          << "and st.SNAP_ID = stm.SNAP_ID"
          << "and stm.STAT_ID = tms.STAT_ID" << sqlJoin({"and tms.STAT_NAME = '", p.statistic, "'"});
        break;
    case Total10::SysStat:
        t << sqlJoin({"select sta.DBID, sta.INSTANCE_NUMBER, st.SNAP_TIME, sta.SNAP_ID, sta.VALUE AS ", p.alias})
          << "from stats$snapshot st,stats$sysstat sta" << sqlJoin({"where sta.NAME in ('", p.statistic, "')"})
          << "and st.DBID = sta.DBID"
          << "and st.INSTANCE_NUMBER = sta.INSTANCE_NUMBER"
          << "and st.SNAP_ID = sta.SNAP_ID";
        break;
    // Matches both the shared_pool_size row and the row whose name is prefixed with '__', so the
    // aggregate yields one value per snapshot.
    case Total10::Parameter:
        // The stored values are text: the larger size is taken as a number.
        t << sqlJoin({"select st.DBID, st.INSTANCE_NUMBER, st.SNAP_TIME, st.SNAP_ID, MAX(TO_NUMBER(pa.value)) AS ",
                  p.alias})
          << "from stats$snapshot st,stats$parameter pa"
          << "where (name = '__' || 'shared_pool_size'"
          << "or name = 'shared_pool_size')"
          << "and st.DBID = pa.DBID"
          << "and st.INSTANCE_NUMBER = pa.INSTANCE_NUMBER"
          << "and st.SNAP_ID = pa.SNAP_ID";
        break;
    case Total10::None:
        break;
    }
    t << "and st.DBID = :B1"
      << "and st.INSTANCE_NUMBER = :B2" << sqlJoin({"and st.SNAP_ID = ", snap});
    // Only the parameter source selects an aggregate, so only it needs the group by.
    if (p.source == Total10::Parameter)
        t << "group by st.DBID,st.INSTANCE_NUMBER,st.SNAP_TIME,st.SNAP_ID";
    return std::move(t).str();
}

// BB: the instance total T, one row.
std::string instanceTotal10(const Pieces10& p)
{
    Text t;
    t << "select b.DBID, b.INSTANCE_NUMBER, b.SNAP_TIME, b.SNAP_ID,";
    // A parameter is a size rather than a counter, so BB shows the end snapshot's value. The other
    // sources show growth over the interval: for example, DB time of 10000000 at start and
    // 70000000 at end gives 60000000.
    if (p.source == Total10::Parameter)
        t << sqlJoin({"b.", p.alias, " AS ", p.alias});
    else
        t << sqlJoin({"b.", p.alias, " - a.", p.alias, " AS ", p.alias});
    // Start and end are paired on database and instance only, since each side is already pinned to
    // its snapshot by totalRow10.
    t << "from (" << totalRow10(p, ":B3") << ") a," << "(" << totalRow10(p, ":B4") << ") b"
      << "where a.DBID = b.DBID"
      << "and a.INSTANCE_NUMBER = b.INSTANCE_NUMBER";
    return std::move(t).str();
}

// A result column by its alias. TOTAL_PRE and the cluster share are guarded
// against a zero divisor (an idle interval shows a blank instead of failing).
std::string resultColumn10(const Pieces10& p, std::string_view alias)
{
    // Result columns shared by all orderings. Time figures are divided by 1000000 and rounded to
    // two places (2345678 becomes 2.35), per-execution counts are rounded to two places, the
    // address is shown in hex and a null module as a blank. CLUSTER_WAIT_PRE_ELAPSED is cluster
    // wait as a percentage of elapsed time to one place, blank where elapsed time is zero.
    static constexpr std::pair<std::string_view, std::string_view> common[] = {
        {"OLD_HASH_VALUE", "AA.OLD_HASH_VALUE"},
        {"HASH_VALUE", "AA.HASH_VALUE"},
        {"ADDRESS", "RAWTOHEX(AA.ADDRESS) AS ADDRESS"},
        {"EXECUTIONS", "AA.EXECUTIONS"},
        {"CPU_TIME", "ROUND(AA.CPU_TIME / 1000000,2) AS CPU_TIME"},
        {"CPU_TIME_PEXEC", "ROUND(AA.CPU_TIME_PEXEC / 1000000,2) AS CPU_TIME_PEXEC"},
        {"ELAPSED_TIME", "ROUND(AA.ELAPSED_TIME / 1000000,2) AS ELAPSED_TIME"},
        {"ELAPSED_TIME_PEXEC", "ROUND(AA.ELAPSED_TIME_PEXEC / 1000000,2) AS ELAPSED_TIME_PEXEC"},
        {"BUFFER_GETS", "AA.BUFFER_GETS"},
        {"BUFFER_GETS_PEXEC", "ROUND(AA.BUFFER_GETS_PEXEC,2) AS BUFFER_GETS_PEXEC"},
        {"DISK_READS", "AA.DISK_READS"},
        {"DISK_READS_PEXEC", "ROUND(AA.DISK_READS_PEXEC,2) AS DISK_READS_PEXEC"},
        {"ROWS_PROCESSED", "AA.ROWS_PROCESSED"},
        {"ROWS_PROCESSED_PEXEC", "ROUND(AA.ROWS_PROCESSED_PEXEC,2) AS ROWS_PROCESSED_PEXEC"},
        {"IO_WAIT_TIME", "ROUND(AA.IO_WAIT_TIME / 1000000,2) AS IO_WAIT_TIME"},
        {"IO_WAIT_TIME_PEXEC", "ROUND(AA.IO_WAIT_TIME_PEXEC / 1000000,2) AS IO_WAIT_TIME_PEXEC"},
        {"PARSE_CALLS", "AA.PARSE_CALLS"},
        {"SHARABLE_MEM", "AA.SHARABLE_MEM"},
        {"VERSION_COUNT", "AA.VERSION_COUNT"},
        {"MODULE", "DECODE(AA.MODULE,null, ' ',AA.MODULE) AS MODULE"},
        {"CLUSTER_WAIT_TIME", "ROUND(AA.CLUSTER_WAIT_TIME / 1000000,2) AS CLUSTER_WAIT_TIME"},
        {"CLUSTER_WAIT_PRE_ELAPSED", "DECODE(AA.ELAPSED_TIME, 0, ' ', ROUND(AA.CLUSTER_WAIT_TIME / AA.ELAPSED_TIME * "
                                     "100,1)) AS CLUSTER_WAIT_PRE_ELAPSED"},
        {"CLUSTER_WAIT_TIME_PEXEC", "ROUND(AA.CLUSTER_WAIT_TIME_PEXEC / 1000000,2) AS CLUSTER_WAIT_TIME_PEXEC"},
    };
    // The share of T: the measure, or for Cluster the elapsed time, over BB's total. For example,
    // AA.CPU_TIME 15000000 against TOTAL_CPU_TIME 60000000 gives 25.
    if (alias == "TOTAL_PRE") {
        const std::string_view num = p.preMeasure.empty() ? p.measure : p.preMeasure;
        return sqlJoin({"DECODE(BB.", p.alias, ", 0, ' ', ROUND(", num, " / BB.", p.alias, " * 100,1)) AS TOTAL_PRE"});
    }
    // An alias found in neither TOTAL_PRE nor the table falls through to the ordering's total
    // column; this is how TOTAL_DB_CPU, SHARED_POOL_SIZE and the other total aliases resolve.
    for (const auto& [name, column] : common)
        if (name == alias)
            return std::string(column);
    return std::string(p.totalColumn); // the column that shows T
}

std::string filter10(const Pieces10& p)
{
    switch (p.filter) {
    case Filter10::Share:
        // Keeps a statement whose share of T reaches :PAR, so a share of 25 against :PAR 1 is
        // kept. When T is 0 the test is 2 >= 1, which keeps every row; when T is null it is 2 >=
        // 3, which keeps none.
        return sqlJoin({"and DECODE(BB.", p.alias, ", 0, 2, null, 2, ", p.measure, " / BB.", p.alias,
                    " * 100) >= DECODE(BB.", p.alias, ", 0, 1, null, 3, :PAR)"});
    case Filter10::SharableMemTh:
        // SharableMemory has BB and its where clause, so this limit is joined with and.
        return "and AA.SHARABLE_MEM > " + snapshotLimit("SHARABLE_MEM_TH");
    case Filter10::VersionCountTh:
        // VersionCount has no BB, so this is the only condition and has to open the where clause.
        return "where AA.VERSION_COUNT > " + snapshotLimit("VERSION_COUNT_TH");
    case Filter10::None:
        return {};
    }
    return {};
}

std::string text10(const Frame& f, const Pieces10& p, Kind k)
{
    std::vector<std::string> cols;
    // OLD_HASH_VALUE is dropped where the key is HASH_VALUE, and the I/O wait pair where the frame
    // has no I/O wait, since AA lacks those columns then.
    for (std::string_view alias : p.columns) {
        if (f.key != "OLD_HASH_VALUE" && alias == "OLD_HASH_VALUE")
            continue;
        if (!f.ioWait && (alias == "IO_WAIT_TIME" || alias == "IO_WAIT_TIME_PEXEC"))
            continue;
        cols.push_back(resultColumn10(p, alias));
    }
    Text t;
    // The ranked kinds wrap the select so that rownum is applied after the sort; within a single
    // query Oracle assigns rownum before order by.
    if (k != Kind::Time)
        t << "select * from (";
    t << "select";
    t.list(cols);
    // Without a total source AA stands alone, so the next condition has to open the where clause
    // itself.
    const bool total = p.source != Total10::None;
    t << "from (" << statements10(f, p.clusterRows) << (total ? ") AA," : ") AA");
    if (total) {
        t << "(" << instanceTotal10(p) << ") BB"
          << "where AA.DBID = BB.DBID"
          << "and AA.INSTANCE_NUMBER = BB.INSTANCE_NUMBER"
          << "and AA.END_SNAP_ID = BB.SNAP_ID";
        // Only Reads sets positiveTotal, so an interval without physical reads shows no rows.
        if (p.positiveTotal)
            t << sqlJoin({"and BB.", p.alias, " > 0"});
    }
    // Kind::Time selects only the statement whose key is bound to :B5, with no filter, sort or row
    // cut.
    if (k == Kind::Time) {
        t << sqlJoin({total ? "and AA." : "where AA.", f.key, " = :B5"});
        return std::move(t).str();
    }
    if (p.filter != Filter10::None)
        t << filter10(p);
    // Ranks by the measure, or for Exec by its per-execution column (AA.CPU_TIME becomes
    // AA.CPU_TIME_PEXEC). Ties fall back to the key so the order is repeatable.
    std::string first(p.measure);
    if (k == Kind::Exec)
        first += "_PEXEC";
    t << sqlJoin({"order by ", first, " desc,AA.", f.key});
    // A TOP_NUM of 11 shows 10 rows.
    t << ") where rownum < :TOP_NUM";
    return std::move(t).str();
}

using T10 = Total10;
using F10 = Filter10;
// Each list gives one ordering's result order: key columns, the total and its share where the
// ordering has them, the ranked figure, then the rest.
constexpr std::string_view kColumns10Cpu[] = {
    "OLD_HASH_VALUE", "HASH_VALUE", "ADDRESS", "EXECUTIONS", "TOTAL_DB_CPU", "TOTAL_PRE", "CPU_TIME",
    "CPU_TIME_PEXEC", "ELAPSED_TIME", "ELAPSED_TIME_PEXEC", "BUFFER_GETS", "BUFFER_GETS_PEXEC", "DISK_READS",
    "DISK_READS_PEXEC", "ROWS_PROCESSED", "ROWS_PROCESSED_PEXEC", "IO_WAIT_TIME", "IO_WAIT_TIME_PEXEC",
    "PARSE_CALLS", "SHARABLE_MEM", "VERSION_COUNT", "MODULE"
};
constexpr std::string_view kColumns10Elapsed[] = {
    "OLD_HASH_VALUE", "HASH_VALUE", "ADDRESS", "EXECUTIONS", "TOTAL_DB_TIME", "TOTAL_PRE", "ELAPSED_TIME",
    "ELAPSED_TIME_PEXEC", "CPU_TIME", "CPU_TIME_PEXEC", "BUFFER_GETS", "BUFFER_GETS_PEXEC", "DISK_READS",
    "DISK_READS_PEXEC", "ROWS_PROCESSED", "ROWS_PROCESSED_PEXEC", "IO_WAIT_TIME", "IO_WAIT_TIME_PEXEC",
    "PARSE_CALLS", "SHARABLE_MEM", "VERSION_COUNT", "MODULE"
};
constexpr std::string_view kColumns10Gets[] = {
    "OLD_HASH_VALUE", "HASH_VALUE", "ADDRESS", "EXECUTIONS", "TOTAL_LOGICAL_READS", "TOTAL_PRE", "BUFFER_GETS",
    "BUFFER_GETS_PEXEC", "DISK_READS", "DISK_READS_PEXEC", "CPU_TIME", "CPU_TIME_PEXEC", "ELAPSED_TIME",
    "ELAPSED_TIME_PEXEC", "ROWS_PROCESSED", "ROWS_PROCESSED_PEXEC", "IO_WAIT_TIME", "IO_WAIT_TIME_PEXEC",
    "PARSE_CALLS", "SHARABLE_MEM", "VERSION_COUNT", "MODULE"
};
constexpr std::string_view kColumns10Reads[] = {
    "OLD_HASH_VALUE", "HASH_VALUE", "ADDRESS", "EXECUTIONS", "TOTAL_PHYSICAL_READS", "TOTAL_PRE", "DISK_READS",
    "DISK_READS_PEXEC", "BUFFER_GETS", "BUFFER_GETS_PEXEC", "CPU_TIME", "CPU_TIME_PEXEC", "ELAPSED_TIME",
    "ELAPSED_TIME_PEXEC", "ROWS_PROCESSED", "ROWS_PROCESSED_PEXEC", "IO_WAIT_TIME", "IO_WAIT_TIME_PEXEC",
    "PARSE_CALLS", "SHARABLE_MEM", "VERSION_COUNT", "MODULE"
};
constexpr std::string_view kColumns10Executions[] = {
    "OLD_HASH_VALUE", "HASH_VALUE", "ADDRESS", "TOTAL_EXECUTE_COUNT", "TOTAL_PRE", "EXECUTIONS", "ROWS_PROCESSED",
    "ROWS_PROCESSED_PEXEC", "CPU_TIME", "CPU_TIME_PEXEC", "ELAPSED_TIME", "ELAPSED_TIME_PEXEC", "BUFFER_GETS",
    "BUFFER_GETS_PEXEC", "DISK_READS", "DISK_READS_PEXEC", "IO_WAIT_TIME", "IO_WAIT_TIME_PEXEC", "PARSE_CALLS",
    "SHARABLE_MEM", "VERSION_COUNT", "MODULE"
};
constexpr std::string_view kColumns10ParseCalls[] = {
    "OLD_HASH_VALUE", "HASH_VALUE", "ADDRESS", "TOTAL_PARSE_COUNT", "TOTAL_PRE", "PARSE_CALLS", "EXECUTIONS",
    "CPU_TIME", "CPU_TIME_PEXEC", "ELAPSED_TIME", "ELAPSED_TIME_PEXEC", "BUFFER_GETS", "BUFFER_GETS_PEXEC",
    "DISK_READS", "DISK_READS_PEXEC", "ROWS_PROCESSED", "ROWS_PROCESSED_PEXEC", "IO_WAIT_TIME", "IO_WAIT_TIME_PEXEC",
    "SHARABLE_MEM", "VERSION_COUNT", "MODULE"
};
constexpr std::string_view kColumns10SharableMemory[] = {
    "OLD_HASH_VALUE", "HASH_VALUE", "ADDRESS", "SHARED_POOL_SIZE", "TOTAL_PRE", "SHARABLE_MEM", "PARSE_CALLS",
    "EXECUTIONS", "VERSION_COUNT", "CPU_TIME", "CPU_TIME_PEXEC", "ELAPSED_TIME", "ELAPSED_TIME_PEXEC", "BUFFER_GETS",
    "BUFFER_GETS_PEXEC", "DISK_READS", "DISK_READS_PEXEC", "ROWS_PROCESSED", "ROWS_PROCESSED_PEXEC", "IO_WAIT_TIME",
    "IO_WAIT_TIME_PEXEC", "MODULE"
};
constexpr std::string_view kColumns10VersionCount[] = {
    "OLD_HASH_VALUE", "HASH_VALUE", "ADDRESS", "VERSION_COUNT", "EXECUTIONS", "PARSE_CALLS", "SHARABLE_MEM",
    "CPU_TIME", "CPU_TIME_PEXEC", "ELAPSED_TIME", "ELAPSED_TIME_PEXEC", "BUFFER_GETS", "BUFFER_GETS_PEXEC",
    "DISK_READS", "DISK_READS_PEXEC", "ROWS_PROCESSED", "ROWS_PROCESSED_PEXEC", "IO_WAIT_TIME", "IO_WAIT_TIME_PEXEC",
    "MODULE"
};
constexpr std::string_view kColumns10Cluster[] = {
    "OLD_HASH_VALUE", "HASH_VALUE", "ADDRESS", "EXECUTIONS", "TOTAL_DB_TIME", "TOTAL_PRE", "ELAPSED_TIME",
    "ELAPSED_TIME_PEXEC", "CLUSTER_WAIT_TIME", "CLUSTER_WAIT_PRE_ELAPSED", "CLUSTER_WAIT_TIME_PEXEC", "CPU_TIME",
    "CPU_TIME_PEXEC", "BUFFER_GETS", "BUFFER_GETS_PEXEC", "DISK_READS", "DISK_READS_PEXEC", "ROWS_PROCESSED",
    "ROWS_PROCESSED_PEXEC", "IO_WAIT_TIME", "IO_WAIT_TIME_PEXEC", "PARSE_CALLS", "SHARABLE_MEM", "VERSION_COUNT",
    "MODULE"
};
constexpr std::string_view kColumns10IoWait[] = {
    "OLD_HASH_VALUE", "HASH_VALUE", "ADDRESS", "EXECUTIONS", "TOTAL_DB_TIME", "TOTAL_PRE", "IO_WAIT_TIME",
    "IO_WAIT_TIME_PEXEC", "ELAPSED_TIME", "ELAPSED_TIME_PEXEC", "CPU_TIME", "CPU_TIME_PEXEC", "BUFFER_GETS",
    "BUFFER_GETS_PEXEC", "DISK_READS", "DISK_READS_PEXEC", "ROWS_PROCESSED", "ROWS_PROCESSED_PEXEC", "PARSE_CALLS",
    "SHARABLE_MEM", "VERSION_COUNT", "MODULE"
};
// Cluster ranks by cluster wait but shows elapsed time's share of DB time in TOTAL_PRE and has no
// share filter. SharableMemory's total is the shared pool size, and VersionCount has no total.
constexpr Pieces10 kPieces10[] = {
    {Ordering::Cpu, T10::TimeModel, "DB CPU", "TOTAL_CPU_TIME",
     "ROUND((BB.TOTAL_CPU_TIME / 1000000),2) AS TOTAL_DB_CPU", "AA.CPU_TIME", "", F10::Share, false, false,
     kColumns10Cpu},
    {Ordering::Elapsed, T10::TimeModel, "DB time", "TOTAL_DB_TIME",
     "ROUND((BB.TOTAL_DB_TIME / 1000000),2) AS TOTAL_DB_TIME", "AA.ELAPSED_TIME", "", F10::Share, false, false,
     kColumns10Elapsed},
    {Ordering::Gets, T10::SysStat, "session logical reads", "LOGICAL_READS",
     "BB.LOGICAL_READS AS TOTAL_LOGICAL_READS", "AA.BUFFER_GETS", "", F10::Share, false, false,
     kColumns10Gets},
    {Ordering::Reads, T10::SysStat, "physical reads", "PHYSICAL_READS",
     "BB.PHYSICAL_READS AS TOTAL_PHYSICAL_READS", "AA.DISK_READS", "", F10::Share, true, false,
     kColumns10Reads},
    {Ordering::Executions, T10::SysStat, "execute count", "EXECUTE_COUNT",
     "BB.EXECUTE_COUNT AS TOTAL_EXECUTE_COUNT", "AA.EXECUTIONS", "", F10::Share, false, false,
     kColumns10Executions},
    {Ordering::ParseCalls, T10::SysStat, "parse count (total)", "PARSE_COUNT_TOTAL",
     "BB.PARSE_COUNT_TOTAL AS TOTAL_PARSE_COUNT", "AA.PARSE_CALLS", "", F10::Share, false, false,
     kColumns10ParseCalls},
    {Ordering::SharableMemory, T10::Parameter, "", "SHARED_POOL_SIZE", "BB.SHARED_POOL_SIZE AS SHARED_POOL_SIZE",
     "AA.SHARABLE_MEM", "", F10::SharableMemTh, false, false,
     kColumns10SharableMemory},
    {Ordering::VersionCount, T10::None, "", "", "", "AA.VERSION_COUNT", "", F10::VersionCountTh, false, false,
     kColumns10VersionCount},
    {Ordering::Cluster, T10::TimeModel, "DB time", "TOTAL_DB_TIME",
     "ROUND((BB.TOTAL_DB_TIME / 1000000),2) AS TOTAL_DB_TIME", "AA.CLUSTER_WAIT_TIME", "AA.ELAPSED_TIME",
     F10::None, false, true,
     kColumns10Cluster},
    {Ordering::IoWait, T10::TimeModel, "DB time", "TOTAL_DB_TIME",
     "ROUND((BB.TOTAL_DB_TIME / 1000000),2) AS TOTAL_DB_TIME", "AA.IO_WAIT_TIME", "", F10::Share, false, false,
     kColumns10IoWait},
};

} // namespace

std::string oracle10Text(bool release9, Ordering o, Kind k)
{
    // Index 0 is the version 10 frame and index 1 the version 9 frame, chosen by release9.
    static const Frame frames[] = {{"10", "OLD_HASH_VALUE", true}, {"9", "HASH_VALUE", false}};
    // An ordering not ranked on 9, or one without an entry in kPieces10, gets an empty text.
    if (release9 && !ranking(o).onVersion9)
        return {};
    for (const Pieces10& p : kPieces10)
        if (p.ordering == o)
            return text10(frames[release9 ? 1 : 0], p, k);
    return {};
}

} // namespace sqlorderedby
