// A statement over one interval costs the same whatever the repository holds.
#include "XlateHarness.h"

#include "tests/support/FixtureRepository.h"

using namespace xlatetest;

namespace {

// Virtual-machine steps of one run of a translated statement.
int vmSteps(sqlite3* db, const std::string& oracleSql, const std::map<std::string, double>& binds)
{
    // translate returns the SQLite text in t.sql and the bind names in t.binds; the name at index
    // k is bound to parameter k + 1, because SQLite numbers parameters from 1.
    const auto& t = oradb::xlate::translate(oracleSql);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, t.sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    // binds.at throws std::out_of_range if the translation names a bind the map lacks, so each
    // test's map must hold every name the statement uses.
    for (std::size_t k = 0; k < t.binds.size(); ++k)
        sqlite3_bind_double(stmt, static_cast<int>(k + 1), binds.at(t.binds[k]));
    // Each row is stepped through and thrown away, because only the cost is measured. The loop
    // also ends on SQLITE_DONE or on an error, and neither is reported here.
    while (sqlite3_step(stmt) == SQLITE_ROW) {
    }
    // The counter is read before sqlite3_finalize, which destroys the statement. Passing 0 leaves
    // the counter unreset.
    const int steps = sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_VM_STEP, 0);
    sqlite3_finalize(stmt);
    return steps;
}

// Writes snapshots × 3 rows for DBID 7, instance 1: the recursive CTE counts 1..snapshots and is
// crossed with statistics 1 to 3, with value = snapshot × statistic. For example, 10 snapshots
// give 30 rows, and snapshot 6, statistic 3 holds 18.
void fill(fixture::FixtureRepository& repo, int snapshots)
{
    Db db(repo.handle());
    db.exec("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < " + std::to_string(snapshots)
            + ") INSERT INTO STATS$SYSSTAT (SNAP_ID, DBID, INSTANCE_NUMBER, \"STATISTIC#\", NAME, VALUE)"
              " SELECT s.n, 7, 1, k.n, 'stat ' || k.n, s.n * k.n FROM s,"
              " (SELECT 1 AS n UNION ALL SELECT 2 UNION ALL SELECT 3) k");
}

// Both repositories hold snapshots 5 and 6, which are the ones the binds name. Only the rows
// outside the interval differ between them, so equal step counts mean the cost does not grow with
// those rows.
TEST(IntervalCost, SameStepsOnTenAndTwoThousandSnapshots)
{
    // For each statistic k, the delta is 6k − 5k = k, so rownum <= 2 keeps statistics 3 and 2.
    // PER_SECOND rounds k / 3600 to one decimal and gives 0.
    const std::string sql =
        "select * from (select e.name, e.value - nvl(b.value, 0) AS delta,"
        " DECODE(:ela,0,' ',ROUND((e.value - nvl(b.value, 0)) / :ela,1)) AS PER_SECOND"
        " from stats$sysstat b, stats$sysstat e, (select name, value from stats$sysstat where dbid = :B1"
        " and instance_number = :B2 and snap_id = :B4 order by value) s"
        " where b.snap_id(+) = :B3 and e.snap_id = :B4 and b.dbid(+) = :B1 and e.dbid = :B1"
        " and b.instance_number(+) = :B2 and e.instance_number = :B2 and b.name(+) = e.name"
        " and s.name = e.name"
        " order by delta desc) where rownum <= 2";
    const std::map<std::string, double> binds = {{"B1", 7}, {"B2", 1}, {"B3", 5}, {"B4", 6}, {"ELA", 3600}};
    fixture::FixtureRepository small, large;
    fill(small, 10);
    fill(large, 2000);
    const int few = vmSteps(small.handle(), sql, binds);
    const int many = vmSteps(large.handle(), sql, binds);
    // A statement that did no work would make the equality below hold trivially, so the count must
    // be positive.
    EXPECT_GT(few, 0);
    EXPECT_EQ(few, many);
}

} // namespace

namespace {

// Fills the cache-transfer table: three classes per snapshot, with every counter set to the
// snapshot number.
void fillTransfers(fixture::FixtureRepository& repo, int snapshots)
{
    Db db(repo.handle());
    db.exec("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < " + std::to_string(snapshots)
            + ") INSERT INTO STATS$INSTANCE_CACHE_TRANSFER (SNAP_ID, DBID, INSTANCE_NUMBER, INSTANCE, CLASS, CR_BLOCK,"
              " CR_BUSY, CR_CONGESTED, CURRENT_BLOCK, CURRENT_BUSY, CURRENT_CONGESTED)"
              " SELECT s.n, 7, 1, 2, c.n, s.n, s.n, s.n, s.n, s.n, s.n FROM s,"
              " (SELECT 'data block' AS n UNION ALL SELECT 'undo block' UNION ALL SELECT 'segment header') c");
}

} // namespace

// A grouped WITH block that two inline views read with the interval's
// snapshot: the views' conditions reach the block's rows.
TEST(IntervalCost, GroupedWithBlockReadByTwoViewsOfTheInterval)
{
    // 'segment header' falls into 'others', which gives three classes. At snapshot 6 each class
    // has totcr 6 + 6 = 12, and at snapshot 5 it has 10, so every TOTCR is 2.
    const std::string sql =
        "with t AS (select snap_id, instance,"
        " case when class in ('data block', 'undo block') then class else 'others' end AS class,"
        " sum(cr_block) AS cr_block, sum(cr_block) + sum(cr_busy) AS totcr from stats$instance_cache_transfer"
        " where instance_number = :B2 and dbid = :B1"
        " group by snap_id, instance, case when class in ('data block', 'undo block') then class else 'others' end)"
        " select e.instance AS INST, e.class AS BLOCK_CLASS, e.totcr - nvl(b.totcr, 0) AS TOTCR"
        " from (select * from t where snap_id = :B3) b, (select * from t where snap_id = :B4) e"
        " where b.class(+) = e.class and b.instance(+) = e.instance order by totcr desc";
    const std::map<std::string, double> binds = {{"B1", 7}, {"B2", 1}, {"B3", 5}, {"B4", 6}};
    fixture::FixtureRepository small, large;
    fillTransfers(small, 10);
    fillTransfers(large, 2000);
    const int few = vmSteps(small.handle(), sql, binds);
    const int many = vmSteps(large.handle(), sql, binds);
    EXPECT_GT(few, 0);
    // The grouped block may cost somewhat more on the large repository, up to half as much again.
    // The integer arithmetic means few = 1001 allows fewer than 1501.
    EXPECT_LT(many, few * 3 / 2);
}

namespace {

// One statement captured with its plan at every snapshot, as one that stays
// in the shared pool is.
void fillPlanUsage(fixture::FixtureRepository& repo, int snapshots)
{
    Db db(repo.handle());
    // Statements 100 and 200 are captured at every snapshot, with plan hash values 1000 and 2000.
    db.exec("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < " + std::to_string(snapshots)
            + ") INSERT INTO STATS$SQL_PLAN_USAGE (SNAP_ID, DBID, INSTANCE_NUMBER, OLD_HASH_VALUE, HASH_VALUE,"
              " TEXT_SUBSET, PLAN_HASH_VALUE, COST) SELECT s.n, 7, 1, k.n, k.n, 'text', k.n * 10, 1 FROM s,"
              " (SELECT 100 AS n UNION ALL SELECT 200) k");
    // Plan 1000 has two steps and plan 2000 has one.
    db.exec("INSERT INTO STATS$SQL_PLAN (PLAN_HASH_VALUE, ID, OPERATION) VALUES (1000, 0, 'SELECT STATEMENT'),"
            " (1000, 1, 'TABLE ACCESS'), (2000, 0, 'SELECT STATEMENT')");
}

} // namespace

// A statement's plans within the interval, by either key: the usage rows of
// the interval's snapshots only, not every snapshot that captured it.
TEST(IntervalCost, PlansOfAStatementCapturedAtEverySnapshot)
{
    // The same check runs once for each key column. Each pass builds fresh repositories, so the
    // two runs share no data.
    for (const char* key : {"old_hash_value", "hash_value"}) {
        const std::string sql = std::string("select id, operation from stats$sql_plan where plan_hash_value in ("
                                            " select plan_hash_value from stats$sql_plan_usage spu"
                                            " where spu.snap_id between :B3 and :B4 and spu.dbid = :B1"
                                            " and spu.instance_number = :B2 and spu.") +
                                key + " = :B5 and spu.plan_hash_value > 0) order by plan_hash_value, id";
        fixture::FixtureRepository small, large;
        fillPlanUsage(small, 10);
        fillPlanUsage(large, 2000);
        const std::map<std::string, double> binds = {{"B1", 7}, {"B2", 1}, {"B3", 5}, {"B4", 6}, {"B5", 100}};
        // Key 100 picks plan 1000 alone, so the result is its two steps in id order, and plan 2000
        // of statement 200 is left out.
        EXPECT_EQ(Db(small.handle()).query(sql, {{"B1", 7.0}, {"B2", 1.0}, {"B3", 5.0}, {"B4", 6.0}, {"B5", 100.0}}),
                  (std::vector<Row>{{"0", "SELECT STATEMENT"}, {"1", "TABLE ACCESS"}}));
        const int few = vmSteps(small.handle(), sql, binds);
        const int many = vmSteps(large.handle(), sql, binds);
        EXPECT_GT(few, 0) << key;
        // Streaming the key names which of the two loop passes failed.
        EXPECT_EQ(few, many) << key;
    }
}
