// Several LAGs of one window take the row before by its rowid, LAST_VALUE
// the last row by its rowid and the row its own columns: the values are the
// functions' (a NULL before stays NULL, the default only where there is no
// row before, rows that tie keep their order and their last row), and forms
// the pass cannot take keep their functions.
#include "XlateHarness.h"

#include "tests/support/FixtureRepository.h"

using namespace xlatetest;
using fixture::FixtureRepository;

namespace {

// Translates the statement with the pass named lagOfRowid switched on or off, so any difference
// between the two translations comes from that pass.
oradb::xlate::Translation translated(const std::string& sql, bool on)
{
    return translatedWith(sql, "lagOfRowid", on);
}

} // namespace

TEST(LagOfRowid, ValuesAreThoseOfTheLags)
{
    FixtureRepository repo;
    Db db(repo.handle());
    // Each call writes one summary row and one sysstat row for the same snapshot and key. The
    // sysstat row's name is the text plus the key (for example "s6"), and its value is the
    // execution count.
    const auto row = [&](long long snap, long long key, const char* text, fixture::Value gets, long long execs) {
        repo.insert("STATS$SQL_SUMMARY", {{"SNAP_ID", snap}, {"DBID", 7LL}, {"INSTANCE_NUMBER", 1LL},
                                          {"TEXT_SUBSET", text}, {"OLD_HASH_VALUE", key}, {"HASH_VALUE", key},
                                          {"BUFFER_GETS", gets}, {"EXECUTIONS", execs}});
        repo.insert("STATS$SYSSTAT", {{"SNAP_ID", snap}, {"DBID", 7LL}, {"INSTANCE_NUMBER", 1LL},
                                      {"STATISTIC#", key}, {"NAME", text + std::to_string(key)}, {"VALUE", execs}});
    };
    // Statement 6: one text, no gets recorded at snapshot 2. Statement 5:
    // two texts in every snapshot (rows that tie on the snapshot), written
    // in either order.
    row(1, 6, "s", 10LL, 1);
    // Gets are NULL at snapshot 2, so at snapshot 3 the LAG of gets must give NULL rather than its
    // default 0.
    row(2, 6, "s", fixture::Value{}, 2);
    row(3, 6, "s", 30LL, 3);
    for (long long s = 1; s <= 3; ++s) {
        // At snapshot 2 the two texts are written in the opposite order, so rows that tie on
        // snap_id arrive in both orders.
        row(s, 5, s == 2 ? "y" : "x", 100 * s, s);
        row(s, 5, s == 2 ? "x" : "y", 1000 * s, 10 * s);
    }
    // All four functions share one window. The gets LAG has default 0, the executions LAG has none
    // (NULL), the snap_id LAG has −1, and LAST_VALUE uses the default frame, which ends at the
    // current row.
    const std::string lags = "lag(buffer_gets, 1, 0) over (partition by old_hash_value order by snap_id) AS pg,"
                             " lag(executions) over (partition by old_hash_value order by snap_id) AS pe,"
                             " lag(snap_id, 1, -1) over (partition by old_hash_value order by snap_id) AS ps,"
                             " last_value(buffer_gets) over (partition by old_hash_value order by snap_id) AS lv";
    struct Case {
        const char* name;
        std::string sql;
        bool applies;
        // Worked example for the first case: snapshot 1 gives pg 0, pe NULL, ps −1 and lv 10.
        // Snapshot 2 gives pg 10, pe 1, ps 1 and lv NULL. Snapshot 3 gives pg NULL, pe 2, ps 2 and
        // lv 30.
        const char* rows; // as Oracle gives them; empty: as the LAGs give them
    };
    const Case cases[] = {
        {"first row: the default, or NULL without one; a NULL before stays NULL; the row's own last value",
         "select * from (select snap_id, " + lags +
             " from stats$sql_summary where old_hash_value = 6 and snap_id between 1 and 3) order by snap_id",
         true, "1|0|<null>|-1|10\n2|10|1|1|<null>\n3|<null>|2|2|30\n"},
        {"rows that tie on the snapshot",
         "select text_subset, " + lags + " from stats$sql_summary where old_hash_value = 5 and snap_id between 1 and 3",
         true, ""},
        {"joined with a view of the snapshots, as a sought key is",
         "select s.text_subset, " + lags +
             " from (select distinct snap_id AS k from stats$sql_summary where dbid = 7 and snap_id between 2 and 3) ks,"
             " stats$sql_summary s where s.snap_id = ks.k and s.old_hash_value = 5 and s.dbid = 7",
         true, ""},
        {"a LAG whose default reads a column stays a LAG beside the others",
         "select snap_id, " + lags +
             ", lag(executions, 1, buffer_gets) over (partition by old_hash_value order by snap_id) AS pd"
             " from stats$sql_summary where old_hash_value = 6",
         true, ""},
        {"LAST_VALUE over another window than the LAGs'",
         "select snap_id, lag(executions) over (partition by old_hash_value order by snap_id) AS a,"
         " lag(buffer_gets) over (partition by old_hash_value order by snap_id) AS b,"
         " last_value(executions) over (partition by text_subset order by snap_id) AS lt"
         " from stats$sql_summary where old_hash_value = 5",
         true, ""},
        {"LAST_VALUEs over two windows",
         "select snap_id, " + lags +
             ", last_value(executions) over (partition by text_subset order by snap_id) AS lt"
             " from stats$sql_summary where old_hash_value = 5",
         false, ""},
        {"LAGs of two windows",
         "select snap_id, lag(executions) over (order by snap_id) AS a,"
         " lag(buffer_gets) over (partition by old_hash_value order by snap_id) AS b from stats$sql_summary",
         false, ""},
        {"two rows back",
         "select snap_id, lag(executions, 2) over (order by snap_id) AS a,"
         " lag(buffer_gets, 2) over (order by snap_id) AS b from stats$sql_summary where old_hash_value = 6",
         false, ""},
        {"a table without a rowid",
         "select snap_id, lag(value) over (order by snap_id, name) AS a, lag(name) over (order by snap_id, name) AS b"
         " from stats$sysstat",
         false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto on = translated(c.sql, true);
        const auto off = translated(c.sql, false);
        // The pass counts as applied exactly when it changed the translated text.
        EXPECT_EQ(on.sql != off.sql, c.applies) << on.sql;
        std::string rows;
        // If a run throws, rows stays empty, so the check after the catch also fails for that
        // case.
        try {
            rows = joined(db.run(on, {}));
            EXPECT_EQ(rows, joined(db.run(off, {})));
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what() << "\n" << on.sql;
        }
        // An empty expectation checks only that the on and off results agreed above and that some
        // rows came back.
        if (*c.rows)
            EXPECT_EQ(rows, c.rows);
        else
            EXPECT_FALSE(rows.empty());
    }
}
