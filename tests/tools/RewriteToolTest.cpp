#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include <sqlite3.h>

#include "platform/oradb/LocalDriver.h"
#include "platform/oradb/OraDatabase.h"
#include "platform/oradb/OraError.h"
#include "platform/oradb/RepositorySchema.h"
#include "tests/support/FileText.h"
#include "tests/support/CostlyViews.h"
#include "tests/support/FifoWatchdog.h"
#include "tests/support/FixtureRepository.h"
#include "tests/support/TestTime.h"
#include "tests/support/ToolRun.h"
#include "tools/demo/DemoGenerator.h"

// sennavik-rewrite: a file of an earlier form (or holding the planner's
// statistics) becomes one the program opens, with every row and its account;
// a row the form written now refuses stops it, and nothing is left behind.

namespace {

namespace fs = std::filesystem;
using fixture::exec;

using fixture::ToolRun;

// Runs the built sennavik-rewrite, no shell in between.
ToolRun runRewrite(const fs::path& scratch, std::vector<std::string> args)
{
    return fixture::runBuiltTool("sennavik-rewrite", scratch, std::move(args));
}

std::string firstValue(oradb::OraDatabase& db, const std::string& sql)
{
    auto rows = db.DbCreateDynaset(sql, oradb::ORADYN_DEFAULT_OPTIONS);
    std::string out;
    for (; !rows->IsEOF(); rows->MoveNext())
        out += (out.empty() ? "" : "|") + (rows->fieldAt(0).isNull() ? std::string("<null>") : rows->fieldAt(0).value());
    return out;
}

long long count(const fs::path& file, const std::string& sql)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    long long n = -1;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        n = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return n;
}

// Two snapshots with their 'redo size', a 9.2 statement (keyed by
// HASH_VALUE alone), an undo period: rows of keyed and rowid tables.
void fill(fixture::FixtureRepository& repo)
{
    repo.snapshot(7, 1, 1, "2026-01-01 00:00:00", "2025-12-31 00:00:00");
    repo.snapshot(7, 1, 2, "2026-01-01 01:00:00", "2025-12-31 00:00:00");
    for (long long snap = 1; snap <= 2; ++snap)
        repo.insert("STATS$SYSSTAT", {{"SNAP_ID", snap}, {"DBID", 7LL}, {"INSTANCE_NUMBER", 1LL}, {"STATISTIC#", 1LL},
                                      {"NAME", std::string("redo size")}, {"VALUE", snap * 1000 + 234}});
    repo.insert("STATS$SQL_SUMMARY", {{"SNAP_ID", 2LL}, {"DBID", 7LL}, {"INSTANCE_NUMBER", 1LL},
                                      {"HASH_VALUE", 4242LL}, {"TEXT_SUBSET", std::string("select 1")},
                                      {"BUFFER_GETS", 77LL}});
    repo.insert("STATS$UNDOSTAT", {{"SNAP_ID", 2LL}, {"DBID", 7LL}, {"INSTANCE_NUMBER", 1LL},
                                   {"BEGIN_TIME", std::string("2026-01-01 00:10:00")},
                                   {"END_TIME", std::string("2026-01-01 00:20:00")}, {"UNDOBLKS", 5LL}});
}

class RewriteTool : public ::testing::Test {
protected:
    fs::path target(const fixture::FixtureRepository& repo) const
    {
        return repo.path().parent_path() / (repo.tnsName() + "-current.db");
    }
    // The files in the old file's folder besides the old file.
    static std::vector<std::string> others(const fixture::FixtureRepository& repo)
    {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(repo.path().parent_path()))
            if (e.path() != repo.path())
                out.push_back(e.path().filename().string());
        return out;
    }
    // A day's demo written in the given form (the same seed every time).
    static fs::path dayDemo(const fs::path& file, oradb::ColumnTypes types)
    {
        demo::DemoOptions o;
        o.outFile = file;
        o.days = 1;
        o.passwordCost = oradb::PasswordCost::Minimum;
        o.columnTypes = types;
        demo::generateDemoRepository(o);
        return o.outFile;
    }
};

TEST_F(RewriteTool, TurnsAnEarlierFormFileIntoOneThatOpensWithTheSameFigures)
{
    // The earlier form, without an index added since, with the planner's
    // statistics: refused at log-on.
    fixture::FixtureRepository old(oradb::ColumnTypes::Declared);
    fill(old);
    exec(old.handle(), "DROP INDEX UNDOSTAT_END; ANALYZE");
    EXPECT_THROW(old.open(), oradb::OraError);
    const long long idleEvents = count(old.path(), "SELECT count(*) FROM \"STATS$IDLE_EVENT\"");
    ASSERT_GT(idleEvents, 100);

    const fs::path out = target(old);
    const auto run = runRewrite(old.path().parent_path(), {old.path().string(), out.string()});
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("wrote " + out.string()), std::string::npos) << run.out;

    // Put in the old file's place (the folder the fixture's TNS name looks
    // in), it opens with the old file's account.
    fs::rename(out, old.path());
    auto db = old.open();
    EXPECT_EQ(firstValue(*db, "select e.value - b.value from stats$sysstat b, stats$sysstat e where b.snap_id = 1"
                              " and e.snap_id = 2 and b.name = e.name"),
              "1000");
    EXPECT_EQ(firstValue(*db, "select to_char(snap_time, 'YYYY-MM-DD HH24:MI') from stats$snapshot where snap_id = 2"),
              "2026-01-01 01:00");
    EXPECT_EQ(firstValue(*db, "select buffer_gets from stats$sql_summary where hash_value = 4242"), "77");
    EXPECT_EQ(firstValue(*db, "select (end_time - begin_time) * 1440 from stats$undostat"), "10");
    // Every row once (the seeded ones are the old file's), and the planner's
    // statistics of the form written now, not the old file's.
    EXPECT_EQ(count(old.path(), "SELECT count(*) FROM \"STATS$IDLE_EVENT\""), idleEvents);
    EXPECT_EQ(count(old.path(), "SELECT count(*) FROM \"DUAL\""), 1);
    EXPECT_EQ(count(old.path(), "SELECT count(*) FROM sqlite_schema WHERE name LIKE 'sqlite_stat%'"), 1);
    EXPECT_EQ(count(old.path(), "SELECT count(*) FROM sqlite_stat1"),
              static_cast<long long>(oradb::repositoryPlannerStatistics().size()));
    EXPECT_EQ(others(old), std::vector<std::string>{});
}

// The demo written in the earlier form and rewritten holds, in every table,
// exactly the rows of the same demo written now: every statement gives the
// same figures on both.
TEST_F(RewriteTool, ADemoOfTheEarlierFormRewrittenHoldsTheRowsOfTheDemoWrittenNow)
{
    fixture::FixtureRepository scratch; // a folder removed with it
    const fs::path dir = scratch.path().parent_path();
    const fs::path earlier = dayDemo(dir / "EARLIER.db", oradb::ColumnTypes::Declared);
    const fs::path now = dayDemo(dir / "NOW.db", oradb::ColumnTypes::Enforced);
    const fs::path rewritten = dir / "REWRITTEN.db";
    const auto run = runRewrite(dir, {earlier.string(), rewritten.string()});
    ASSERT_EQ(run.status, 0) << run.err;

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(rewritten.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    exec(db, "ATTACH '" + now.string() + "' AS now; ATTACH '" + earlier.string() + "' AS earlier");
    std::vector<std::string> tables;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM now.sqlite_schema WHERE type = 'table'", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    EXPECT_GT(tables.size(), 60u);
    // The rewrite writes '' as NULL, as Oracle stores it: the generator's
    // own empty texts (a parameter's VALUE) are compared as NULL.
    std::vector<std::string> emptied;
    sqlite3_prepare_v2(db, "SELECT 'UPDATE now.\"' || t.name || '\" SET \"' || c.name || '\" = NULL WHERE \"' || c.name"
                           " || '\" = ''''' FROM now.sqlite_schema AS t, pragma_table_info(t.name, 'now') AS c"
                           " WHERE t.type = 'table' AND t.name LIKE 'STATS$%' AND c.type = 'TEXT'",
                       -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        emptied.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    EXPECT_GT(emptied.size(), 100u);
    for (const std::string& sql : emptied)
        exec(db, sql);
    long long rows = 0;
    for (const std::string& t : tables) {
        SCOPED_TRACE(t);
        // The account as the earlier file holds it (each demo salts its own hash).
        const std::string other = t == "SENNAVIK_ACCOUNT" ? "earlier." : "now.";
        const std::string q = "\"" + t + "\"";
        const auto one = [&](const std::string& sql) {
            sqlite3_stmt* s1 = nullptr;
            EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &s1, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
            const long long n = sqlite3_step(s1) == SQLITE_ROW ? sqlite3_column_int64(s1, 0) : -1;
            sqlite3_finalize(s1);
            return n;
        };
        const long long here = one("SELECT count(*) FROM main." + q);
        EXPECT_EQ(here, one("SELECT count(*) FROM " + other + q));
        EXPECT_EQ(one("SELECT count(*) FROM (SELECT * FROM main." + q + " EXCEPT SELECT * FROM " + other + q + ")"), 0);
        EXPECT_EQ(one("SELECT count(*) FROM (SELECT * FROM " + other + q + " EXCEPT SELECT * FROM main." + q + ")"), 0);
        rows += here;
    }
    EXPECT_GT(rows, 10000);
    sqlite3_close(db);
    EXPECT_NO_THROW(oradb::openRepositoryFile(rewritten));
}

// The runs of pages the leaves of each table and index of more than 50 leaf
// pages lie in, by name: a leaf that is not the page after the one before
// it in key order starts a run.
std::map<std::string, std::pair<long long, long long>> leafRuns(const fs::path& file)
{
    std::map<std::string, std::pair<long long, long long>> out; // name: (leaves, runs)
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db,
                                 "WITH p AS (SELECT name, pageno, lag(pageno) OVER (PARTITION BY name ORDER BY path) AS prev"
                                 " FROM dbstat WHERE pagetype = 'leaf') SELECT name, count(*),"
                                 " sum(prev IS NULL OR pageno != prev + 1) FROM p GROUP BY name HAVING count(*) > 50",
                                 -1, &st, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
    while (sqlite3_step(st) == SQLITE_ROW)
        out[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] = {sqlite3_column_int64(st, 1),
                                                                          sqlite3_column_int64(st, 2)};
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

// The last form's demo rewritten is laid out as the generator lays out the
// same rows: each table and index in one run of pages in key order, the
// file no larger, with the mode any new file gets (0666 less the umask), as
// the generator's.
TEST_F(RewriteTool, ARewrittenFileIsLaidOutAsTheGeneratorsFileOfTheSameRows)
{
    struct Umask {
        mode_t before = ::umask(002);
        ~Umask() { ::umask(before); }
    } umask;
    fixture::FixtureRepository scratch; // a folder removed with it
    const fs::path dir = scratch.path().parent_path();
    const fs::path last = dayDemo(dir / "LAST.db", oradb::ColumnTypes::NumberDateRange);
    const fs::path now = dayDemo(dir / "NOW.db", oradb::ColumnTypes::Enforced);
    const fs::path rewritten = dir / "REWRITTEN.db";
    const auto run = runRewrite(dir, {last.string(), rewritten.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NO_THROW(oradb::openRepositoryFile(rewritten));

    for (const fs::path& file : {now, rewritten}) {
        SCOPED_TRACE(file.string());
        struct stat st {};
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0664u);
    }
    const auto generated = fs::file_size(now), written = fs::file_size(rewritten);
    EXPECT_LE(written, generated + generated / 100) << written << " bytes against " << generated;

    const auto runsNow = leafRuns(now), runsRewritten = leafRuns(rewritten);
    ASSERT_GT(runsNow.size(), 20u);
    long long leaves = 0, runsHere = 0, runsThere = 0;
    for (const auto& [name, figures] : runsRewritten) {
        SCOPED_TRACE(name);
        // A few runs: the interior pages written among the leaves.
        EXPECT_LE(figures.second * 10, figures.first) << figures.second << " runs of " << figures.first << " leaves";
        leaves += figures.first;
        runsHere += figures.second;
    }
    for (const auto& [name, figures] : runsNow)
        runsThere += figures.second;
    EXPECT_GT(leaves, 1000);
    EXPECT_LE(runsHere, runsThere + runsThere / 10 + 5);
}

// A row the form written now refuses: named by table, column and key, and
// neither the new file nor its temporary is left.
TEST_F(RewriteTool, RefusesARowOracleCouldNotHoldAndLeavesNothing)
{
    struct Case {
        const char* what;
        const char* plant; // a statement that writes the row
        std::string message;
    };
    const Case cases[] = {
        {"a text in a counter",
         "UPDATE \"STATS$SYSSTAT\" SET \"VALUE\" = 'abc' WHERE \"SNAP_ID\" = 2",
         "STATS$SYSSTAT.VALUE is 'abc', not a number, in the row SNAP_ID = 2, DBID = 7, INSTANCE_NUMBER = 1, "
         "NAME = 'redo size'"},
        {"an infinite counter",
         "UPDATE \"STATS$SYSSTAT\" SET \"VALUE\" = 1e999 WHERE \"SNAP_ID\" = 1",
         "STATS$SYSSTAT.VALUE is inf, outside Oracle's NUMBER range, in the row SNAP_ID = 1, DBID = 7, "
         "INSTANCE_NUMBER = 1, NAME = 'redo size'"},
        {"a date past 9999",
         "UPDATE \"STATS$UNDOSTAT\" SET \"END_TIME\" = 1e300",
         "STATS$UNDOSTAT.END_TIME is 1.0000000000000001e+300, outside Oracle's DATE range, in the row "
         "BEGIN_TIME = 1767226200, END_TIME = 1.0000000000000001e+300, SNAP_ID = 2, DBID = 7, INSTANCE_NUMBER = 1"},
        {"a wrong-typed key",
         "INSERT INTO \"STATS$SYSTEM_EVENT\" (\"SNAP_ID\", \"DBID\", \"INSTANCE_NUMBER\", \"EVENT\","
         " \"TOTAL_WAITS\", \"TIME_WAITED_MICRO\") VALUES ('x10440', 7, 1, 'log file sync', 1, 5)",
         "STATS$SYSTEM_EVENT.SNAP_ID is 'x10440', not a number, in the row SNAP_ID = 'x10440', DBID = 7, "
         "INSTANCE_NUMBER = 1, EVENT = 'log file sync'"},
        {"a fraction of a second",
         "UPDATE \"STATS$SNAPSHOT\" SET \"SNAP_TIME\" = \"SNAP_TIME\" + 0.5 WHERE \"SNAP_ID\" = 2",
         "STATS$SNAPSHOT.SNAP_TIME is 1767229200.5, a date with a fraction of a second, which Oracle's DATE does not "
         "hold, in the row SNAP_ID = 2, DBID = 7, INSTANCE_NUMBER = 1"},
        {"a number below 1e-130",
         "UPDATE \"STATS$SYSSTAT\" SET \"VALUE\" = 1e-200 WHERE \"SNAP_ID\" = 1",
         "STATS$SYSSTAT.VALUE is 9.9999999999999998e-201, below 1e-130 in magnitude, which Oracle's NUMBER holds as "
         "0, in the row SNAP_ID = 1, DBID = 7, INSTANCE_NUMBER = 1, NAME = 'redo size'"},
        {"a blob in a text column",
         "UPDATE \"STATS$SYSSTAT\" SET \"NAME\" = X'72656430' WHERE \"SNAP_ID\" = 2",
         "STATS$SYSSTAT.NAME is X'72656430', a blob, not a text, in the row SNAP_ID = 2, DBID = 7, "
         "INSTANCE_NUMBER = 1, NAME = X'72656430'"},
        {"lower-case hexadecimal in a RAW",
         "UPDATE \"STATS$SQL_SUMMARY\" SET \"ADDRESS\" = '0000000387a4b2c8'",
         "STATS$SQL_SUMMARY.ADDRESS is '0000000387a4b2c8', not upper-case hexadecimal of even length within "
         "RAW(8), in the row SNAP_ID = 2, DBID = 7, INSTANCE_NUMBER = 1, OLD_HASH_VALUE = NULL, "
         "TEXT_SUBSET = 'select 1'"},
        // The message travels as a C string: a NUL written as it is would
        // end it there, before the reason and the row.
        {"a NUL in a RAW",
         "UPDATE \"STATS$SQL_SUMMARY\" SET \"ADDRESS\" = '0000' || char(0) || '0387A4B2'",
         "STATS$SQL_SUMMARY.ADDRESS is '0000'||char(0)||'0387A4B2', not upper-case hexadecimal of even length "
         "within RAW(8), in the row SNAP_ID = 2, DBID = 7, INSTANCE_NUMBER = 1, OLD_HASH_VALUE = NULL, "
         "TEXT_SUBSET = 'select 1'"},
        {"a RAW of NULs alone",
         "UPDATE \"STATS$SQL_SUMMARY\" SET \"ADDRESS\" = CAST(zeroblob(2) AS TEXT)",
         "STATS$SQL_SUMMARY.ADDRESS is char(0)||char(0), not upper-case hexadecimal of even length within RAW(8), "
         "in the row SNAP_ID = 2, DBID = 7, INSTANCE_NUMBER = 1, OLD_HASH_VALUE = NULL, TEXT_SUBSET = 'select 1'"},
        {"a NUL in a key's text, the row refused for another column",
         "UPDATE \"STATS$SYSSTAT\" SET \"VALUE\" = 'abc', \"NAME\" = 'redo' || char(0) || ' size' WHERE \"SNAP_ID\" = 2",
         "STATS$SYSSTAT.VALUE is 'abc', not a number, in the row SNAP_ID = 2, DBID = 7, INSTANCE_NUMBER = 1, "
         "NAME = 'redo'||char(0)||' size'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fixture::FixtureRepository old(oradb::ColumnTypes::Declared);
        fill(old);
        exec(old.handle(), c.plant);
        const fs::path out = target(old);
        const auto run = runRewrite(old.path().parent_path(), {old.path().string(), out.string()});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "sennavik-rewrite: " + c.message + "; " + out.string() + " was not written\n");
        EXPECT_EQ(others(old), std::vector<std::string>{});
    }
}

TEST_F(RewriteTool, ReplacesAFileOnlyWhenForcedAndRewritesOnlyRepositories)
{
    fixture::FixtureRepository old(oradb::ColumnTypes::Declared);
    fill(old);
    const fs::path out = target(old);
    std::ofstream(out) << "keep me";
    auto run = runRewrite(old.path().parent_path(), {old.path().string(), out.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "sennavik-rewrite: " + out.string() + " exists; use --force to replace it\n");
    EXPECT_EQ(fileText(out.string()), "keep me");
    run = runRewrite(old.path().parent_path(), {"--force", old.path().string(), out.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(count(out, "SELECT count(*) FROM \"STATS$SYSSTAT\""), 2);
    fs::remove(out);

    // A schema no rewrite makes the repository's: refused, nothing written.
    exec(old.handle(), "CREATE VIEW \"V\" AS SELECT 1");
    run = runRewrite(old.path().parent_path(), {old.path().string(), out.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "sennavik-rewrite: " + old.path().string() + " cannot be rewritten: the file holds a view V\n");
    EXPECT_FALSE(fs::exists(out));

    for (const auto& args : std::vector<std::vector<std::string>>{{}, {old.path().string()}, {"--fast", "a", "b"}}) {
        run = runRewrite(old.path().parent_path(), args);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("usage: sennavik-rewrite"), std::string::npos) << run.err;
    }
}

// Views the engine takes minutes to compile are refused from the schema
// table before the old file is read further, in the time a log-on takes.
TEST_F(RewriteTool, RefusesViewsCostlyToCompileAtOnce)
{
    struct Case {
        const char* what;
        std::function<void(sqlite3*)> add;
        std::string reason;
    };
    const Case cases[] = {
        {"twenty chained views", [](sqlite3* db) { fixture::addViewChain(db, 20); }, "the file holds a view c0\n"},
        {"a view of ten megabytes", [](sqlite3* db) { fixture::addLargeView(db, 10u << 20); },
         "the file's schema holds more than "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fixture::FixtureRepository old(oradb::ColumnTypes::Declared), sound(oradb::ColumnTypes::Declared);
        c.add(old.handle());
        const fs::path out = target(old), soundOut = target(sound);
        // Against the rewrite of a sound file in the same run, taken in
        // turns: the refusal takes no longer; compiled, the chain takes the
        // engine half a minute.
        const auto [refused, rewritten] = testtime::fastestInTurns(
            3,
            [&] {
                const auto run = runRewrite(old.path().parent_path(), {old.path().string(), out.string()});
                EXPECT_EQ(run.status, 1);
                EXPECT_TRUE(run.err.starts_with("sennavik-rewrite: " + old.path().string()
                                                + " cannot be rewritten: " + c.reason))
                    << run.err;
                EXPECT_FALSE(fs::exists(out));
            },
            [&] {
                EXPECT_EQ(runRewrite(sound.path().parent_path(), {sound.path().string(), soundOut.string()}).status, 0);
                fs::remove(soundOut);
            });
        EXPECT_LT(refused, 2 * rewritten) << refused * 1000 << " ms refused, " << rewritten * 1000
                                          << " ms for a sound file's rewrite";
    }
}

// What stands under either name is named for what it is: a symbolic link
// leading nowhere under NEW_FILE is a name taken (kept without --force); an
// OLD_FILE that is a folder, a FIFO (never opened, so never waited on) or
// missing is named so; a hot journal beside OLD_FILE is named with the
// command that rolls it back, after which the file is rewritten.
TEST_F(RewriteTool, NamesWhatStandsUnderEitherName)
{
    fixture::FixtureRepository old(oradb::ColumnTypes::Declared);
    fill(old);
    const fs::path dir = old.path().parent_path();
    const fs::path out = target(old);
    fs::create_symlink(dir / "nowhere.db", out);
    auto run = runRewrite(dir, {old.path().string(), out.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "sennavik-rewrite: " + out.string() + " exists; use --force to replace it\n");
    EXPECT_TRUE(fs::is_symlink(out));
    run = runRewrite(dir, {"--force", old.path().string(), out.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(fs::is_symlink(out));
    EXPECT_FALSE(fs::exists(dir / "nowhere.db"));
    EXPECT_EQ(count(out, "SELECT count(*) FROM \"STATS$SYSSTAT\""), 2);
    fs::remove(out);

    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        std::string reason;
    };
    const Case cases[] = {
        {"FOLDER.db", [](const fs::path& p) { fs::create_directory(p); }, "it is a folder, not a file"},
        {"FIFO.db", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         "it is a FIFO (named pipe), not a file"},
        {"MISSING.db", [](const fs::path&) {}, "the file does not exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path from = dir / c.name;
        c.make(from);
        FifoWatchdog watchdog(from);
        run = runRewrite(dir, {from.string(), out.string()});
        watchdog.done();
        EXPECT_FALSE(watchdog.fired()) << "waited on the FIFO";
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "sennavik-rewrite: " + from.string() + " cannot be read: " + c.reason + "\n");
        EXPECT_FALSE(fs::exists(out));
    }

    // A transaction too large for the page cache writes into the file
    // after saving the old pages in the journal: copied then, the pair is
    // what a crash in the middle leaves.
    const fs::path hot = dir / "HOT.db";
    exec(old.handle(), "PRAGMA journal_mode = DELETE; PRAGMA cache_size = 2; BEGIN IMMEDIATE");
    for (int i = 0; i < 2000; ++i)
        exec(old.handle(), "INSERT INTO \"STATS$SYSSTAT\" VALUES (3, 7, 1, " + std::to_string(i) + ", 'statistic "
                               + std::to_string(i) + "', 1)");
    fs::copy_file(old.path(), hot);
    fs::copy_file(fs::path(old.path().string() + "-journal"), fs::path(hot.string() + "-journal"));
    exec(old.handle(), "ROLLBACK");
    run = runRewrite(dir, {hot.string(), out.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "sennavik-rewrite: " + hot.string() + " cannot be read: a hot journal HOT.db-journal lies beside "
                       "it: a write to the repository was cut short and must be rolled back first; run \"sqlite3 HOT.db "
                       "'PRAGMA integrity_check'\" in its folder as the file's owner (it rolls the write back), then "
                       "try again\n");
    EXPECT_FALSE(fs::exists(out));
    // What the command does: a connection that may write reads the file.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(hot.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    exec(db, "PRAGMA integrity_check");
    sqlite3_close(db);
    run = runRewrite(dir, {hot.string(), out.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(count(out, "SELECT count(*) FROM \"STATS$SYSSTAT\""), 2);
}

// A FIFO, a socket or a device under the name of OLD_FILE's journal or WAL
// is named for what it is, at once (the engine would wait on a FIFO there,
// opening or reading it: the watchdog lets such a wait go after 3 s, and the
// case fails rather than hangs), and nothing is written; once it is gone,
// the file is rewritten.
TEST_F(RewriteTool, NothingUnderTheJournalsOrTheWalsNameBesideOldFileIsWaitedOn)
{
    fixture::FixtureRepository old(oradb::ColumnTypes::Declared);
    fill(old);
    const fs::path dir = old.path().parent_path();
    const fs::path out = target(old);
    struct Case {
        const char* suffix;
        const char* role;
        std::function<void(const fs::path&)> make;
        const char* what;
    };
    const auto fifo = [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); };
    const auto device = [](const fs::path& p) { fs::create_symlink("/dev/zero", p); };
    const Case cases[] = {
        {"-journal", "rollback journal", fifo, "a FIFO (named pipe), not a file"},
        {"-wal", "WAL file", fifo, "a FIFO (named pipe), not a file"},
        {"-journal", "rollback journal", device, "a device, not a file"},
        {"-wal", "WAL file", device, "a device, not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " as " + c.suffix);
        const fs::path there = old.path().string() + c.suffix;
        c.make(there);
        FifoWatchdog watchdog(there);
        const auto run = runRewrite(dir, {old.path().string(), out.string()});
        watchdog.done();
        EXPECT_FALSE(watchdog.fired()) << "waited on the FIFO";
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "sennavik-rewrite: " + old.path().string() + " cannot be read: "
                               + old.path().filename().string() + c.suffix + " beside it is " + c.what
                               + " (the name of the engine's " + c.role + "): remove it, then try again\n");
        EXPECT_FALSE(fs::exists(out));
        fs::remove(there);
    }
    const auto run = runRewrite(dir, {old.path().string(), out.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(count(out, "SELECT count(*) FROM \"STATS$SYSSTAT\""), 2);
}

// Oracle stores '' as NULL: a file of an earlier form holding '' in a
// column that takes NULL (a text, a RAW) is rewritten with NULL there; ''
// in a NOT NULL column stops the rewrite, naming the row.
TEST_F(RewriteTool, AnEmptyTextBecomesNullOrIsNamedWhereTheColumnIsNotNull)
{
    fixture::FixtureRepository old(oradb::ColumnTypes::Declared);
    fill(old);
    exec(old.handle(), "UPDATE \"STATS$SNAPSHOT\" SET \"UCOMMENT\" = '' WHERE \"SNAP_ID\" = 2;"
                       "UPDATE \"STATS$SQL_SUMMARY\" SET \"MODULE\" = '', \"ADDRESS\" = ''");
    const fs::path out = target(old);
    auto run = runRewrite(old.path().parent_path(), {old.path().string(), out.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(count(out, "SELECT count(*) FROM \"STATS$SNAPSHOT\" WHERE \"UCOMMENT\" IS NULL"), 2);
    EXPECT_EQ(count(out, "SELECT count(*) FROM \"STATS$SQL_SUMMARY\" WHERE \"MODULE\" IS NULL AND \"ADDRESS\" IS NULL"),
              1);
    EXPECT_EQ(count(out, "SELECT count(*) FROM \"STATS$SYSSTAT\""), 2);
    fs::remove(out);

    exec(old.handle(), "UPDATE \"STATS$SYSSTAT\" SET \"NAME\" = '' WHERE \"SNAP_ID\" = 2");
    run = runRewrite(old.path().parent_path(), {old.path().string(), out.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "sennavik-rewrite: STATS$SYSSTAT.NAME is '', which Oracle holds as NULL, but the column is NOT "
                       "NULL, in the row SNAP_ID = 2, DBID = 7, INSTANCE_NUMBER = 1, NAME = ''; "
                           + out.string() + " was not written\n");
    EXPECT_EQ(others(old), std::vector<std::string>{});
}

// A repository whose text is UTF-16 (little- or big-endian) is refused at
// log-on with the rewrite that mends it, and the rewrite writes the same
// rows in UTF-8, a Japanese text included.
TEST_F(RewriteTool, AUtf16RepositoryIsRefusedWithTheRewriteThatWritesItInUtf8)
{
    fixture::FixtureRepository scratch; // its folder is one the log-on looks in
    const fs::path dir = scratch.path().parent_path();
    const std::string comment = "\u65e5\u672c\u8a9e\u306e\u30b3\u30e1\u30f3\u30c8 (caf\u00e9)";
    for (const std::string encoding : {"UTF-16le", "UTF-16be"}) {
        SCOPED_TRACE(encoding);
        const std::string name = encoding == "UTF-16le" ? "WIDELE" : "WIDEBE";
        const fs::path file = dir / (name + ".db");
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), SQLITE_OK);
        exec(db, "PRAGMA encoding = '" + encoding + "'");
        oradb::createRepositorySchema(db);
        oradb::writeRepositoryAccountHash(db, "PERFSTAT",
                                          oradb::hashRepositoryPassword("perfstat", oradb::PasswordCost::Minimum));
        exec(db, "INSERT INTO \"STATS$SYSSTAT\" VALUES (1, 7, 1, 1, 'redo size', 1234), (1, 7, 1, 2, '" + comment
                     + "', 5)");
        sqlite3_close(db);

        std::string error;
        try {
            oradb::OraSession().OpenDatabase(name, "PERFSTAT/perfstat", oradb::ORADB_DEFAULT);
        } catch (const oradb::OraError& e) {
            error = e.what();
        }
        EXPECT_EQ(error, "ORA-01122: database file " + name + ".db failed verification check: the header gives the "
                         "text encoding " + encoding + ", but a repository's text is UTF-8: write it in the current "
                         "form with \"sennavik-rewrite " + name + ".db " + name + "-current.db\" in its folder, put "
                         + name + "-current.db in its place, then try again");

        const fs::path out = dir / (name + "-current.db");
        const auto run = runRewrite(dir, {file.string(), out.string()});
        ASSERT_EQ(run.status, 0) << run.err;
        fs::rename(out, file);
        const auto opened = oradb::OraSession().OpenDatabase(name, "PERFSTAT/perfstat", oradb::ORADB_DEFAULT);
        EXPECT_EQ(firstValue(*opened, "select name from stats$sysstat where statistic# = 2"), comment);
        EXPECT_EQ(firstValue(*opened, "select value from stats$sysstat where name = 'redo size'"), "1234");
        EXPECT_EQ(firstValue(*opened, "select value from stats$sysstat where name = '" + comment + "'"), "5");
        sqlite3* rewritten = nullptr;
        ASSERT_EQ(sqlite3_open_v2(file.c_str(), &rewritten, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(rewritten, "PRAGMA encoding", -1, &st, nullptr);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "UTF-8");
        sqlite3_finalize(st);
        sqlite3_close(rewritten);
    }
}

// The rewrite a refusal gives, run as shown by a shell in the file's folder
// (the tool on the path), whatever the file is named: it exits 0 and
// writes the file the refusal names, which opens once put in its place; a
// name a shell would split, expand or take for an option is quoted.
TEST_F(RewriteTool, TheRewriteARefusalGivesRunsAsShownWhateverTheFilesName)
{
    fixture::FixtureRepository old(oradb::ColumnTypes::Declared);
    fill(old);
    for (const std::string name : {"リポジトリ 1.db", "O'Brien's copy.db", "$(touch PWNED) `touch PWNED`;*.db", "-dashed.db"}) {
        SCOPED_TRACE(name);
        const fs::path dir = old.path().parent_path() / "named";
        fs::remove_all(dir);
        fs::create_directories(dir);
        const fs::path file = dir / name;
        fs::copy_file(old.path(), file);
        std::string refusal;
        try {
            oradb::openRepositoryFile(file);
        } catch (const oradb::OraError& e) {
            refusal = e.what();
        }
        const std::size_t start = refusal.find("with \"sennavik-rewrite "), end = refusal.find("\" in its folder, put ");
        ASSERT_TRUE(start != std::string::npos && end != std::string::npos) << refusal;
        const std::string command = refusal.substr(start + 6, end - start - 6);
        const std::size_t put = end + std::string("\" in its folder, put ").size();
        const std::string rewritten = refusal.substr(put, refusal.find(" in its place", put) - put);
        const pid_t pid = fork();
        if (pid == 0) {
            if (::chdir(dir.c_str()) != 0)
                _exit(126);
            ::setenv("PATH", (fixture::builtTool("sennavik-rewrite").parent_path().string() + ":/usr/bin:/bin").c_str(), 1);
            std::freopen("/dev/null", "w", stdout);
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
        std::set<std::string> files;
        for (const auto& e : fs::directory_iterator(dir))
            files.insert(e.path().filename().string());
        EXPECT_EQ(files, (std::set<std::string>{name, rewritten})) << command;
        if (fs::exists(dir / rewritten)) {
            fs::rename(dir / rewritten, file);
            auto db = oradb::openRepositoryFile(file);
            EXPECT_EQ(firstValue(*db, "select max(value) from stats$sysstat"), "2234");
        }
    }
}

// Ctrl-C (SIGINT), a kill (SIGTERM) or a hang-up (SIGHUP) while the rows
// are copied into the first temporary or packed into the second leaves
// neither behind, nor the engine's journal of the second; the tool then ends
// by the signal, as it would have without them. A signal ignored when the
// tool starts (nohup's hang-up) stays ignored: the tool writes NEW_FILE.
TEST_F(RewriteTool, AnInterruptLeavesNoTemporaryBehind)
{
    struct Case {
        const char* what;
        int signal;
        const char* ending; // of the temporary whose appearance the signal waits for
        bool ignored = false; // by the tool's parent, as nohup ignores SIGHUP
    };
    const Case cases[] = {
        {"Ctrl-C while the rows are copied", SIGINT, ""},
        {"a kill while they are packed (the engine's journal of the packed file beside it)", SIGTERM,
         "-packed-journal"},
        {"a hang-up while the rows are copied", SIGHUP, ""},
        {"a hang-up while they are packed", SIGHUP, "-packed-journal"},
        {"a hang-up under nohup", SIGHUP, "", true},
    };
    fixture::FixtureRepository old(oradb::ColumnTypes::Declared);
    // Rows enough for seconds of work.
    exec(old.handle(), "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 600000)"
                       " INSERT INTO \"STATS$SYSSTAT\" SELECT k / 1000, 7, 1, k % 1000, 'statistic ' || k, k FROM n");
    const fs::path out = target(old);
    const std::string prefix = "." + out.filename().string() + ".";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The tool inherits the disposition its parent gives it: the default
        // one, whatever the test runs under, or ignored.
        struct sigaction given {}, before {};
        given.sa_handler = c.ignored ? SIG_IGN : SIG_DFL;
        sigemptyset(&given.sa_mask);
        ASSERT_EQ(sigaction(c.signal, &given, &before), 0);
        const pid_t pid = fixture::startBuiltTool("sennavik-rewrite", {old.path().string(), out.string()}, "/dev/null",
                                                  "/dev/null");
        sigaction(c.signal, &before, nullptr);
        bool seen = false;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!seen && std::chrono::steady_clock::now() < until) {
            for (const std::string& name : others(old))
                seen = seen || (name.starts_with(prefix) && name.ends_with(c.ending));
            if (!seen)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_TRUE(seen);
        ::kill(pid, c.signal);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        if (c.ignored) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
            EXPECT_EQ(others(old), std::vector<std::string>{out.filename().string()});
            EXPECT_EQ(count(out, "SELECT count(*) FROM \"STATS$SYSSTAT\""), 600000);
            fs::remove(out);
        } else {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << "status " << status;
            EXPECT_EQ(others(old), std::vector<std::string>{});
        }
    }
}

} // namespace
