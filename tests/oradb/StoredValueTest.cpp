#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/oradb/EngineMemory.h"
#include "platform/oradb/OraDatabase.h"
#include "platform/oradb/OraError.h"
#include "platform/oradb/RepositorySchema.h"
#include "platform/oradb/SchemaCatalog.h"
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

} // namespace

// A file written now holds its NUMBER and DATE columns to their types: the
// engine refuses a text or a blob in every one of them, as Oracle would,
// and takes a numeric text as its number. A file of the earlier form takes
// anything.
TEST(StoredValue, AFileWrittenNowRefusesAWrongTypeInEveryNumberAndDateColumn)
{
    fixture::FixtureRepository repo;
    std::map<std::string, std::vector<const oradb::CatalogColumn*>> tables;
    for (const oradb::CatalogColumn& c : oradb::catalogColumns()) {
        auto& columns = tables[std::string(c.table)];
        if (std::none_of(columns.begin(), columns.end(), [&](auto* x) { return x->column == c.column; }))
            columns.push_back(&c); // a column two versions type alike is listed twice
    }
    const auto isFigure = [](const oradb::CatalogColumn* c) {
        return c->oraType.starts_with("NUMBER") || c->oraType.starts_with("FLOAT") || c->oraType == "DATE";
    };
    int refused = 0;
    for (const auto& [table, columns] : tables) {
        // One row of sound values.
        std::string names, values;
        for (const oradb::CatalogColumn* c : columns) {
            names += (names.empty() ? "\"" : ", \"") + std::string(c->column) + "\"";
            values += std::string(values.empty() ? "" : ", ") + (isFigure(c) ? "1" : "'x'");
        }
        exec(repo.handle(), "DELETE FROM \"" + table + "\""); // the seeded rows
        exec(repo.handle(), "INSERT INTO \"" + table + "\" (" + names + ") VALUES (" + values + ")");
        for (const oradb::CatalogColumn* c : columns) {
            if (!isFigure(c))
                continue;
            const std::string set = "UPDATE \"" + table + "\" SET \"" + std::string(c->column) + "\" = ";
            for (const char* bad : {"'abc'", "X'3132'", "'NaN'", "''"}) {
                SCOPED_TRACE(table + "." + std::string(c->column) + " = " + bad);
                EXPECT_EQ(sqlite3_exec(repo.handle(), (set + bad).c_str(), nullptr, nullptr, nullptr),
                          SQLITE_CONSTRAINT);
                EXPECT_EQ(sqlite3_extended_errcode(repo.handle()), SQLITE_CONSTRAINT_CHECK);
            }
            exec(repo.handle(), set + "'12'");
            ++refused;
        }
    }
    // Every NUMBER and DATE column of the catalogue.
    EXPECT_GT(refused, 500);
    EXPECT_TRUE(oradb::repositoryEnforcesTypes(repo.handle()));

    fixture::FixtureRepository earlier(oradb::ColumnTypes::Declared);
    sysstat(earlier, "'abc'");
    EXPECT_FALSE(oradb::repositoryEnforcesTypes(earlier.handle()));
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
