#include "SQLorderedbyTexts.h"

#include "sections/common/SqlText.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <span>
#include <utility>
#include <stdexcept>
#include <vector>

namespace sqlorderedby {
namespace {

// Every piece of a text is followed by one blank.
using Text = section::SqlBuilder;

using section::sqlJoin;

// The end snapshot's limits, as the threshold filters and the statement
// deltas' keep filter compare with them.
std::string snapshotLimit(std::string_view column)
{
    return sqlJoin({"(select st.", column,
                " from stats$snapshot st where st.DBID = :B1 and st.INSTANCE_NUMBER = :B2 and st.SNAP_ID = :B4)"});
}

// ===========================================================================
// Oracle 11: the statement deltas BB, the instance total AA, the ranking
// layer CC, the ordered selection and the outer select.
// ===========================================================================

enum class Total11 { TimeModel, SysStat, Parameter, SnapshotOnly };
enum class Threshold11 { ShareOverPar, SharableMemTh, VersionCountTh, PositiveClusterWait };

struct Shape11 {
    Ordering ordering;
    Total11 source;
    std::string_view statistic;    // the time-model or system statistic
    std::string_view alias;        // AA's total, carried bare as CC's last column
    std::string_view totalColumn;  // CC's column that shows the total
    std::string_view shareMeasure; // BB's column whose share TOTAL_PRE shows
    std::string_view rankKey;      // CC's column that orders and is tested
    Threshold11 threshold;
    bool clusterColumns;           // CLUSTER_WAIT_PRE_ELAPSED and CLUSTER_WAIT_TIME_PEXEC
    std::span<const std::string_view> lead; // outer columns after OLD_HASH_VALUE and MODULE
};

// The ten counters whose increases BB sums, in the window select's order.
constexpr std::string_view kCounters11[] = {"buffer_gets",       "cpu_time",    "executions",    "elapsed_time",
                                            "disk_reads",        "user_io_wait_time", "parse_calls", "version_count",
                                            "cluster_wait_time", "rows_processed"};

constexpr std::string_view kWindow11 = "over (partition by old_hash_value,dbid,instance_number order by snap_id)";

std::string delta11(std::string_view c)
{
    return sqlJoin({"sum(case when snap_id = :B3 and prev_snap_id = -1 then 0 else case when (address != prev_address) or (",
                c, " < prev_", c, ") then ", c, " else ", c, " - prev_", c, " end end) AS delta_", c});
}

std::string lastAt11(std::string_view c)
{
    return sqlJoin({"sum(case when snap_id = :B4 then last_", c, " else 0 end) AS last_", c});
}

// BB: one row per statement group with its increases over the interval.
std::string statementDeltas11()
{
    std::vector<std::string> window = {"snap_id", "old_hash_value", "hash_value", "text_subset", "module", "address",
                                       sqlJoin({"lag(snap_id, 1, -1) ", kWindow11, " AS prev_snap_id"}),
                                       sqlJoin({"lag(address, 1, hextoraw(0)) ", kWindow11, " AS prev_address"})};
    for (std::string_view c : kCounters11)
        window.emplace_back(c);
    for (std::string_view c : kCounters11)
        window.push_back(sqlJoin({"lag(", c, ", 1, 0) ", kWindow11, " AS prev_", c}));
    window.emplace_back("sharable_mem");
    window.push_back(sqlJoin({"last_value(sharable_mem) ", kWindow11, " AS last_sharable_mem"}));
    window.push_back(sqlJoin({"last_value(version_count) ", kWindow11, " AS last_version_count"}));

    const std::vector<std::string> grouped = {
        "old_hash_value", "text_subset", "module",
        delta11("buffer_gets"), delta11("executions"), delta11("cpu_time"), delta11("elapsed_time"),
        delta11("disk_reads"), delta11("user_io_wait_time"), delta11("parse_calls"),
        "max(sharable_mem) AS max_sharable_mem", lastAt11("sharable_mem"),
        delta11("version_count"), "max(version_count) AS max_version_count", lastAt11("version_count"),
        delta11("cluster_wait_time"), delta11("rows_processed"), "hash_value", "address"};

    const std::vector<std::string> kept = {
        "old_hash_value", "text_subset", "module", "delta_buffer_gets", "delta_executions", "delta_cpu_time",
        "delta_elapsed_time", "delta_disk_reads", "delta_user_io_wait_time", "delta_parse_calls",
        "max_sharable_mem", "last_sharable_mem", "delta_version_count", "max_version_count",
        "last_version_count", "delta_cluster_wait_time", "delta_rows_processed", "hash_value", "address"};

    Text t;
    t << "select";
    t.list(kept);
    t << "from (" << "select";
    t.list(grouped);
    t << "from (" << "select /*+ first_rows */";
    t.list(window);
    t << "from stats$sql_summary s"
      << "where s.snap_id between :B3 and :B4"
      << "and s.dbid = :B1"
      << "and s.instance_number = :B2";
    t << ")" << "group by old_hash_value,text_subset,module,hash_value,address";
    t << ")"
      << "where delta_buffer_gets > 0"
      << "or delta_executions > 0"
      << "or delta_cpu_time > 0"
      << "or delta_disk_reads > 0"
      << "or delta_parse_calls > 0"
      << "or max_sharable_mem >= " + snapshotLimit("SHARABLE_MEM_TH")
      << "or max_version_count >= " + snapshotLimit("VERSION_COUNT_TH")
      << "or delta_cluster_wait_time > 0";
    return std::move(t).str();
}

// One snapshot's row of AA's start (a, :B3) or end (b, :B4) subquery.
std::string totalRow11(const Shape11& s, bool end)
{
    const std::string_view value = end ? "END_VALUE" : "START_VALUE";
    const std::string_view snap = end ? ":B4" : ":B3";
    Text t;
    switch (s.source) {
    case Total11::TimeModel:
        t << "select st.DBID, st.INSTANCE_NUMBER, st.SNAP_TIME, st.SNAP_ID, stm.VALUE AS " + std::string(value)
          << "from stats$snapshot st,stats$sys_time_model stm, stats$time_model_statname tms"
          << "where st.DBID = stm.DBID"
          << "and st.INSTANCE_NUMBER = stm.INSTANCE_NUMBER"
          << "and st.SNAP_ID = stm.SNAP_ID"
          << "and stm.STAT_ID = tms.STAT_ID"
          << sqlJoin({"and tms.STAT_NAME = '", s.statistic, "'"});
        break;
    case Total11::SysStat:
        t << "select sta.DBID, sta.INSTANCE_NUMBER, st.SNAP_TIME, sta.SNAP_ID, sta.VALUE AS " + std::string(value)
          << "from stats$snapshot st,stats$sysstat sta"
          << sqlJoin({"where sta.NAME in ('", s.statistic, "')"})
          << "and st.DBID = sta.DBID"
          << "and st.INSTANCE_NUMBER = sta.INSTANCE_NUMBER"
          << "and st.SNAP_ID = sta.SNAP_ID";
        break;
    case Total11::Parameter:
        // STATS$PARAMETER holds its values as text: the larger size is taken
        // as a number, not in text order.
        t << "select st.DBID, st.INSTANCE_NUMBER, st.SNAP_TIME, st.SNAP_ID, MAX(TO_NUMBER(pa.value)) AS " +
                 std::string(value)
          << "from stats$snapshot st,stats$parameter pa"
          << "where (name = '__' || 'shared_pool_size'"
          << "or name = 'shared_pool_size')"
          << "and st.DBID = pa.DBID"
          << "and st.INSTANCE_NUMBER = pa.INSTANCE_NUMBER"
          << "and st.SNAP_ID = pa.SNAP_ID";
        break;
    case Total11::SnapshotOnly:
        t << "select st.DBID, st.INSTANCE_NUMBER, st.SNAP_TIME, st.SNAP_ID"
          << "from stats$snapshot st";
        break;
    }
    t << (s.source == Total11::SnapshotOnly ? "where st.DBID = :B1" : "and st.DBID = :B1")
      << "and st.INSTANCE_NUMBER = :B2" << sqlJoin({"and st.SNAP_ID = ", snap});
    if (s.source == Total11::Parameter || s.source == Total11::SnapshotOnly)
        t << "group by st.DBID,st.INSTANCE_NUMBER,st.SNAP_TIME,st.SNAP_ID";
    return std::move(t).str();
}

// AA: the instance's total of the ordering over the interval, one row.
std::string instanceTotal11(const Shape11& s)
{
    Text t;
    t << "select b.DBID, b.INSTANCE_NUMBER, b.SNAP_TIME,";
    switch (s.source) {
    case Total11::TimeModel:
    case Total11::SysStat:
        t << "b.SNAP_ID," << sqlJoin({"b.END_VALUE - a.START_VALUE AS ", s.alias});
        break;
    case Total11::Parameter:
        t << "b.SNAP_ID," << sqlJoin({"b.END_VALUE AS ", s.alias});
        break;
    case Total11::SnapshotOnly:
        t << "b.SNAP_ID";
        break;
    }
    t << "from (" << totalRow11(s, false) << ") a," << "(" << totalRow11(s, true) << ") b"
      << "where a.DBID = b.DBID" << "and a.INSTANCE_NUMBER = b.INSTANCE_NUMBER";
    return std::move(t).str();
}

// CC's columns.
std::vector<std::string> rankingColumns11(const Shape11& s)
{
    std::vector<std::string> c = {"OLD_HASH_VALUE", "HASH_VALUE", "ADDRESS", "delta_executions AS EXECUTIONS"};
    if (!s.alias.empty()) {
        c.emplace_back(s.totalColumn);
        c.push_back(sqlJoin({"decode(AA.", s.alias, ", 0, ' ',ROUND(100*", s.shareMeasure, "/AA.", s.alias,
                         ",1)) AS TOTAL_PRE"}));
    }
    const std::initializer_list<std::string_view> common = {
        "delta_cpu_time AS DELTA_CPU_TIME",
        "ROUND(delta_cpu_time/1000000,2) AS CPU_TIME",
        "decode(delta_executions, 0, ' ',ROUND(delta_cpu_time/1000000/delta_executions,2)) AS CPU_TIME_PEXEC",
        "delta_elapsed_time AS DELTA_ELAPSED_TIME",
        "ROUND(delta_elapsed_time/1000000,2) AS ELAPSED_TIME",
        "decode(delta_executions, 0, ' ',ROUND(delta_elapsed_time/1000000/delta_executions,2)) AS ELAPSED_TIME_PEXEC",
        "delta_buffer_gets AS BUFFER_GETS",
        "decode(delta_executions, 0, ' ',ROUND(delta_buffer_gets/delta_executions,2)) AS BUFFER_GETS_PEXEC",
        "delta_disk_reads AS DISK_READS",
        "decode(delta_executions, 0, ' ',ROUND(delta_disk_reads/delta_executions,2)) AS DISK_READS_PEXEC",
        "delta_rows_processed AS ROWS_PROCESSED",
        "decode(delta_executions, 0, ' ',ROUND(delta_rows_processed/delta_executions,2)) AS ROWS_PROCESSED_PEXEC",
        "delta_user_io_wait_time AS DELTA_IO_WAIT_TIME",
        "ROUND(delta_user_io_wait_time/1000000,2) AS IO_WAIT_TIME",
        "decode(delta_executions, 0, ' ',ROUND(delta_user_io_wait_time/1000000/delta_executions,2)) AS "
        "IO_WAIT_TIME_PEXEC",
        "delta_parse_calls AS PARSE_CALLS",
        "max_sharable_mem AS MAX_SHARABLE_MEM",
        "last_sharable_mem AS LAST_SHARABLE_MEM",
        "max_version_count AS MAX_VERSION_COUNT",
        "last_version_count AS LAST_VERSION_COUNT",
        "delta_version_count AS DELTA_VERSION_COUNT",
        "delta_cluster_wait_time AS DELTA_CLUSTER_WAIT_TIME",
        "ROUND(delta_cluster_wait_time/1000000,2) AS CLUSTER_WAIT_TIME",
    };
    c.insert(c.end(), common.begin(), common.end());
    if (s.clusterColumns) {
        c.emplace_back("decode(delta_elapsed_time, 0, ' ',ROUND(100*delta_cluster_wait_time/delta_elapsed_time,1)) "
                       "AS CLUSTER_WAIT_PRE_ELAPSED");
        c.emplace_back("decode(delta_executions, 0, ' ',ROUND(delta_cluster_wait_time/1000000/delta_executions,2)) "
                       "AS CLUSTER_WAIT_TIME_PEXEC");
    }
    c.emplace_back("DECODE(module,null, ' ',module) AS MODULE");
    if (!s.alias.empty())
        c.emplace_back(s.alias);
    return c;
}

// The outer columns: the key, the module, the ordering's lead, then every
// standard block the lead does not hold, then the hash value and address.
std::vector<std::string> outerColumns11(const Shape11& s)
{
    static const std::vector<std::string> standard = {
        "CPU_TIME",          "CPU_TIME_PEXEC",    "ELAPSED_TIME",        "ELAPSED_TIME_PEXEC", "BUFFER_GETS",
        "BUFFER_GETS_PEXEC", "DISK_READS",        "DISK_READS_PEXEC",    "ROWS_PROCESSED",     "ROWS_PROCESSED_PEXEC",
        "IO_WAIT_TIME",      "IO_WAIT_TIME_PEXEC", "PARSE_CALLS",        "MAX_SHARABLE_MEM",   "LAST_SHARABLE_MEM",
        "MAX_VERSION_COUNT", "LAST_VERSION_COUNT", "DELTA_VERSION_COUNT", "CLUSTER_WAIT_TIME"};
    std::vector<std::string> c = {"OLD_HASH_VALUE", "MODULE"};
    c.insert(c.end(), s.lead.begin(), s.lead.end());
    for (const std::string& col : standard)
        if (std::find(s.lead.begin(), s.lead.end(), col) == s.lead.end())
            c.push_back(col);
    c.emplace_back("HASH_VALUE");
    c.emplace_back("RAWTOHEX(ADDRESS) AS ADDRESS");
    return c;
}

std::string threshold11(const Shape11& s)
{
    switch (s.threshold) {
    case Threshold11::ShareOverPar:
        return sqlJoin({"decode(CC.", s.alias, ", 0, 2, null, 2, 100 * CC.", s.rankKey, "/CC.", s.alias,
                    ") > decode(CC.", s.alias, ", 0, 1, null, 2, :PAR)"});
    case Threshold11::SharableMemTh:
        return "CC.MAX_SHARABLE_MEM > " + snapshotLimit("SHARABLE_MEM_TH");
    case Threshold11::VersionCountTh:
        return "CC.MAX_VERSION_COUNT > " + snapshotLimit("VERSION_COUNT_TH");
    case Threshold11::PositiveClusterWait:
        return "CC.DELTA_CLUSTER_WAIT_TIME > 0";
    }
    return {};
}

std::string text11(const Shape11& s, Kind k)
{
    Text t;
    t << "select";
    t.list(outerColumns11(s));
    t << "from (" << "select * from (" << "select";
    t.list(rankingColumns11(s));
    t << "from (" << instanceTotal11(s) << ") AA," << "(" << statementDeltas11() << ") BB";
    t << ") CC";
    switch (k) {
    case Kind::Total:
        t << "where " + threshold11(s) << sqlJoin({"order by CC.", s.rankKey, " desc, CC.OLD_HASH_VALUE"});
        t << ")" << "where rownum <= :TOP_NUM";
        break;
    case Kind::Exec:
        t << "where " + threshold11(s)
          << sqlJoin({"order by DECODE(CC.EXECUTIONS,0,0,CC.", s.rankKey, "/CC.EXECUTIONS) desc, CC.OLD_HASH_VALUE"});
        t << ")" << "where rownum <= :TOP_NUM";
        break;
    case Kind::Time:
        t << "where CC.OLD_HASH_VALUE = :B5" << ")";
        break;
    }
    return std::move(t).str();
}

// Plain data: the tables of every ordering need no code to build.
using T11 = Total11;
using H11 = Threshold11;
constexpr std::string_view kLeadCpu[] = {"EXECUTIONS", "TOTAL_DB_CPU", "TOTAL_PRE", "CPU_TIME", "CPU_TIME_PEXEC"};
constexpr std::string_view kLeadElapsed[] = {"EXECUTIONS", "TOTAL_DB_TIME", "TOTAL_PRE", "ELAPSED_TIME", "ELAPSED_TIME_PEXEC"};
constexpr std::string_view kLeadGets[] = {"EXECUTIONS", "TOTAL_LOGICAL_READS", "TOTAL_PRE", "BUFFER_GETS", "BUFFER_GETS_PEXEC", "DISK_READS", "DISK_READS_PEXEC"};
constexpr std::string_view kLeadReads[] = {"EXECUTIONS", "TOTAL_PHYSICAL_READS", "TOTAL_PRE", "DISK_READS", "DISK_READS_PEXEC", "BUFFER_GETS", "BUFFER_GETS_PEXEC"};
constexpr std::string_view kLeadExecutions[] = {"TOTAL_EXECUTE_COUNT", "TOTAL_PRE", "EXECUTIONS", "ROWS_PROCESSED", "ROWS_PROCESSED_PEXEC"};
constexpr std::string_view kLeadParseCalls[] = {"TOTAL_PARSE_COUNT", "TOTAL_PRE", "PARSE_CALLS", "EXECUTIONS"};
constexpr std::string_view kLeadSharableMemory[] = {"SHARED_POOL_SIZE", "TOTAL_PRE", "MAX_SHARABLE_MEM", "LAST_SHARABLE_MEM", "EXECUTIONS", "PARSE_CALLS", "MAX_VERSION_COUNT", "LAST_VERSION_COUNT", "DELTA_VERSION_COUNT"};
constexpr std::string_view kLeadVersionCount[] = {"MAX_VERSION_COUNT", "LAST_VERSION_COUNT", "DELTA_VERSION_COUNT", "EXECUTIONS", "PARSE_CALLS", "MAX_SHARABLE_MEM", "LAST_SHARABLE_MEM"};
constexpr std::string_view kLeadCluster[] = {"EXECUTIONS", "TOTAL_DB_TIME", "TOTAL_PRE", "ELAPSED_TIME", "ELAPSED_TIME_PEXEC", "CLUSTER_WAIT_TIME", "CLUSTER_WAIT_PRE_ELAPSED", "CLUSTER_WAIT_TIME_PEXEC"};
constexpr std::string_view kLeadIoWait[] = {"EXECUTIONS", "TOTAL_DB_TIME", "TOTAL_PRE", "IO_WAIT_TIME", "IO_WAIT_TIME_PEXEC"};
constexpr Shape11 kShapes11[] = {
    {Ordering::Cpu, T11::TimeModel, "DB CPU", "DB_CPU_VALUE", "ROUND(AA.DB_CPU_VALUE/1000000,2) AS TOTAL_DB_CPU",
     "delta_cpu_time", "DELTA_CPU_TIME", H11::ShareOverPar, false,
     kLeadCpu},
    {Ordering::Elapsed, T11::TimeModel, "DB time", "DB_TIME_VALUE",
     "ROUND(AA.DB_TIME_VALUE/1000000,2) AS TOTAL_DB_TIME", "delta_elapsed_time", "DELTA_ELAPSED_TIME",
     H11::ShareOverPar, false, kLeadElapsed},
    {Ordering::Gets, T11::SysStat, "session logical reads", "LOGICAL_READS_VALUE",
     "AA.LOGICAL_READS_VALUE AS TOTAL_LOGICAL_READS", "delta_buffer_gets", "BUFFER_GETS", H11::ShareOverPar, false,
     kLeadGets},
    {Ordering::Reads, T11::SysStat, "physical reads", "PHYSICAL_READS_VALUE",
     "AA.PHYSICAL_READS_VALUE AS TOTAL_PHYSICAL_READS", "delta_disk_reads", "DISK_READS", H11::ShareOverPar, false,
     kLeadReads},
    {Ordering::Executions, T11::SysStat, "execute count", "EXECUTE_COUNT_VALUE",
     "AA.EXECUTE_COUNT_VALUE AS TOTAL_EXECUTE_COUNT", "delta_executions", "EXECUTIONS", H11::ShareOverPar, false,
     kLeadExecutions},
    {Ordering::ParseCalls, T11::SysStat, "parse count (total)", "PARSE_COUNT_VALUE",
     "AA.PARSE_COUNT_VALUE AS TOTAL_PARSE_COUNT", "delta_parse_calls", "PARSE_CALLS", H11::ShareOverPar, false,
     kLeadParseCalls},
    {Ordering::SharableMemory, T11::Parameter, "", "SHARED_POOL_SIZE_VALUE",
     "AA.SHARED_POOL_SIZE_VALUE AS SHARED_POOL_SIZE", "max_sharable_mem", "MAX_SHARABLE_MEM", H11::SharableMemTh,
     false,
     kLeadSharableMemory},
    {Ordering::VersionCount, T11::SnapshotOnly, "", "", "", "", "MAX_VERSION_COUNT", H11::VersionCountTh, false,
     kLeadVersionCount},
    {Ordering::Cluster, T11::TimeModel, "DB time", "DB_TIME_VALUE",
     "ROUND(AA.DB_TIME_VALUE/1000000,2) AS TOTAL_DB_TIME", "delta_elapsed_time", "DELTA_CLUSTER_WAIT_TIME",
     H11::PositiveClusterWait, true,
     kLeadCluster},
    {Ordering::IoWait, T11::TimeModel, "DB time", "DB_TIME_VALUE",
     "ROUND(AA.DB_TIME_VALUE/1000000,2) AS TOTAL_DB_TIME", "delta_user_io_wait_time", "DELTA_IO_WAIT_TIME",
     H11::ShareOverPar, false, kLeadIoWait},
};

// ===========================================================================
// Oracle 10 and 9: the end snapshot's statements paired with the start
// snapshot's (AA), the instance total between the two (BB), the ranking
// select and the row cut. Oracle 9 keys statements by HASH_VALUE and has no
// OLD_HASH_VALUE and no user I/O wait time.
// ===========================================================================

struct Frame {
    std::string_view version;
    std::string_view key; // OLD_HASH_VALUE or HASH_VALUE
    bool ioWait;
};

enum class Total10 { TimeModel, SysStat, Parameter, None };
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
    t << "from stats$snapshot st,stats$sql_summary sm"
      << "where st.DBID = sm.DBID"
      << "and st.INSTANCE_NUMBER = sm.INSTANCE_NUMBER"
      << "and st.SNAP_ID = sm.SNAP_ID"
      << "and sm.DBID = :B1"
      << "and sm.INSTANCE_NUMBER = :B2" << sqlJoin({"and sm.SNAP_ID = ", snap});
    return std::move(t).str();
}

std::string increase10(std::string_view c) { return sqlJoin({"b.", c, " - nvl(a.", c, ",0)"}); }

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
    cols.push_back("(" + increase10("ELAPSED_TIME") + ") AS ELAPSED_TIME");
    cols.push_back(perExec10("ELAPSED_TIME", "ELAPSED_TIME_PEXEC"));
    if (cluster) {
        cols.push_back("(" + increase10("CLUSTER_WAIT_TIME") + ") AS CLUSTER_WAIT_TIME");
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
    cols.emplace_back("b.SHARABLE_MEM AS SHARABLE_MEM");
    cols.emplace_back("b.VERSION_COUNT AS VERSION_COUNT");
    cols.emplace_back("b.MODULE AS MODULE");

    Text t;
    t << "select";
    t.list(cols);
    t << "from (" << rowsAt10(f, cluster, ":B3") << ") a," << "(" << rowsAt10(f, cluster, ":B4") << ") b"
      << "where a.DBID(+) = b.DBID"
      << "and a.INSTANCE_NUMBER(+) = b.INSTANCE_NUMBER" << sqlJoin({"and a.", f.key, "(+) = b.", f.key})
      << "and a.TEXT_SUBSET(+) = b.TEXT_SUBSET"
      << "and a.ADDRESS(+) = b.ADDRESS"
      << (cluster ? "and b.CLUSTER_WAIT_TIME > nvl(a.CLUSTER_WAIT_TIME,0)" : "and b.EXECUTIONS > nvl(a.EXECUTIONS,0)");
    return std::move(t).str();
}

std::string totalRow10(const Pieces10& p, std::string_view snap)
{
    Text t;
    switch (p.source) {
    case Total10::TimeModel:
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
    if (p.source == Total10::Parameter)
        t << "group by st.DBID,st.INSTANCE_NUMBER,st.SNAP_TIME,st.SNAP_ID";
    return std::move(t).str();
}

// BB: the instance total T, one row.
std::string instanceTotal10(const Pieces10& p)
{
    Text t;
    t << "select b.DBID, b.INSTANCE_NUMBER, b.SNAP_TIME, b.SNAP_ID,";
    if (p.source == Total10::Parameter)
        t << sqlJoin({"b.", p.alias, " AS ", p.alias});
    else
        t << sqlJoin({"b.", p.alias, " - a.", p.alias, " AS ", p.alias});
    t << "from (" << totalRow10(p, ":B3") << ") a," << "(" << totalRow10(p, ":B4") << ") b"
      << "where a.DBID = b.DBID"
      << "and a.INSTANCE_NUMBER = b.INSTANCE_NUMBER";
    return std::move(t).str();
}

// A result column by its alias. TOTAL_PRE and the cluster share are guarded
// against a zero divisor (an idle interval shows a blank instead of failing).
std::string resultColumn10(const Pieces10& p, std::string_view alias)
{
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
    if (alias == "TOTAL_PRE") {
        const std::string_view num = p.preMeasure.empty() ? p.measure : p.preMeasure;
        return sqlJoin({"DECODE(BB.", p.alias, ", 0, ' ', ROUND(", num, " / BB.", p.alias, " * 100,1)) AS TOTAL_PRE"});
    }
    for (const auto& [name, column] : common)
        if (name == alias)
            return std::string(column);
    return std::string(p.totalColumn); // the column that shows T
}

std::string filter10(const Pieces10& p)
{
    switch (p.filter) {
    case Filter10::Share:
        return sqlJoin({"and DECODE(BB.", p.alias, ", 0, 2, null, 2, ", p.measure, " / BB.", p.alias,
                    " * 100) >= DECODE(BB.", p.alias, ", 0, 1, null, 3, :PAR)"});
    case Filter10::SharableMemTh:
        return "and AA.SHARABLE_MEM > " + snapshotLimit("SHARABLE_MEM_TH");
    case Filter10::VersionCountTh:
        return "where AA.VERSION_COUNT > " + snapshotLimit("VERSION_COUNT_TH");
    case Filter10::None:
        return {};
    }
    return {};
}

std::string text10(const Frame& f, const Pieces10& p, Kind k)
{
    std::vector<std::string> cols;
    for (std::string_view alias : p.columns) {
        if (f.key != "OLD_HASH_VALUE" && alias == "OLD_HASH_VALUE")
            continue;
        if (!f.ioWait && (alias == "IO_WAIT_TIME" || alias == "IO_WAIT_TIME_PEXEC"))
            continue;
        cols.push_back(resultColumn10(p, alias));
    }
    Text t;
    if (k != Kind::Time)
        t << "select * from (";
    t << "select";
    t.list(cols);
    const bool total = p.source != Total10::None;
    t << "from (" << statements10(f, p.clusterRows) << (total ? ") AA," : ") AA");
    if (total) {
        t << "(" << instanceTotal10(p) << ") BB"
          << "where AA.DBID = BB.DBID"
          << "and AA.INSTANCE_NUMBER = BB.INSTANCE_NUMBER"
          << "and AA.END_SNAP_ID = BB.SNAP_ID";
        if (p.positiveTotal)
            t << sqlJoin({"and BB.", p.alias, " > 0"});
    }
    if (k == Kind::Time) {
        t << sqlJoin({total ? "and AA." : "where AA.", f.key, " = :B5"});
        return std::move(t).str();
    }
    if (p.filter != Filter10::None)
        t << filter10(p);
    std::string first(p.measure);
    if (k == Kind::Exec)
        first += "_PEXEC";
    t << sqlJoin({"order by ", first, " desc,AA.", f.key});
    t << ") where rownum < :TOP_NUM";
    return std::move(t).str();
}

using T10 = Total10;
using F10 = Filter10;
constexpr std::string_view kColumns10Cpu[] = {"OLD_HASH_VALUE", "HASH_VALUE", "ADDRESS", "EXECUTIONS", "TOTAL_DB_CPU", "TOTAL_PRE", "CPU_TIME", "CPU_TIME_PEXEC", "ELAPSED_TIME", "ELAPSED_TIME_PEXEC", "BUFFER_GETS", "BUFFER_GETS_PEXEC", "DISK_READS", "DISK_READS_PEXEC", "ROWS_PROCESSED", "ROWS_PROCESSED_PEXEC", "IO_WAIT_TIME", "IO_WAIT_TIME_PEXEC", "PARSE_CALLS", "SHARABLE_MEM", "VERSION_COUNT", "MODULE"};
constexpr std::string_view kColumns10Elapsed[] = {"OLD_HASH_VALUE", "HASH_VALUE", "ADDRESS", "EXECUTIONS", "TOTAL_DB_TIME", "TOTAL_PRE", "ELAPSED_TIME", "ELAPSED_TIME_PEXEC", "CPU_TIME", "CPU_TIME_PEXEC", "BUFFER_GETS", "BUFFER_GETS_PEXEC", "DISK_READS", "DISK_READS_PEXEC", "ROWS_PROCESSED", "ROWS_PROCESSED_PEXEC", "IO_WAIT_TIME", "IO_WAIT_TIME_PEXEC", "PARSE_CALLS", "SHARABLE_MEM", "VERSION_COUNT", "MODULE"};
constexpr std::string_view kColumns10Gets[] = {"OLD_HASH_VALUE", "HASH_VALUE", "ADDRESS", "EXECUTIONS", "TOTAL_LOGICAL_READS", "TOTAL_PRE", "BUFFER_GETS", "BUFFER_GETS_PEXEC", "DISK_READS", "DISK_READS_PEXEC", "CPU_TIME", "CPU_TIME_PEXEC", "ELAPSED_TIME", "ELAPSED_TIME_PEXEC", "ROWS_PROCESSED", "ROWS_PROCESSED_PEXEC", "IO_WAIT_TIME", "IO_WAIT_TIME_PEXEC", "PARSE_CALLS", "SHARABLE_MEM", "VERSION_COUNT", "MODULE"};
constexpr std::string_view kColumns10Reads[] = {"OLD_HASH_VALUE", "HASH_VALUE", "ADDRESS", "EXECUTIONS", "TOTAL_PHYSICAL_READS", "TOTAL_PRE", "DISK_READS", "DISK_READS_PEXEC", "BUFFER_GETS", "BUFFER_GETS_PEXEC", "CPU_TIME", "CPU_TIME_PEXEC", "ELAPSED_TIME", "ELAPSED_TIME_PEXEC", "ROWS_PROCESSED", "ROWS_PROCESSED_PEXEC", "IO_WAIT_TIME", "IO_WAIT_TIME_PEXEC", "PARSE_CALLS", "SHARABLE_MEM", "VERSION_COUNT", "MODULE"};
constexpr std::string_view kColumns10Executions[] = {"OLD_HASH_VALUE", "HASH_VALUE", "ADDRESS", "TOTAL_EXECUTE_COUNT", "TOTAL_PRE", "EXECUTIONS", "ROWS_PROCESSED", "ROWS_PROCESSED_PEXEC", "CPU_TIME", "CPU_TIME_PEXEC", "ELAPSED_TIME", "ELAPSED_TIME_PEXEC", "BUFFER_GETS", "BUFFER_GETS_PEXEC", "DISK_READS", "DISK_READS_PEXEC", "IO_WAIT_TIME", "IO_WAIT_TIME_PEXEC", "PARSE_CALLS", "SHARABLE_MEM", "VERSION_COUNT", "MODULE"};
constexpr std::string_view kColumns10ParseCalls[] = {"OLD_HASH_VALUE", "HASH_VALUE", "ADDRESS", "TOTAL_PARSE_COUNT", "TOTAL_PRE", "PARSE_CALLS", "EXECUTIONS", "CPU_TIME", "CPU_TIME_PEXEC", "ELAPSED_TIME", "ELAPSED_TIME_PEXEC", "BUFFER_GETS", "BUFFER_GETS_PEXEC", "DISK_READS", "DISK_READS_PEXEC", "ROWS_PROCESSED", "ROWS_PROCESSED_PEXEC", "IO_WAIT_TIME", "IO_WAIT_TIME_PEXEC", "SHARABLE_MEM", "VERSION_COUNT", "MODULE"};
constexpr std::string_view kColumns10SharableMemory[] = {"OLD_HASH_VALUE", "HASH_VALUE", "ADDRESS", "SHARED_POOL_SIZE", "TOTAL_PRE", "SHARABLE_MEM", "PARSE_CALLS", "EXECUTIONS", "VERSION_COUNT", "CPU_TIME", "CPU_TIME_PEXEC", "ELAPSED_TIME", "ELAPSED_TIME_PEXEC", "BUFFER_GETS", "BUFFER_GETS_PEXEC", "DISK_READS", "DISK_READS_PEXEC", "ROWS_PROCESSED", "ROWS_PROCESSED_PEXEC", "IO_WAIT_TIME", "IO_WAIT_TIME_PEXEC", "MODULE"};
constexpr std::string_view kColumns10VersionCount[] = {"OLD_HASH_VALUE", "HASH_VALUE", "ADDRESS", "VERSION_COUNT", "EXECUTIONS", "PARSE_CALLS", "SHARABLE_MEM", "CPU_TIME", "CPU_TIME_PEXEC", "ELAPSED_TIME", "ELAPSED_TIME_PEXEC", "BUFFER_GETS", "BUFFER_GETS_PEXEC", "DISK_READS", "DISK_READS_PEXEC", "ROWS_PROCESSED", "ROWS_PROCESSED_PEXEC", "IO_WAIT_TIME", "IO_WAIT_TIME_PEXEC", "MODULE"};
constexpr std::string_view kColumns10Cluster[] = {"OLD_HASH_VALUE", "HASH_VALUE", "ADDRESS", "EXECUTIONS", "TOTAL_DB_TIME", "TOTAL_PRE", "ELAPSED_TIME", "ELAPSED_TIME_PEXEC", "CLUSTER_WAIT_TIME", "CLUSTER_WAIT_PRE_ELAPSED", "CLUSTER_WAIT_TIME_PEXEC", "CPU_TIME", "CPU_TIME_PEXEC", "BUFFER_GETS", "BUFFER_GETS_PEXEC", "DISK_READS", "DISK_READS_PEXEC", "ROWS_PROCESSED", "ROWS_PROCESSED_PEXEC", "IO_WAIT_TIME", "IO_WAIT_TIME_PEXEC", "PARSE_CALLS", "SHARABLE_MEM", "VERSION_COUNT", "MODULE"};
constexpr std::string_view kColumns10IoWait[] = {"OLD_HASH_VALUE", "HASH_VALUE", "ADDRESS", "EXECUTIONS", "TOTAL_DB_TIME", "TOTAL_PRE", "IO_WAIT_TIME", "IO_WAIT_TIME_PEXEC", "ELAPSED_TIME", "ELAPSED_TIME_PEXEC", "CPU_TIME", "CPU_TIME_PEXEC", "BUFFER_GETS", "BUFFER_GETS_PEXEC", "DISK_READS", "DISK_READS_PEXEC", "ROWS_PROCESSED", "ROWS_PROCESSED_PEXEC", "PARSE_CALLS", "SHARABLE_MEM", "VERSION_COUNT", "MODULE"};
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

bool hasText9(Ordering o)
{
    return o == Ordering::Gets || o == Ordering::Reads || o == Ordering::Executions || o == Ordering::ParseCalls ||
           o == Ordering::SharableMemory || o == Ordering::VersionCount;
}

constexpr int kKinds = 3;
constexpr int kOrderingCount = static_cast<int>(std::size(kOrderings));

struct Catalogue {
    // [version 11, 10, 9][ordering][kind]
    std::array<std::array<std::array<std::string, kKinds>, kOrderingCount>, 3> texts;
};

const Catalogue& catalogue()
{
    static const Catalogue c = [] {
        Catalogue out;
        constexpr Kind kinds[] = {Kind::Total, Kind::Exec, Kind::Time};
        for (const Shape11& s : kShapes11)
            for (Kind k : kinds)
                if (hasKind(s.ordering, k))
                    out.texts[0][static_cast<int>(s.ordering)][static_cast<int>(k)] = text11(s, k);
        const Frame frames[] = {{"10", "OLD_HASH_VALUE", true}, {"9", "HASH_VALUE", false}};
        for (int v = 0; v < 2; ++v)
            for (const Pieces10& p : kPieces10) {
                if (v == 1 && !hasText9(p.ordering))
                    continue;
                for (Kind k : kinds)
                    if (hasKind(p.ordering, k))
                        out.texts[1 + v][static_cast<int>(p.ordering)][static_cast<int>(k)] =
                            text10(frames[v], p, k);
            }
        return out;
    }();
    return c;
}

} // namespace

std::string_view orderingName(Ordering o)
{
    switch (o) {
    case Ordering::Cpu: return "CPU";
    case Ordering::Elapsed: return "ELAPSED";
    case Ordering::Gets: return "GETS";
    case Ordering::Reads: return "READS";
    case Ordering::Executions: return "EXECUTIONS";
    case Ordering::ParseCalls: return "PARSE_CALLS";
    case Ordering::SharableMemory: return "SHARABLE_MEMORY";
    case Ordering::VersionCount: return "VERSION_COUNT";
    case Ordering::Cluster: return "CLUSTER";
    case Ordering::IoWait: return "IO_WAIT";
    }
    return {};
}

std::string_view kindName(Kind k)
{
    switch (k) {
    case Kind::Total: return "TOTAL";
    case Kind::Exec: return "EXEC";
    case Kind::Time: return "TIME";
    }
    return {};
}

bool hasKind(Ordering o, Kind k)
{
    if (k != Kind::Exec)
        return true;
    return o == Ordering::Cpu || o == Ordering::Elapsed || o == Ordering::Gets || o == Ordering::Reads ||
           o == Ordering::Cluster || o == Ordering::IoWait;
}

std::string_view statementText(std::string_view version, Ordering o, Kind k)
{
    int v;
    if (version == "11")
        v = 0;
    else if (version == "10")
        v = 1;
    else if (version == "9")
        v = 2;
    else
        return {};
    return catalogue().texts[v][static_cast<int>(o)][static_cast<int>(k)];
}

} // namespace sqlorderedby
