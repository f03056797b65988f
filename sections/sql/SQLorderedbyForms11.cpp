/*
 * Builds the Oracle 11 ranking statement text for one ordering and kind from a table of
 * per-ordering shapes. oracle11Text finds the ordering's Shape11 row and passes it to text11.
 * text11 nests the outer column list, a rownum-limited or key-filtered layer, and the ranking
 * layer CC. CC is computed over AA (instanceTotal11, built from two totalRow11 snapshot rows)
 * cross-joined with BB (statementDeltas11). BB is the same for every shape; every other piece
 * reads the shape's fields. The text uses binds :B1 (dbid), :B2 (instance number), :B3 and :B4
 * (start and end snap ids), :B5 (an OLD_HASH_VALUE), plus :PAR and :TOP_NUM.
 */
#include "SQLorderedbyForms.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "sections/common/SqlText.h"

namespace sqlorderedby {
namespace {

using Text = section::SqlBuilder;
using section::sqlJoin;

// ===========================================================================
// Oracle 11: the statement deltas BB, the instance total AA, the ranking
// layer CC, the ordered selection and the outer select.
// ===========================================================================

enum class Total11 { TimeModel, SysStat, Parameter, SnapshotOnly };
// The where-condition that the TOTAL and EXEC rankings apply to CC before ordering.
enum class Threshold11 { ShareOverPar, SharableMemTh, VersionCountTh, PositiveClusterWait };

// An empty alias means AA carries no total (SnapshotOnly). CC then drops totalColumn, TOTAL_PRE
// and the bare alias column.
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

// Orders each old_hash_value's rows by snapshot, so every lag sees the same group's previous
// snapshot row. Because address is not in the partition, a lag can step across a change of
// address.
constexpr std::string_view kWindow11 = "over (partition by old_hash_value,dbid,instance_number order by snap_id)";

// Sums a counter's increases per snapshot. The first window row at :B3 adds 0. A first row at a
// later snapshot has prev_address hextoraw(0), so it counts its whole value. A changed address or
// a counter that fell also counts the whole current value; otherwise the row adds current minus
// previous. Example: 100 at :B3, then 150, then 40 gives 0 + 50 + 40 = 90.
std::string delta11(std::string_view c)
{
    return sqlJoin({"sum(case when snap_id = :B3 and prev_snap_id = -1 then 0 else case when (address != prev_address) or (",
                c, " < prev_", c, ") then ", c, " else ", c, " - prev_", c, " end end) AS delta_", c});
}

// Only rows at the end snapshot :B4 add their last_ value, so the group gets that snapshot's
// value, or 0 if it has no row there.
std::string lastAt11(std::string_view c)
{
    return sqlJoin({"sum(case when snap_id = :B4 then last_", c, " else 0 end) AS last_", c});
}

// BB: one row per statement group with its increases over the interval.
std::string statementDeltas11()
{
    // Lag defaults are -1 for snap_id, hextoraw(0) for address and 0 for counters; delta11 tests
    // for the first two defaults. With an ordered window, the default last_value frame ends at the
    // current row.
    std::vector<std::string> window = {"snap_id", "old_hash_value", "hash_value", "text_subset", "module", "address",
                                       sqlJoin({"lag(snap_id, 1, -1) ", kWindow11, " AS prev_snap_id"}),
                                       sqlJoin({"lag(address, 1, hextoraw(0)) ", kWindow11, " AS prev_address"})};
    // First the ten raw counters, then their ten lagged prev_ values; delta11 needs both names for
    // each counter.
    for (std::string_view c : kCounters11)
        window.emplace_back(c);
    for (std::string_view c : kCounters11)
        window.push_back(sqlJoin({"lag(", c, ", 1, 0) ", kWindow11, " AS prev_", c}));
    window.emplace_back("sharable_mem");
    window.push_back(sqlJoin({"last_value(sharable_mem) ", kWindow11, " AS last_sharable_mem"}));
    window.push_back(sqlJoin({"last_value(version_count) ", kWindow11, " AS last_version_count"}));

    // Collapses each group's window rows into summed increases, peak sharable_mem and
    // version_count, and their end-snapshot values.
    const std::vector<std::string> grouped = {
        "old_hash_value", "text_subset", "module",
        delta11("buffer_gets"), delta11("executions"), delta11("cpu_time"), delta11("elapsed_time"),
        delta11("disk_reads"), delta11("user_io_wait_time"), delta11("parse_calls"),
        "max(sharable_mem) AS max_sharable_mem", lastAt11("sharable_mem"),
        delta11("version_count"), "max(version_count) AS max_version_count", lastAt11("version_count"),
        delta11("cluster_wait_time"), delta11("rows_processed"), "hash_value", "address"};

    // The aliases of grouped, in the same order. This extra select layer lets the where below test
    // the aliases, which the grouping select itself cannot reference.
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
    // The innermost select reads every snapshot from :B3 through :B4 inclusive for the one dbid
    // and instance.
    t << "from (" << "select /*+ first_rows */";
    t.list(window);
    t << "from stats$sql_summary s"
      << "where s.snap_id between :B3 and :B4"
      << "and s.dbid = :B1"
      << "and s.instance_number = :B2";
    // hash_value and address are in the group key, so one old_hash_value can give several BB rows.
    t << ")" << "group by old_hash_value,text_subset,module,hash_value,address";
    // A group stays only if one of these listed counters rose, or its peak memory or version count
    // reaches the end snapshot's limit.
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
    // The start row (end false) reads snapshot :B3 into START_VALUE; the end row reads :B4 into
    // END_VALUE.
    const std::string_view value = end ? "END_VALUE" : "START_VALUE";
    const std::string_view snap = end ? ":B4" : ":B3";
    Text t;
    // Each source leaves its where clause open for the shared tail below. SnapshotOnly has no
    // where clause yet.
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
        // MAX over both parameter names yields one value per snapshot, which is why the group by
        // below is needed.
        break;
    case Total11::SnapshotOnly:
        t << "select st.DBID, st.INSTANCE_NUMBER, st.SNAP_TIME, st.SNAP_ID"
          << "from stats$snapshot st";
        break;
    }
    // SnapshotOnly starts the where clause here; every other source extends its own.
    t << (s.source == Total11::SnapshotOnly ? "where st.DBID = :B1" : "and st.DBID = :B1")
      << "and st.INSTANCE_NUMBER = :B2" << sqlJoin({"and st.SNAP_ID = ", snap});
    // Parameter's MAX needs the grouping. SnapshotOnly groups by the same four columns with no
    // aggregate.
    if (s.source == Total11::Parameter || s.source == Total11::SnapshotOnly)
        t << "group by st.DBID,st.INSTANCE_NUMBER,st.SNAP_TIME,st.SNAP_ID";
    return std::move(t).str();
}

// AA: the instance's total of the ordering over the interval, one row.
std::string instanceTotal11(const Shape11& s)
{
    // TimeModel and SysStat values are cumulative, so the total is end minus start. Example: DB
    // time 5,000,000 at :B3 and 12,000,000 at :B4 gives 7,000,000, which totalColumn shows as 7
    // after dividing by 1000000. Parameter takes the end size alone.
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
    // Rows a and b are paired by dbid and instance. If either snapshot row is missing, AA is
    // empty, and so CC is empty too.
    t << "from (" << totalRow11(s, false) << ") a," << "(" << totalRow11(s, true) << ") b"
      << "where a.DBID = b.DBID" << "and a.INSTANCE_NUMBER = b.INSTANCE_NUMBER";
    return std::move(t).str();
}

// CC's columns.
std::vector<std::string> rankingColumns11(const Shape11& s)
{
    // Counters from BB are read unqualified; the total is read through AA. Times are microseconds,
    // so dividing by 1000000 gives seconds. Each decode shows a blank instead of dividing by a
    // zero execution count or total. Example: delta_cpu_time 2,500,000 against DB_CPU_VALUE
    // 10,000,000 gives TOTAL_PRE 25.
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
    // In kShapes11 only the Cluster row sets clusterColumns.
    if (s.clusterColumns) {
        c.emplace_back("decode(delta_elapsed_time, 0, ' ',ROUND(100*delta_cluster_wait_time/delta_elapsed_time,1)) "
                       "AS CLUSTER_WAIT_PRE_ELAPSED");
        c.emplace_back("decode(delta_executions, 0, ' ',ROUND(delta_cluster_wait_time/1000000/delta_executions,2)) "
                       "AS CLUSTER_WAIT_TIME_PEXEC");
    }
    // A null module is shown as a single blank.
    c.emplace_back("DECODE(module,null, ' ',module) AS MODULE");
    // The alias is carried bare so that threshold11 can read CC.<alias>.
    if (!s.alias.empty())
        c.emplace_back(s.alias);
    return c;
}

// The outer columns: the key, the module, the ordering's lead, then every
// standard block the lead does not hold, then the hash value and address.
std::vector<std::string> outerColumns11(const Shape11& s)
{
    // A lead name found in this list is not repeated here. Example for Gets: after its lead come
    // CPU_TIME, CPU_TIME_PEXEC, ELAPSED_TIME, ELAPSED_TIME_PEXEC, ROWS_PROCESSED and the rest.
    // Every lead name must be a CC column.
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
    // ADDRESS is raw, so it is shown as hex text.
    c.emplace_back("RAWTOHEX(ADDRESS) AS ADDRESS");
    return c;
}

// For ShareOverPar, a zero total gives 2 > 1, so every row passes. A null total gives 2 > 2, so
// none pass. Otherwise the row passes when 100*rankKey/total exceeds :PAR; for example 300 of
// 10,000 gives 3 > 1. The other cases compare peaks with the end snapshot's limits or require some
// cluster wait.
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

// rownum is assigned before the same level's order by, so the limit sits one level outside the
// ordered select and keeps the top :TOP_NUM rows after ordering. EXEC orders by rankKey per
// execution, with 0 where there are no executions; ties fall back to OLD_HASH_VALUE. TIME skips
// the threshold and ordering and keeps the rows of statement :B5. Each case must close the "from
// (" opened before the ranking select.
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
// Each lead names CC columns in the order the outer select shows them.
constexpr std::string_view kLeadCpu[] = {"EXECUTIONS", "TOTAL_DB_CPU", "TOTAL_PRE", "CPU_TIME", "CPU_TIME_PEXEC"};
constexpr std::string_view kLeadElapsed[] = {
    "EXECUTIONS", "TOTAL_DB_TIME", "TOTAL_PRE", "ELAPSED_TIME", "ELAPSED_TIME_PEXEC"
};
constexpr std::string_view kLeadGets[] = {
    "EXECUTIONS", "TOTAL_LOGICAL_READS", "TOTAL_PRE", "BUFFER_GETS", "BUFFER_GETS_PEXEC", "DISK_READS",
    "DISK_READS_PEXEC"
};
constexpr std::string_view kLeadReads[] = {
    "EXECUTIONS", "TOTAL_PHYSICAL_READS", "TOTAL_PRE", "DISK_READS", "DISK_READS_PEXEC", "BUFFER_GETS",
    "BUFFER_GETS_PEXEC"
};
constexpr std::string_view kLeadExecutions[] = {
    "TOTAL_EXECUTE_COUNT", "TOTAL_PRE", "EXECUTIONS", "ROWS_PROCESSED", "ROWS_PROCESSED_PEXEC"
};
constexpr std::string_view kLeadParseCalls[] = {"TOTAL_PARSE_COUNT", "TOTAL_PRE", "PARSE_CALLS", "EXECUTIONS"};
constexpr std::string_view kLeadSharableMemory[] = {
    "SHARED_POOL_SIZE", "TOTAL_PRE", "MAX_SHARABLE_MEM", "LAST_SHARABLE_MEM", "EXECUTIONS", "PARSE_CALLS",
    "MAX_VERSION_COUNT", "LAST_VERSION_COUNT", "DELTA_VERSION_COUNT"
};
constexpr std::string_view kLeadVersionCount[] = {
    "MAX_VERSION_COUNT", "LAST_VERSION_COUNT", "DELTA_VERSION_COUNT", "EXECUTIONS", "PARSE_CALLS",
    "MAX_SHARABLE_MEM", "LAST_SHARABLE_MEM"
};
constexpr std::string_view kLeadCluster[] = {
    "EXECUTIONS", "TOTAL_DB_TIME", "TOTAL_PRE", "ELAPSED_TIME", "ELAPSED_TIME_PEXEC", "CLUSTER_WAIT_TIME",
    "CLUSTER_WAIT_PRE_ELAPSED", "CLUSTER_WAIT_TIME_PEXEC"
};
constexpr std::string_view kLeadIoWait[] = {
    "EXECUTIONS", "TOTAL_DB_TIME", "TOTAL_PRE", "IO_WAIT_TIME", "IO_WAIT_TIME_PEXEC"
};
// Fields follow Shape11's order. VersionCount has no total, and its lead has no TOTAL_PRE. Cluster
// ranks by DELTA_CLUSTER_WAIT_TIME while its share is delta_elapsed_time over DB time.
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

} // namespace

// A linear search of kShapes11, which has a row for each of the ten orderings. An ordering without
// a row yields an empty string.
std::string oracle11Text(Ordering o, Kind k)
{
    for (const Shape11& s : kShapes11)
        if (s.ordering == o)
            return text11(s, k);
    return {};
}

} // namespace sqlorderedby
