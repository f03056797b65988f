#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>

#include <sqlite3.h>

#include "platform/oradb/LocalDriver.h"
#include "platform/oradb/OraDatabase.h"
#include "platform/oradb/RepositorySchema.h"
#include "tests/support/CostlyViews.h"
#include "tests/support/FixtureRepository.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TestTime.h"
#include "tests/support/ToolRun.h"

namespace {

using fixture::exec;

std::string createStatement(sqlite3* db, const std::string& table)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_schema WHERE name = ?1", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, table.c_str(), -1, SQLITE_TRANSIENT);
    std::string sql;
    if (sqlite3_step(st) == SQLITE_ROW)
        sql = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    return sql;
}

// Rebuilds a table from its own statement with `from` replaced by `to`,
// holding its rows `copies` times, as a hand-made repository would.
void rebuild(sqlite3* db, const std::string& table, const std::string& from, const std::string& to, int copies = 1)
{
    std::string sql = createStatement(db, table);
    const auto at = sql.find(from);
    if (at == std::string::npos)
        throw std::runtime_error("no '" + from + "' in " + sql);
    sql.replace(at, from.size(), to);
    const std::string quoted = "\"" + table + "\"";
    sql.replace(sql.find(quoted), quoted.size(), "\"REBUILT\"");
    exec(db, sql);
    for (int k = 0; k < copies; ++k)
        exec(db, "INSERT INTO \"REBUILT\" SELECT * FROM " + quoted);
    exec(db, "DROP TABLE " + quoted + "; ALTER TABLE \"REBUILT\" RENAME TO " + quoted);
}

// Runs `sql`, then writes the type word of `name`'s row in the schema table
// as `type`, as an edit of the schema may: the engine goes by the statement.
std::function<void(sqlite3*)> retyped(std::string sql, std::string name, std::string type)
{
    return [=](sqlite3* db) {
        exec(db, sql);
        exec(db, "PRAGMA writable_schema = ON; UPDATE sqlite_schema SET type = '" + type + "' WHERE name = '" + name
                     + "'; PRAGMA writable_schema = OFF");
    };
}

// Every kind of schema the program does not write is refused at log-on, with
// the reason, before any statement reads a table.
TEST(RepositoryCheck, RefusesEverySchemaThisProgramDoesNotWrite)
{
    struct Case {
        const char* what;
        std::function<void(sqlite3*)> change;
        std::string reason;
        bool rewritable = false; // the tables are the repository's: the refusal gives the rewrite command
    };
    const Case cases[] = {
        {"an endless view under a table's name",
         [](sqlite3* db) {
             exec(db, "DROP TABLE \"STATS$SNAPSHOT\"; CREATE VIEW \"STATS$SNAPSHOT\" AS WITH RECURSIVE n(i) AS "
                      "(SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT i AS SNAP_ID, 1 AS DBID FROM n");
         },
         "STATS$SNAPSHOT is a view, not a table"},
        {"a view under a name of its own",
         [](sqlite3* db) { exec(db, "CREATE VIEW \"SNAPS\" AS SELECT * FROM \"STATS$SNAPSHOT\""); },
         "the file holds a view SNAPS"},
        {"a trigger",
         [](sqlite3* db) {
             exec(db, "CREATE TRIGGER \"T\" AFTER INSERT ON \"STATS$SYSSTAT\" BEGIN DELETE FROM \"DUAL\"; END");
         },
         "the file holds a trigger T"},
        {"a view whose type word is View",
         retyped("CREATE VIEW \"SNAPS\" AS SELECT * FROM \"STATS$SNAPSHOT\"", "SNAPS", "View"),
         "the file holds a view SNAPS"},
        {"a view under a table's name whose type word is VIEW",
         retyped("DROP TABLE \"STATS$SNAPSHOT\"; CREATE VIEW \"STATS$SNAPSHOT\" AS SELECT 1 AS SNAP_ID",
                 "STATS$SNAPSHOT", "VIEW"),
         "STATS$SNAPSHOT is a view, not a table"},
        {"a trigger whose type word is Trigger",
         retyped("CREATE TRIGGER \"T\" AFTER INSERT ON \"STATS$SYSSTAT\" BEGIN DELETE FROM \"DUAL\"; END", "T",
                 "Trigger"),
         "the file holds a trigger T"},
        {"an extra index whose type word is INDEX",
         retyped("CREATE INDEX \"BY_VALUE\" ON \"STATS$SYSSTAT\" (\"VALUE\")", "BY_VALUE", "INDEX"),
         "the file holds an index BY_VALUE on STATS$SYSSTAT that the repository does not", true},
        {"a virtual table under a table's name",
         [](sqlite3* db) {
             exec(db, "DROP TABLE \"STATS$IDLE_EVENT\"; CREATE VIRTUAL TABLE \"STATS$IDLE_EVENT\" USING fts5(EVENT)");
         },
         "STATS$IDLE_EVENT is a virtual table, not a table"},
        {"a missing table", [](sqlite3* db) { exec(db, "DROP TABLE \"STATS$SGASTAT\""); },
         "table STATS$SGASTAT is missing"},
        {"an extra table", [](sqlite3* db) { exec(db, "CREATE TABLE \"STATS$EXTRA\" (\"X\" NUMERIC)"); },
         "the file holds a table STATS$EXTRA that the repository does not"},
        {"a missing column", [](sqlite3* db) { exec(db, "ALTER TABLE \"STATS$SNAPSHOT\" DROP COLUMN \"UCOMMENT\""); },
         "table STATS$SNAPSHOT lacks its column UCOMMENT"},
        {"an extra column", [](sqlite3* db) { exec(db, "ALTER TABLE \"STATS$SNAPSHOT\" ADD COLUMN \"EXTRA\" NUMERIC"); },
         "table STATS$SNAPSHOT has a column EXTRA that the repository does not hold"},
        {"a retyped column", [](sqlite3* db) { rebuild(db, "STATS$SYSSTAT", "\"VALUE\" NUMERIC", "\"VALUE\" TEXT"); },
         "column STATS$SYSSTAT.VALUE is declared TEXT, not NUMERIC"},
        {"a column without its type", [](sqlite3* db) { rebuild(db, "STATS$SYSSTAT", "\"VALUE\" NUMERIC", "\"VALUE\""); },
         "column STATS$SYSSTAT.VALUE is declared without a type, not NUMERIC"},
        {"a column with a collation",
         [](sqlite3* db) { rebuild(db, "STATS$SYSSTAT", "\"NAME\" TEXT", "\"NAME\" TEXT COLLATE NOCASE"); },
         "column STATS$SYSSTAT.NAME compares by collation NOCASE, not BINARY"},
        {"a generated column",
         [](sqlite3* db) { rebuild(db, "STATS$SNAPSHOT", "\"UCOMMENT\" TEXT", "\"UCOMMENT\" TEXT AS ('x')", 0); },
         "column STATS$SNAPSHOT.UCOMMENT is a generated column"},
        {"a column with a default",
         [](sqlite3* db) { rebuild(db, "STATS$SYSSTAT", "\"VALUE\" NUMERIC", "\"VALUE\" NUMERIC DEFAULT 7"); },
         "column STATS$SYSSTAT.VALUE has a default value the repository does not give it"},
        {"a table rebuilt without its key, its rows doubled",
         [](sqlite3* db) {
             exec(db, "INSERT INTO \"STATS$SYSSTAT\" VALUES (1, 1, 1, 0, 'redo size', 100)");
             rebuild(db, "STATS$SYSSTAT", ", PRIMARY KEY (\"SNAP_ID\", \"DBID\", \"INSTANCE_NUMBER\", \"NAME\")) WITHOUT ROWID",
                     ")", 2);
         },
         "table STATS$SYSSTAT has no primary key; the repository keys it on (SNAP_ID, DBID, INSTANCE_NUMBER, NAME)"},
        {"a key on other columns",
         [](sqlite3* db) { rebuild(db, "STATS$SYSSTAT", "\"INSTANCE_NUMBER\", \"NAME\")", "\"INSTANCE_NUMBER\")"); },
         "the primary key of STATS$SYSSTAT is (SNAP_ID, DBID, INSTANCE_NUMBER), not (SNAP_ID, DBID, INSTANCE_NUMBER, "
         "NAME)"},
        {"a keyed table given a rowid", [](sqlite3* db) { rebuild(db, "STATS$SYSSTAT", ") WITHOUT ROWID", ")"); },
         "table STATS$SYSSTAT has a rowid; the repository keeps it WITHOUT ROWID"},
        {"a rowid table made WITHOUT ROWID",
         [](sqlite3* db) { rebuild(db, "SENNAVIK_ACCOUNT", "NOT NULL)", "NOT NULL) WITHOUT ROWID"); },
         "table SENNAVIK_ACCOUNT is WITHOUT ROWID; the repository keeps it with a rowid"},
        {"a key whose column compares otherwise",
         [](sqlite3* db) { rebuild(db, "STATS$SYSSTAT", "\"INSTANCE_NUMBER\", \"NAME\")", "\"INSTANCE_NUMBER\", \"NAME\" COLLATE NOCASE)"); },
         "the primary key of STATS$SYSSTAT orders or compares its columns otherwise"},
        {"a missing unique index (the key of a table that falls back to 9.2's)",
         [](sqlite3* db) { exec(db, "DROP INDEX \"SQL_SUMMARY_PK\""); },
         "index SQL_SUMMARY_PK of STATS$SQL_SUMMARY is missing", true},
        {"a missing snapshot index", [](sqlite3* db) { exec(db, "DROP INDEX \"SQL_SUMMARY_HASH_VALUE\""); },
         "index SQL_SUMMARY_HASH_VALUE of STATS$SQL_SUMMARY is missing", true},
        {"a unique index made plain",
         [](sqlite3* db) {
             exec(db, "DROP INDEX \"SQL_SUMMARY_PK\"; CREATE INDEX \"SQL_SUMMARY_PK\" ON \"STATS$SQL_SUMMARY\" "
                      "(\"SNAP_ID\", \"DBID\", \"INSTANCE_NUMBER\", ifnull(\"OLD_HASH_VALUE\", \"HASH_VALUE\"), "
                      "\"TEXT_SUBSET\")");
         },
         "index SQL_SUMMARY_PK of STATS$SQL_SUMMARY is not the repository's (CREATE INDEX \"SQL_SUMMARY_PK\" ON "
         "\"STATS$SQL_SUMMARY\" (\"SNAP_ID\", \"DBID\", \"INSTANCE_NUMBER\", ifnull(\"OLD_HASH_VALUE\", "
         "\"HASH_VALUE\"), \"TEXT_SUBSET\"))", true},
        {"an extra index", [](sqlite3* db) { exec(db, "CREATE INDEX \"BY_VALUE\" ON \"STATS$SYSSTAT\" (\"VALUE\")"); },
         "the file holds an index BY_VALUE on STATS$SYSSTAT that the repository does not", true},
        {"an index a constraint makes",
         [](sqlite3* db) { rebuild(db, "STATS$SYSSTAT", ", PRIMARY KEY", ", UNIQUE (\"VALUE\"), PRIMARY KEY"); },
         "the file holds an index sqlite_autoindex_STATS$SYSSTAT_1 on STATS$SYSSTAT that the repository does not", true},
        {"a column in another place",
         [](sqlite3* db) {
             const std::string name = "\"NAME\" TEXT NOT NULL CHECK (\"NAME\" > '' AND \"NAME\" < x'')",
                               value = "\"VALUE\" NUMERIC CHECK (\"VALUE\" < 1e126 AND (\"VALUE\" >= 1e-130 OR \"VALUE\" = 0"
                                       " OR (\"VALUE\" <= -1e-130 AND \"VALUE\" > -1e126)))";
             rebuild(db, "STATS$SYSSTAT", name + ", " + value, value + ", " + name, 0);
         },
         "table STATS$SYSSTAT holds its columns in another order"},
        {"a NOT NULL dropped",
         [](sqlite3* db) { rebuild(db, "STATS$SNAPSHOT", "\"SESSION_ID\" NUMERIC NOT NULL", "\"SESSION_ID\" NUMERIC"); },
         "column STATS$SNAPSHOT.SESSION_ID may be NULL, unlike the repository's"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fixture::FixtureRepository repo;
        c.change(repo.handle());
        const std::string name = repo.tnsName();
        EXPECT_EQ(repo.logonError(),
                  "ORA-01122: database file " + name + ".db failed verification check: " + c.reason
                      + (c.rewritable ? ": write it in the current form with \"sennavik-rewrite " + name + ".db " + name
                                            + "-current.db\" in its folder, put " + name
                                            + "-current.db in its place, then try again"
                                      : ""));
        // Opened by path (sennavik-sql) alike.
        EXPECT_THROW(oradb::openRepositoryFile(repo.path()), oradb::OraError);
    }
}

// An index statement of hundreds of kilobytes (within the schema's bound) is
// quoted in the refusal by its head and its length, not whole: the message
// goes to standard error and the log.
TEST(RepositoryCheck, ALongIndexStatementIsQuotedByItsHead)
{
    fixture::FixtureRepository repo;
    const std::string head = "CREATE UNIQUE INDEX \"SQL_SUMMARY_PK\" ON \"STATS$SQL_SUMMARY\" (\"SNAP_ID\", \"DBID\", "
                             "\"INSTANCE_NUMBER\", ifnull(\"OLD_HASH_VALUE\", \"HASH_VALUE\"), \"TEXT_SUBSET\") "
                             "WHERE \"TEXT_SUBSET\" != '";
    // A three-byte character across byte 200: the head stops before it.
    const std::string filler(198 - head.size(), 'x');
    const std::string sql = head + filler + "\u3042" + std::string(330000, 'y') + "'";
    exec(repo.handle(), "DROP INDEX \"SQL_SUMMARY_PK\"; " + sql);
    const std::string error = repo.logonError();
    const std::string name = repo.tnsName();
    EXPECT_EQ(error, "ORA-01122: database file " + name + ".db failed verification check: index SQL_SUMMARY_PK of "
                         "STATS$SQL_SUMMARY is not the repository's (" + head + filler + "... (a statement of "
                         + std::to_string(sql.size()) + " bytes)): write it in the current form with \"sennavik-rewrite "
                         + name + ".db " + name + "-current.db\" in its folder, put " + name
                         + "-current.db in its place, then try again");
    EXPECT_LT(error.size(), 700u);
}

// What earlier versions of the program wrote is refused with the command
// that rewrites it: a file from before the indexes added since the first
// version, one whose statement index has its first column list, one with a
// table of the last form holding '' and a NUL in a RAW. The file written
// now opens.
TEST(RepositoryCheck, RefusesTheFilesEarlierVersionsWrote)
{
    const auto earlier = [](const std::function<void(sqlite3*)>& change) {
        fixture::FixtureRepository repo;
        change(repo.handle());
        return repo.logonError();
    };
    const std::string rewrite = "in the current form with \"sennavik-rewrite ";
    {
        const std::string got = earlier([](sqlite3* db) {
            exec(db, "DROP INDEX MEMORY_RESIZE_OPS_START; DROP INDEX MEMORY_RESIZE_OPS_END; DROP INDEX UNDOSTAT_END;"
                     "DROP INDEX UNDOSTAT_BEGIN; DROP INDEX UNDOSTAT_LENGTH; DROP INDEX SQL_PLAN_USAGE_STATEMENT;"
                     "DROP INDEX SQL_PLAN_USAGE_STATEMENT92; DROP INDEX SQL_SUMMARY_STATEMENT");
        });
        EXPECT_NE(got.find("verification check: index MEMORY_RESIZE_OPS_END of STATS$MEMORY_RESIZE_OPS is missing: "
                           "write it " + rewrite),
                  std::string::npos)
            << got;
    }
    {
        const std::string got = earlier([](sqlite3* db) {
            exec(db, "DROP INDEX SQL_SUMMARY_STATEMENT; CREATE INDEX \"SQL_SUMMARY_STATEMENT\" ON "
                     "\"STATS$SQL_SUMMARY\" (\"DBID\", \"INSTANCE_NUMBER\", \"SNAP_ID\", \"OLD_HASH_VALUE\", "
                     "\"TEXT_SUBSET\")");
        });
        EXPECT_NE(got.find("index SQL_SUMMARY_STATEMENT of STATS$SQL_SUMMARY is not the repository's"), std::string::npos)
            << got;
        EXPECT_NE(got.find(rewrite), std::string::npos) << got;
    }
    {
        // One table of the last form (its text and RAW columns take '' and a
        // NUL), the others as written now.
        const std::string got = earlier([](sqlite3* db) {
            sqlite3* last = nullptr;
            sqlite3_open(":memory:", &last);
            oradb::createRepositorySchema(last, oradb::ColumnTypes::NoEmptyOrNulCheck);
            const std::string sql = createStatement(last, "STATS$SQLTEXT");
            sqlite3_close(last);
            ASSERT_NE(sql, createStatement(db, "STATS$SQLTEXT"));
            sqlite3_stmt* st = nullptr;
            exec(db, "PRAGMA writable_schema = ON");
            sqlite3_prepare_v2(db, "UPDATE sqlite_schema SET sql = ?1 WHERE name = 'STATS$SQLTEXT'", -1, &st, nullptr);
            sqlite3_bind_text(st, 1, sql.c_str(), -1, SQLITE_TRANSIENT);
            EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
            sqlite3_finalize(st);
            exec(db, "PRAGMA writable_schema = RESET");
            exec(db, "INSERT INTO \"STATS$SQLTEXT\" (\"OLD_HASH_VALUE\", \"TEXT_SUBSET\", \"PIECE\", \"ADDRESS\")"
                     " VALUES (1, 'select', 0, ''), (2, 'select', 0, '0000000387A4B2C8' || x'00' || 'junk')");
        });
        EXPECT_NE(got.find("verification check: table STATS$SQLTEXT lets '' into its text and RAW columns, where "
                           "Oracle stores NULL, and a NUL into a RAW (a file of an earlier form): write it " + rewrite),
                  std::string::npos)
            << got;
    }
    fixture::FixtureRepository now;
    EXPECT_EQ(now.logonError(), "");
}

// A schema of thousands of objects is refused from its size at once: the
// engine's own schema load takes time growing with the square of their
// number (twenty thousand views took ten seconds). Written as rows of the
// schema table, as a crafted file holds them: twenty thousand CREATE VIEW
// statements would take the writing engine as long. "At once" is against a
// sound repository's log-on in the same run, which reads the whole schema.
TEST(RepositoryCheck, AFileOfThousandsOfObjectsIsRefusedAtOnce)
{
    fixture::FixtureRepository repo, sound;
    exec(repo.handle(), "PRAGMA writable_schema = ON;"
                        "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 20000)"
                        " INSERT INTO sqlite_schema (type, name, tbl_name, rootpage, sql)"
                        " SELECT 'view', 'V' || k, 'V' || k, 0, 'CREATE VIEW V' || k || ' AS SELECT 1' FROM n;"
                        "PRAGMA writable_schema = OFF");
    const auto [refused, opened] = testtime::fastestInTurns(
        3,
        [&] {
            const std::string error = repo.logonError();
            EXPECT_NE(error.find("failed verification check: the file holds more than "), std::string::npos) << error;
        },
        [&] { EXPECT_EQ(sound.logonError(), ""); });
    EXPECT_LT(refused, 2 * opened) << refused * 1000 << " ms refused, " << opened * 1000 << " ms for a sound log-on";
}

// Views the engine takes minutes to compile (a chain of twenty, each reading
// the one before twice; one CASE of ten megabytes) are refused from the
// schema table, within a call time-out: none is compiled (the engine works
// out a view's columns in one call no deadline interrupts). The refusal
// takes no longer than a sound repository's log-on in the same run, which
// the compiled chain would outlast a thousandfold.
TEST(RepositoryCheck, ViewsCostlyToCompileAreRefusedWithinTheCallTimeout)
{
    struct Case {
        const char* what;
        std::function<void(sqlite3*)> add;
        std::string reason;
    };
    const Case cases[] = {
        {"twenty chained views", [](sqlite3* db) { fixture::addViewChain(db, 20); }, "the file holds a view c0"},
        {"a view of ten megabytes", [](sqlite3* db) { fixture::addLargeView(db, 10u << 20); },
         "the file's schema holds more than "},
    };
    const fixture::ScopedEnv timeout("SENNAVIK_CALL_TIMEOUT", testtime::roomyTimeoutSetting(1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fixture::FixtureRepository repo, sound;
        c.add(repo.handle());
        const auto [refused, opened] = testtime::fastestInTurns(
            3,
            [&] {
                const std::string error = repo.logonError();
                EXPECT_TRUE(error.starts_with("ORA-01122: database file " + repo.tnsName()
                                              + ".db failed verification check: " + c.reason))
                    << error;
            },
            [&] { EXPECT_EQ(sound.logonError(), ""); });
        EXPECT_LT(refused, 2 * opened) << refused * 1000 << " ms refused, " << opened * 1000 << " ms for a sound log-on";
    }
}

// The log-on's checks stop at the call time-out, as a statement does.
TEST(RepositoryCheck, TheChecksStopAtTheCallTimeout)
{
    fixture::FixtureRepository repo;
    ASSERT_EQ(repo.logonError(), "");
    const std::string error = [&] {
        const fixture::ScopedEnv timeout("SENNAVIK_CALL_TIMEOUT", "0.001");
        return repo.logonError();
    }();
    EXPECT_EQ(error, "ORA-01013: user requested cancel of current operation (the statement ran past the call "
                     "time-out of 0.001 s, SENNAVIK_CALL_TIMEOUT)");
    EXPECT_EQ(repo.logonError(), "");
}

// The checks that run again when the file moved between reads are the
// log-on's, its header's included: bytes past the pages the header counts
// (an append; a smaller repository written over the file's start, as `dd
// conv=notrunc` writes it), a header naming a text encoding other than the
// repository's, are refused at the next read with the words a log-on on
// the same file gives, and stay refused.
TEST(RepositoryCheck, AFileThatMovedBetweenReadsIsCheckedAsALogOnChecksIt)
{
    namespace fs = std::filesystem;
    fixture::FixtureRepository repo, smaller;
    for (int i = 0; i < 300; ++i)
        repo.insert("STATS$SYSSTAT", {{"SNAP_ID", 1LL}, {"NAME", "statistic " + std::to_string(i)}, {"VALUE", 1LL}});
    const fs::path folder = repo.path().parent_path(), file = folder / "MOVED.db";
    const std::uintmax_t size = fs::file_size(repo.path()), smallerSize = fs::file_size(smaller.path());
    ASSERT_LT(smallerSize, size);
    const auto append = [](std::size_t bytes) {
        return [bytes](const fs::path& f) {
            std::ofstream(f, std::ios::binary | std::ios::app) << std::string(bytes, 'x');
        };
    };
    const auto encoding = [](unsigned char code) {
        return [code](const fs::path& f) {
            std::fstream out(f, std::ios::in | std::ios::out | std::ios::binary);
            out.seekp(59);
            out.put(static_cast<char>(code));
        };
    };
    const auto overTheStart = [&](const fs::path& f) {
        std::ifstream in(smaller.path(), std::ios::binary);
        std::fstream out(f, std::ios::in | std::ios::out | std::ios::binary);
        out << in.rdbuf();
    };
    const auto past = [](std::uintmax_t bytes, std::uintmax_t headerSize) {
        return "the file holds " + std::to_string(bytes) + " bytes past the " + std::to_string(headerSize)
             + " its header gives (" + std::to_string(headerSize + bytes) + " bytes)";
    };
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> change;
        std::string reason;
    };
    const Case cases[] = {
        {"a page appended", append(4096), past(4096, size)},
        {"5000 bytes appended", append(5000), past(5000, size)},
        {"a smaller repository written over its start", overTheStart, past(size - smallerSize, smallerSize)},
        {"the text encoding 5", encoding(5), "the header gives the text encoding number 5, but a repository's text is "
                                             "UTF-8"},
        {"the text encoding UTF-16le", encoding(2),
         "the header gives the text encoding UTF-16le, but a repository's text is UTF-8: write it in the current form "
         "with \"sennavik-rewrite MOVED.db MOVED-current.db\" in its folder, put MOVED-current.db in its place, then "
         "try again"},
    };
    const auto errorOf = [](const std::function<void()>& f) -> std::string {
        try {
            f();
        } catch (const oradb::OraError& e) {
            return e.what();
        }
        return "";
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::copy_file(repo.path(), file, fs::copy_options::overwrite_existing);
        auto db = oradb::openRepositoryFile(file);
        const auto read = [&] {
            return errorOf([&] { db->DbCreateDynaset("select count(*) AS N from stats$sysstat", 28); });
        };
        ASSERT_EQ(read(), "");
        c.change(file);
        const std::string logOn = errorOf([&] { oradb::openRepositoryFile(file); });
        EXPECT_EQ(logOn, "ORA-01122: database file MOVED.db failed verification check: " + c.reason);
        EXPECT_EQ(read(), logOn);
        EXPECT_EQ(read(), logOn) << "a refusal stays";
    }
}

// The checks run again when a read begins on a file that moved hold the
// read's lock throughout: the header is read through the connection's own
// handle of the file, since a descriptor opened and closed beside it would
// let go of every lock the process holds on the file, and a loader beside
// the program (a process of its own) could then commit in the middle of
// the read.
TEST(RepositoryCheck, TheChecksRunAgainKeepTheReadsLockFromALoaderBeside)
{
    fixture::FixtureRepository repo;
    repo.insert("STATS$SYSSTAT", {{"SNAP_ID", 1LL}, {"NAME", "redo size"}, {"VALUE", 1LL}});
    const std::filesystem::path folder = repo.path().parent_path(), file = folder / "LOADED.db";
    std::filesystem::copy_file(repo.path(), file);
    auto db = oradb::openRepositoryFile(file);
    const auto largest = [&] {
        return db->DbCreateDynaset("select max(value) AS V from stats$sysstat", 28)->FieldValue("V");
    };
    const auto load = [&](int value) {
        return fixture::runProgram(SENNAVIK_SQLITE3_SHELL, folder,
                                   {"-bail", file.string(),
                                    "UPDATE \"STATS$SYSSTAT\" SET \"VALUE\" = " + std::to_string(value)});
    };
    ASSERT_EQ(largest(), "1");
    ASSERT_EQ(load(2).status, 0) << "a commit between reads";
    {
        oradb::ReadScope read(db);
        EXPECT_EQ(largest(), "2") << "read after the checks ran again";
        const fixture::ToolRun during = load(3);
        EXPECT_NE(during.status, 0);
        EXPECT_NE(during.err.find("database is locked"), std::string::npos) << during.err;
        EXPECT_NO_THROW(read.end());
    }
    EXPECT_EQ(largest(), "2");
}

} // namespace
