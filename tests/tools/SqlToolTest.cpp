/*
 * Runs the built sennavik-sql binary against a fixture repository holding one snapshot and three
 * STATS$SYSSTAT rows, then checks its standard output, standard error and exit status. A
 * successful query prints one line per row, with the columns joined by '|' in select-list order.
 * Failures print an ORA-style message on standard error and exit with status 1, while bad command
 * lines exit with status 2. SetUp builds a fresh fixture for each test, and its parent directory
 * is passed as the scratch directory to every run.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/FifoWatchdog.h"
#include "tests/support/FixtureRepository.h"
#include "tests/support/ToolRun.h"

namespace {

namespace fs = std::filesystem;

using fixture::ToolRun;

// Runs the built sennavik-sql, no shell in between.
ToolRun runTool(const fs::path& scratch, std::vector<std::string> args)
{
    return fixture::runBuiltTool("sennavik-sql", scratch, std::move(args));
}

class SqlTool : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The three rows hold an integer, a fraction and an empty VALUE ({}), so one query can
        // check each printed form: 4883, .5 and (null).
        repo.snapshot(7, 1, 100, "2026-03-01 10:00:00", "2026-03-01 09:00:00")
            .insert("STATS$SYSSTAT", {{"SNAP_ID", 100LL}, {"DBID", 7LL}, {"NAME", "redo size"}, {"VALUE", 4883LL}})
            .insert("STATS$SYSSTAT", {{"SNAP_ID", 100LL}, {"DBID", 7LL}, {"NAME", "user calls"}, {"VALUE", 0.5}})
            .insert("STATS$SYSSTAT", {{"SNAP_ID", 100LL}, {"DBID", 7LL}, {"NAME", "user commits"}, {"VALUE", {}}});
        // The missing-file case builds its nonexistent path in this directory, and its expected
        // message names only the file, not the directory.
        scratch = repo.path().parent_path();
    }

    fixture::FixtureRepository repo;
    fs::path scratch;
};

TEST_F(SqlTool, PrintsRowsInSelectListOrderWithNulls)
{
    // The aliases list value, name and snap_id in an order unlike the table's, so the output shows
    // select-list order; order by name fixes the row order as redo size, user calls, user commits.
    // Both binds are passed with --num and match the fixture's snap 100 and dbid 7.
    const auto run = runTool(scratch, {repo.path().string(),
                                       "select value AS V, name AS N, snap_id AS S from stats$sysstat "
                                       "where snap_id = :B3 and dbid = :B1 order by name",
                                       "--num", "B3=100", "--num", "B1=7"});
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
    // A fraction prints without a leading zero (.5), and a null prints as (null).
    EXPECT_EQ(run.out, "4883|redo size|100\n"
                       ".5|user calls|100\n"
                       "(null)|user commits|100\n");
}

TEST_F(SqlTool, StringBindsAndNoRows)
{
    auto run = runTool(scratch, {repo.path().string(), "select value AS V from stats$sysstat where name = :NAME",
                                 "--str", "NAME=redo size"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "4883\n");

    // A string bind that matches no row is not an error: status 0 and empty output.
    run = runTool(scratch, {repo.path().string(), "select value AS V from stats$sysstat where name = :NAME", "--str",
                            "NAME=nothing"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
}

TEST_F(SqlTool, ErrorsGoToStandardErrorWithStatusOne)
{
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string err;
    };
    // Each case compares standard error exactly, so any change to a message's wording or its
    // trailing newline breaks it.
    const Case cases[] = {
        {"missing table", {repo.path().string(), "select x AS X from stats$nothing"},
         "ORA-00942: table or view does not exist\n"},
        {"number bind that is not a number",
         {repo.path().string(), "select value AS V from stats$sysstat where snap_id = :B3", "--num", "B3=abc"},
         "ORA-01722: invalid number\n"},
        {"bind not given", {repo.path().string(), "select value AS V from stats$sysstat where snap_id = :B3"},
         "ORA-01008: not all variables bound\n"},
        {"missing file", {(scratch / "NOPE.db").string(), "select 1 AS X from dual"},
         "ORA-01122: database file NOPE.db failed verification check: the file does not exist\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = runTool(scratch, c.args);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
    }
}

// A FIFO under the name of the repository's journal: the tool opens the
// file as the log-on does, and says what stands there at once (should it
// wait on the FIFO, the watchdog lets it go and the test fails rather than
// hangs).
TEST_F(SqlTool, AFifoUnderTheJournalsNameIsNamedAndNeverWaitedOn)
{
    // The journal name is the repository path with "-journal" appended. If mkfifo fails, the test
    // stops here rather than running against a plain or absent file.
    const fs::path fifo = repo.path().string() + "-journal";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    FifoWatchdog watchdog(fifo);
    const auto run = runTool(scratch, {repo.path().string(), "select 1 AS X from dual"});
    // The watchdog is ended and the FIFO removed as soon as the run returns, before any
    // expectation is checked.
    watchdog.done();
    fs::remove(fifo);
    EXPECT_FALSE(watchdog.fired()) << "waited on the FIFO";
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    const std::string name = repo.path().filename().string();
    EXPECT_EQ(run.err, "ORA-01122: database file " + name + " failed verification check: " + name
                           + "-journal beside it is a FIFO (named pipe), not a file (the name of the engine's rollback "
                             "journal): remove it, then try again\n");
}

TEST_F(SqlTool, UsageErrors)
{
    // The cases are: no arguments, no query, --num with nothing after it, a --num value without
    // '=', and the unknown option --bind. Each must exit with 2 and explain itself with either the
    // usage line or the NAME=VALUE hint.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {},
             {repo.path().string()},
             {repo.path().string(), "select 1 AS X from dual", "--num"},
             {repo.path().string(), "select 1 AS X from dual", "--num", "B1"},
             {repo.path().string(), "select 1 AS X from dual", "--bind", "B1=1"},
         }) {
        const auto run = runTool(scratch, args);
        EXPECT_EQ(run.status, 2);
        const bool explained = run.err.find("usage: sennavik-sql") != std::string::npos
                            || run.err.find("expected NAME=VALUE") != std::string::npos;
        EXPECT_TRUE(explained) << run.err;
    }
}

} // namespace
