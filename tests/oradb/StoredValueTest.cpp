#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/oradb/EngineMemory.h"
#include "platform/oradb/OraDatabase.h"
#include "platform/oradb/OraError.h"
#include "platform/oradb/xlate/Translator.h"
#include "tests/support/FixtureRepository.h"

#include <sqlite3.h>

// A repository file written by hand can hold in a NUMBER or DATE column what
// Oracle never could: a text, a blob. Every read of such a value as a figure
// is Oracle's error naming the column; no statement runs past its deadline
// or its memory bound.

namespace {

// Every value of the first column, joined by '|', or the error message.
std::string values(oradb::OraDatabase& db, const std::string& sql)
{
    try {
        auto rows = db.DbCreateDynaset(sql, oradb::ORADYN_DEFAULT_OPTIONS);
        std::string out;
        for (; !rows->IsEOF(); rows->MoveNext()) {
            const auto f = rows->fieldAt(0);
            out += (out.empty() ? "" : "|") + (f.isNull() ? std::string("<null>") : f.value());
        }
        return out.empty() ? "<no rows>" : out;
    } catch (const oradb::OraError& e) {
        return e.what();
    }
}

using fixture::exec;

// 'redo size' of snapshots 1, 2, 3: 100, 200, 300; `bad` (an SQL literal)
// replaces snapshot 2's when given.
void sysstat(fixture::FixtureRepository& repo, const std::string& bad)
{
    for (long long snap = 1; snap <= 3; ++snap)
        repo.insert("STATS$SYSSTAT", {{"SNAP_ID", snap}, {"DBID", 7LL}, {"INSTANCE_NUMBER", 1LL},
                                      {"STATISTIC#", 1LL}, {"NAME", std::string("redo size")}, {"VALUE", snap * 100}});
    if (!bad.empty())
        exec(repo.handle(), "UPDATE \"STATS$SYSSTAT\" SET \"VALUE\" = " + bad + " WHERE \"SNAP_ID\" = 2");
}

struct Read {
    const char* name;
    const char* sql;
    const char* clean; // the answer over the clean rows
};

// Each way a statement reads VALUE as a figure.
const Read kNumberReads[] = {
    {"plus", "select value + 1 from stats$sysstat where snap_id = 2", "201"},
    {"times", "select value * 2 from stats$sysstat where snap_id = 2", "400"},
    {"unary minus", "select -value from stats$sysstat where snap_id = 2", "-200"},
    {"comparison", "select snap_id from stats$sysstat where value > 1e15", "<no rows>"},
    // A text or a blob sorts after every number: a condition it fails
    // would drop its row unseen unless the check comes first.
    {"comparison it fails", "select count(*) from stats$sysstat where value < 1e15", "3"},
    {"order", "select snap_id from stats$sysstat order by value desc", "3|2|1"},
    {"nvl", "select nvl(value, 0) from stats$sysstat where snap_id = 2", "200"},
    {"greatest", "select greatest(value, 0) from stats$sysstat where snap_id = 2", "200"},
    {"least", "select least(value, 1000) from stats$sysstat where snap_id = 2", "200"},
    {"fetch", "select value from stats$sysstat where snap_id = 2", "200"},
    {"max", "select max(value) from stats$sysstat", "300"},
    {"through a view", "select v + 1 from (select value v, snap_id s from stats$sysstat) where s = 2", "201"},
    {"delta of two rows",
     "select e.value - b.value from stats$sysstat b, stats$sysstat e where b.snap_id = 1 and e.snap_id = 2", "100"},
    {"delta of two rows, filtered on it",
     "select e.value - b.value from stats$sysstat b, stats$sysstat e where b.snap_id = 1 and e.snap_id = 2"
     " and e.value - b.value > 0",
     "100"},
    // One row of each table (its whole key given): the checks of both may
    // be one term, tested with the second row, but never after a condition
    // that reads the values of the first alone.
    {"one row of each, filtered on their delta",
     "select e.value - b.value from stats$sysstat b, stats$sysstat e where b.snap_id = 1 and e.snap_id = 2"
     " and b.dbid = 7 and e.dbid = 7 and b.instance_number = 1 and e.instance_number = 1"
     " and b.name = 'redo size' and e.name = 'redo size' and e.value - b.value > 0",
     "100"},
    {"one row of each, filtered on one of them",
     "select e.value - b.value from stats$sysstat b, stats$sysstat e where b.snap_id = 2 and e.snap_id = 3"
     " and b.dbid = 7 and e.dbid = 7 and b.instance_number = 1 and e.instance_number = 1"
     " and b.name = 'redo size' and e.name = 'redo size' and b.value < 1e15",
     "100"},
    // An outer join's condition that a wrong value fails would give NULLs
    // for the row instead of an error.
    {"outer join on it",
     "select count(b.value) from stats$sysstat e left join stats$sysstat b on b.snap_id = 2 and b.value < 1e15"
     " where e.snap_id = 3",
     "1"},
    {"old outer join on it",
     "select count(b.value) from stats$sysstat e, stats$sysstat b where b.snap_id (+) = 2 and b.value (+) < 1e15"
     " and e.snap_id = 3",
     "1"},
    {"rank", "select snap_id from (select snap_id, rank() over (order by value desc) r from stats$sysstat) where r = 1",
     "3"},
};

} // namespace

TEST(StoredValue, AWrongTypeInANumberColumnIsAnErrorWhereverItIsRead)
{
    for (const std::string bad : {"'abc'", "X'3132'", "'NaN'", "'inf'"}) {
        fixture::FixtureRepository repo;
        sysstat(repo, bad);
        auto db = repo.open();
        for (const Read& r : kNumberReads) {
            SCOPED_TRACE(bad + std::string(" / ") + r.name);
            const std::string got = values(*db, r.sql);
            EXPECT_TRUE(got.starts_with("ORA-01722: invalid number")) << got;
            EXPECT_NE(got.find("VALUE is not a number"), std::string::npos) << got;
        }
    }
    fixture::FixtureRepository clean;
    sysstat(clean, "");
    auto db = clean.open();
    for (const Read& r : kNumberReads)
        EXPECT_EQ(values(*db, r.sql), r.clean) << r.name;
}

TEST(StoredValue, AWrongTypeInADateColumnIsNotADate)
{
    fixture::FixtureRepository repo;
    repo.snapshot(7, 1, 1, "2026-01-01 00:00:00", "2025-12-31 00:00:00");
    repo.snapshot(7, 1, 2, "2026-01-01 01:00:00", "2025-12-31 00:00:00");
    exec(repo.handle(), "UPDATE \"STATS$SNAPSHOT\" SET \"SNAP_TIME\" = 'abc' WHERE \"SNAP_ID\" = 2");
    auto db = repo.open();
    for (const char* sql : {
             "select to_char(snap_time, 'YYYY') from stats$snapshot where snap_id = 2",
             "select snap_time from stats$snapshot where snap_id = 2",
             "select (e.snap_time - b.snap_time) * 24 from stats$snapshot b, stats$snapshot e"
             " where b.snap_id = 1 and e.snap_id = 2",
             "select snap_id from stats$snapshot order by snap_time desc",
             "select snap_id from stats$snapshot where snap_time > to_date('2026-01-01', 'YYYY-MM-DD')",
         }) {
        const std::string got = values(*db, sql);
        EXPECT_TRUE(got.starts_with("ORA-01858")) << sql << ": " << got;
        EXPECT_NE(got.find("SNAP_TIME is not a date"), std::string::npos) << got;
    }
}

// The checks leave the key comparisons as they are: an interval's rows are
// still sought through the primary key.
TEST(StoredValue, KeyComparisonsStillSeek)
{
    fixture::FixtureRepository repo;
    sysstat(repo, "");
    const auto& t = oradb::xlate::translate(
        "select e.value - b.value from stats$sysstat b, stats$sysstat e where b.snap_id = :b3 and e.snap_id = :b4"
        " and b.dbid = :b1 and e.dbid = :b1 and b.instance_number = :b2 and e.instance_number = :b2"
        " and b.name = e.name and b.name = 'redo size'");
    oradb::xlate::registerOracleFunctions(repo.handle());
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(repo.handle(), ("EXPLAIN QUERY PLAN " + t.sql).c_str(), -1, &st, nullptr), SQLITE_OK)
        << sqlite3_errmsg(repo.handle());
    int sought = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const std::string step = reinterpret_cast<const char*>(sqlite3_column_text(st, 3));
        EXPECT_NE(step.find("USING PRIMARY KEY (SNAP_ID=? AND DBID=? AND INSTANCE_NUMBER=? AND NAME=?)"),
                  std::string::npos)
            << step;
        ++sought;
    }
    sqlite3_finalize(st);
    EXPECT_EQ(sought, 2);
}

namespace {

// A statement of our own that would run for hours: four copies of a
// table of a few hundred rows.
fixture::FixtureRepository& manyRows(fixture::FixtureRepository& repo)
{
    exec(repo.handle(), "BEGIN");
    for (long long snap = 1; snap <= 300; ++snap)
        repo.insert("STATS$SYSSTAT", {{"SNAP_ID", snap}, {"DBID", 7LL}, {"INSTANCE_NUMBER", 1LL},
                                      {"STATISTIC#", 1LL}, {"NAME", std::string("redo size")}, {"VALUE", snap}});
    exec(repo.handle(), "COMMIT");
    return repo;
}

constexpr const char* kEndless =
    "select count(*) from stats$sysstat a, stats$sysstat b, stats$sysstat c, stats$sysstat d";

struct CallTimeout {
    explicit CallTimeout(const char* seconds) { setenv("SENNAVIK_CALL_TIMEOUT", seconds, 1); }
    ~CallTimeout() { unsetenv("SENNAVIK_CALL_TIMEOUT"); }
};

} // namespace

TEST(StatementBounds, AStatementPastTheCallTimeoutIsCancelled)
{
    fixture::FixtureRepository repo;
    manyRows(repo);
    const CallTimeout timeout("0.3");
    auto db = repo.open();
    const auto start = std::chrono::steady_clock::now();
    const std::string got = values(*db, kEndless);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(got.starts_with("ORA-01013: user requested cancel of current operation")) << got;
    EXPECT_NE(got.find("call time-out of 0.3 s"), std::string::npos) << got;
    EXPECT_GE(elapsed, std::chrono::milliseconds(300));
    EXPECT_LT(elapsed, std::chrono::seconds(3));
    // The connection goes on: the next statement gets its own time.
    EXPECT_EQ(values(*db, "select count(*) from stats$sysstat"), "300");
}

TEST(StatementBounds, AStatementPastTheMemoryBoundEnds)
{
    fixture::FixtureRepository repo;
    manyRows(repo);
    const CallTimeout timeout("30");
    auto db = repo.open();
    struct Limit {
        Limit() { oradb::setEngineMemoryLimit(oradb::engine_memory::heldBytes() + (48u << 20)); }
        ~Limit() { oradb::setEngineMemoryLimit(oradb::kEngineMemoryLimit); }
    } limit;
    // Every row distinct and wide: the engine keeps them all in memory.
    const std::string got = values(*db, "select count(*) from (select distinct a.snap_id, b.snap_id, c.snap_id,"
                                        " rpad('x', 1000, 'y') pad from stats$sysstat a, stats$sysstat b,"
                                        " stats$sysstat c)");
    EXPECT_TRUE(got.starts_with("ORA-04030: out of process memory")) << got;
    EXPECT_NE(got.find("bound"), std::string::npos) << got;
    EXPECT_EQ(values(*db, "select count(*) from stats$sysstat"), "300");
}
