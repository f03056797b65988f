// The plain one-pass queries of the floor bench. See FloorQueries.h.
#include "FloorQueries.h"

#include <sqlite3.h>

#include "platform/oradb/LocalDriver.h"

namespace floorbench {
namespace {

// The snapshots of the instance, in the order of the table's key, so that a
// window over SNAP_ID and a grouping by it need no sort.
constexpr const char* kSnapshots = R"("STATS$SNAPSHOT" st)";
constexpr const char* kInstance = "st.DBID = ?1 AND st.INSTANCE_NUMBER = ?2";

// A row of `table` at the snapshot `st` keyed by `column` = `key` (a quoted
// text or a parameter), joined on its whole primary key: one index look-up
// per snapshot, NULL columns where the row is missing.
std::string atSnapshot(const char* table, const char* alias, const char* column, const char* key)
{
    return std::string(" LEFT JOIN \"") + table + "\" " + alias + " ON " + alias + ".SNAP_ID = st.SNAP_ID AND " + alias
         + ".DBID = ?1 AND " + alias + ".INSTANCE_NUMBER = ?2 AND " + alias + "." + column + " = " + key;
}

std::string sysstat(const char* alias, const char* name)
{
    return atSnapshot("STATS$SYSSTAT", alias, "NAME", (std::string("'") + name + "'").c_str());
}

// The user commits plus rollbacks of the snapshot, for joins of both rows.
std::string transactionJoins() { return sysstat("uc", "user commits") + sysstat("ur", "user rollbacks"); }
constexpr const char* kTransactions = "(uc.VALUE + ur.VALUE)";

} // namespace

void applyPlanSettings(sqlite3* db)
{
    oradb::applyRepositoryPlanSettings(db);
}

std::string redoFloor()
{
    return std::string(R"(WITH
  v AS (SELECT lag(st.SNAP_ID) OVER w AS b, st.SNAP_ID AS e, st.SNAP_TIME - lag(st.SNAP_TIME) OVER w AS secs,
               rs.VALUE - lag(rs.VALUE) OVER w AS redo, )")
         + kTransactions + " - lag(" + kTransactions + ") OVER w AS tx\n        FROM " + kSnapshots
         + sysstat("rs", "redo size") + transactionJoins() + "\n        WHERE " + kInstance + R"( WINDOW w AS (ORDER BY st.SNAP_ID))
SELECT b, e, redo * 1.0 / secs, redo * 1.0 / tx FROM v WHERE b IS NOT NULL)";
}

// No values for an interval whose row the section leaves out: the event
// missing at its end, no waits, or under a millisecond waited where
// timed_statistics is the same at both ends.
std::string waitFloor()
{
    return std::string(R"(WITH
  v AS (SELECT lag(st.SNAP_ID) OVER w AS b, st.SNAP_ID AS e, ev.SNAP_ID AS present,
               coalesce(ev.TOTAL_WAITS, 0) - lag(coalesce(ev.TOTAL_WAITS, 0)) OVER w AS waits,
               coalesce(ev.TOTAL_TIMEOUTS, 0) - lag(coalesce(ev.TOTAL_TIMEOUTS, 0)) OVER w AS timeouts,
               (coalesce(ev.TIME_WAITED_MICRO, 0) - lag(coalesce(ev.TIME_WAITED_MICRO, 0)) OVER w) / 1000000.0 AS secs,
               )")
         + kTransactions + " - lag(" + kTransactions + R"() OVER w AS tx, pa.VALUE IS lag(pa.VALUE) OVER w AS timed
        FROM )"
         + kSnapshots + atSnapshot("STATS$SYSTEM_EVENT", "ev", "EVENT", "?3") + transactionJoins()
         + atSnapshot("STATS$PARAMETER", "pa", "NAME", "'timed_statistics'") + "\n        WHERE " + kInstance
         + R"( WINDOW w AS (ORDER BY st.SNAP_ID))
SELECT b, e, waits, 100.0 * timeouts / waits, secs, secs * 1000.0 / waits, CASE WHEN tx <> 0 THEN waits * 1.0 / tx END
FROM v WHERE b IS NOT NULL AND present IS NOT NULL AND waits > 0 AND (NOT timed OR secs >= 0.001))";
}

// Per interval whose begin snapshot is of level 7 or above: every segment
// row of the end snapshot with its row of the begin snapshot (by key), the
// positive differences summed. The groups come in the order the snapshots
// are read (their key), so grouping sorts nothing; `p` gives each end
// snapshot its begin snapshot (a look-up per snapshot, not per segment).
std::string segmentFloor()
{
    return std::string(R"(WITH
  p AS MATERIALIZED (SELECT lag(SNAP_ID) OVER w AS b, SNAP_ID AS e, lag(SNAP_LEVEL) OVER w AS blevel
        FROM "STATS$SNAPSHOT" WHERE DBID = ?1 AND INSTANCE_NUMBER = ?2 WINDOW w AS (ORDER BY SNAP_ID)),
  g AS (SELECT p.b, st.SNAP_ID AS e,
               sum(e.LOGICAL_READS - coalesce(b.LOGICAL_READS, 0))
                   FILTER (WHERE e."OBJ#" = ?3 AND e."DATAOBJ#" = ?4 AND e."TS#" = ?5
                                 AND e.LOGICAL_READS - coalesce(b.LOGICAL_READS, 0) > 0) AS mine,
               sum(e.LOGICAL_READS - coalesce(b.LOGICAL_READS, 0))
                   FILTER (WHERE e.LOGICAL_READS - coalesce(b.LOGICAL_READS, 0) > 0) AS total
        FROM )") + kSnapshots + R"( CROSS JOIN p ON p.e = st.SNAP_ID
        CROSS JOIN "STATS$SEG_STAT" e ON e.SNAP_ID = st.SNAP_ID AND e.DBID = ?1 AND e.INSTANCE_NUMBER = ?2
        LEFT JOIN "STATS$SEG_STAT" b ON b.SNAP_ID = p.b AND b.DBID = ?1 AND b.INSTANCE_NUMBER = ?2
                                    AND b."TS#" = e."TS#" AND b."OBJ#" = e."OBJ#" AND b."DATAOBJ#" = e."DATAOBJ#"
        WHERE )" + kInstance + R"( AND p.blevel >= 7
        GROUP BY st.SNAP_ID)
SELECT b, e, mine, 100.0 * mine / total FROM g WHERE mine IS NOT NULL)";
}

// Executions, the instance's logical reads, the statement's share of them,
// buffer gets (and per execution), disk reads, CPU and elapsed seconds,
// rows, parse calls. A statement with one row per snapshot (the demo's) has,
// in an interval, the end row's counters less the begin row's (the end
// row's alone where the begin snapshot has no row, the address changed or a
// counter went down); an interval with more rows at either end gives more
// than one row, which the bench does not compare. The statement's rows are
// paired by key at both ends (two look-ups per interval: cheaper than
// grouping and lagging every counter), the logical reads are read once per
// snapshot.
std::string historyFloor()
{
    const auto delta = [](const char* c) {
        return std::string("CASE WHEN s.ADDRESS IS NOT r.ADDRESS OR s.") + c + " < r." + c + " OR r.SNAP_ID IS NULL"
             + " THEN s." + c + " ELSE s." + c + " - r." + c + " END";
    };
    return std::string(R"(WITH
  p AS (SELECT lag(st.SNAP_ID) OVER w AS b, st.SNAP_ID AS e, lr.VALUE - lag(lr.VALUE) OVER w AS lr
        FROM )") + kSnapshots + sysstat("lr", "session logical reads") + "\n        WHERE " + kInstance
         + R"( WINDOW w AS (ORDER BY st.SNAP_ID)),
  v AS (SELECT p.b, p.e, )"
         + delta("EXECUTIONS") + " AS execs, " + delta("BUFFER_GETS") + " AS gets, " + delta("DISK_READS")
         + " AS reads, " + delta("CPU_TIME") + " AS cpu, " + delta("ELAPSED_TIME") + " AS ela, "
         + delta("ROWS_PROCESSED") + " AS nrows, " + delta("PARSE_CALLS") + R"( AS parses, p.lr
        FROM p JOIN "STATS$SQL_SUMMARY" s ON s.SNAP_ID = p.e AND s.DBID = ?1 AND s.INSTANCE_NUMBER = ?2
                                          AND s.OLD_HASH_VALUE = ?3
        LEFT JOIN "STATS$SQL_SUMMARY" r ON r.SNAP_ID = p.b AND r.DBID = ?1 AND r.INSTANCE_NUMBER = ?2
                                         AND r.OLD_HASH_VALUE = ?3
        WHERE p.b IS NOT NULL)
SELECT b, e, execs, lr, CASE WHEN lr <> 0 THEN 100.0 * gets / lr END, gets,
       CASE WHEN execs <> 0 THEN gets * 1.0 / execs END, reads, cpu / 1e6, ela / 1e6, nrows, parses
FROM v WHERE execs > 0 OR gets > 0 OR cpu > 0 OR reads > 0 OR parses > 0)";
}

} // namespace floorbench
