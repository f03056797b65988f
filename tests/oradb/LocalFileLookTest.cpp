// How often the local driver looks at the repository file: once when a read
// begins and once when it ends, never at each statement of a read scope (a
// series runs thousands). The `stat` calls on the file's path are counted by
// a `stat` of this program's own, which the driver's calls reach before the
// C library's and which passes each call on to it; a test may land a change
// of the file just before a given look.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include <dlfcn.h>
#include <unistd.h>
#include <sys/stat.h>

#include "platform/oradb/LocalDriver.h"
#include "platform/oradb/OraDatabase.h"
#include "tests/support/FifoWatchdog.h"
#include "tests/support/FixtureRepository.h"

#include <sqlite3.h>

namespace {

std::string g_watched;              // the path whose looks are counted
std::atomic<int> g_looks = 0;
std::function<void(int)> g_beforeLook; // given each look's number, before it is made
// Set: every look at the watched path answers this, as a file system would
// whose times cannot tell a change (whole seconds, a write through a map).
std::optional<struct stat> g_frozen;

} // namespace

extern "C" int stat(const char* path, struct stat* buf) noexcept
{
    using Stat = int (*)(const char*, struct stat*);
    static const auto real = reinterpret_cast<Stat>(dlsym(RTLD_NEXT, "stat"));
    if (!g_watched.empty() && g_watched == path) {
        const int look = ++g_looks;
        if (g_beforeLook)
            g_beforeLook(look);
        if (g_frozen) {
            *buf = *g_frozen;
            return 0;
        }
    }
    return real(path, buf);
}

namespace {

TEST(LocalFileLooks, AReadLooksAtTheFileWhenItBeginsAndWhenItEnds)
{
    fixture::FixtureRepository repo;
    repo.insert("STATS$SYSSTAT", {{"SNAP_ID", 1LL}, {"NAME", "redo size"}, {"VALUE", 100LL}});
    auto db = oradb::openRepositoryFile(repo.path());
    const auto count = [&] { return db->DbCreateDynaset("select count(*) AS N from stats$sysstat", 28)->FieldValue("N"); };
    ASSERT_EQ(count(), "1");
    g_watched = repo.path().string();

    g_looks = 0;
    {
        oradb::ReadScope read(db);
        for (int k = 0; k < 50; ++k)
            ASSERT_EQ(count(), "1");
        db->DbForEachRow("select name AS N from stats$sysstat", [](const oradb::OraRow&) {});
        read.end();
    }
    EXPECT_EQ(g_looks.load(), 2) << "a read scope of 51 statements";

    g_looks = 0;
    for (int k = 0; k < 10; ++k)
        ASSERT_EQ(count(), "1");
    EXPECT_EQ(g_looks.load(), 20) << "ten statements, each a read of its own";
    g_watched.clear();
}

// A journal beside the file that is not hot (its header zeroed, as a writer
// in journal_mode=PERSIST leaves it) is opened by the engine at each read to
// read its first byte. A FIFO landing under its name between the look at
// what stands there and the open (the journal's last look before it, which
// the driver's `stat` makes) is refused all the same, for what it is, and
// never waited on: the open does not wait, and what it opened is looked at
// again.
TEST(LocalFileLooks, AFifoLandingUnderTheJournalsNameAsItIsOpenedIsNeverWaitedOn)
{
    fixture::FixtureRepository repo;
    repo.insert("STATS$SYSSTAT", {{"SNAP_ID", 1LL}, {"NAME", "redo size"}, {"VALUE", 100LL}});
    const std::filesystem::path dir = std::filesystem::canonical(std::filesystem::temp_directory_path())
                                    / ("sennavik-landing-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "LANDING.db";
    std::filesystem::copy_file(repo.path(), file);
    const std::filesystem::path journal = file.string() + "-journal";
    std::ofstream(journal, std::ios::binary) << std::string(512, '\0');
    auto db = oradb::openRepositoryFile(file);
    const auto read = [&]() -> std::string {
        try {
            return db->DbCreateDynaset("select max(value) AS V from stats$sysstat", 28)->FieldValue("V");
        } catch (const oradb::OraError& e) {
            return e.what();
        }
    };
    ASSERT_EQ(read(), "100");
    g_watched = journal.string();
    g_looks = 0;
    ASSERT_EQ(read(), "100");
    const int opened = g_looks.load();
    ASSERT_GE(opened, 1) << "the journal is looked at before it is opened";

    // The FIFO lands just after that look: the look answers as the journal
    // was, the looks after it see the FIFO.
    struct stat regular {};
    ASSERT_EQ(::lstat(journal.c_str(), &regular), 0);
    g_looks = 0;
    g_beforeLook = [&](int look) {
        if (look == opened) {
            std::filesystem::remove(journal);
            ASSERT_EQ(::mkfifo(journal.c_str(), 0600), 0);
            g_frozen = regular;
        } else {
            g_frozen.reset();
        }
    };
    FifoWatchdog watchdog(journal, std::chrono::seconds(3));
    EXPECT_EQ(read(), "ORA-01122: database file LANDING.db failed verification check: LANDING.db-journal beside it "
                      "is a FIFO (named pipe), not a file (the name of the engine's rollback journal): remove it, "
                      "then try again");
    watchdog.done();
    EXPECT_FALSE(watchdog.fired()) << "waited on the FIFO";
    g_beforeLook = nullptr;
    g_frozen.reset();
    g_watched.clear();
    std::filesystem::remove(journal);
    EXPECT_EQ(read(), "100");
    db.reset();
    std::filesystem::remove_all(dir);
}

// A copy landing over the file while the log-on checks it, after its checks
// have read the schema (the last look the log-on takes at the file): the
// log-on finds the file moved since its checks began and checks it as it
// now is, as a fresh log-on would; never a success on a file the checks
// did not see, which no later read would look at again while it keeps its
// identity. The copy holds a view in place of STATS$SNAPSHOT. (It is of
// another size than the file it lands on: the file's times move by the
// system clock's tick, a few milliseconds, and a copy of the same size
// within one tick of the file's last change only its change counter tells.)
TEST(LocalFileLooks, ACopyLandingWhileTheLogOnChecksTheFileIsCheckedAsItNowIs)
{
    fixture::FixtureRepository repo, viewed;
    repo.snapshot(1, 1, 10, "2026-01-02 03:04:05", "2026-01-01 00:00:00");
    fixture::exec(viewed.handle(), "DROP TABLE \"STATS$SNAPSHOT\"; CREATE VIEW \"STATS$SNAPSHOT\" AS SELECT 10 AS "
                                   "SNAP_ID, 1 AS DBID, 1 AS INSTANCE_NUMBER");
    for (int i = 0; i < 2000; ++i)
        viewed.insert("STATS$SYSSTAT", {{"SNAP_ID", 1LL}, {"NAME", "statistic " + std::to_string(i)}, {"VALUE", 1LL}});
    ASSERT_NE(std::filesystem::file_size(viewed.path()), std::filesystem::file_size(repo.path()));
    const std::filesystem::path file = repo.path().parent_path() / "LANDED.db";
    std::filesystem::copy_file(repo.path(), file);
    const auto logOn = [&]() -> std::string {
        try {
            oradb::openLocalRepository(file, repo.user(), repo.password());
        } catch (const oradb::OraError& e) {
            return e.what();
        }
        return "";
    };
    g_watched = file.string();
    g_looks = 0;
    ASSERT_EQ(logOn(), "");
    const int last = g_looks.load();
    ASSERT_GE(last, 2) << "the file's identity is taken before the checks and at their end";

    g_looks = 0;
    g_beforeLook = [&](int look) {
        if (look != last)
            return;
        std::ifstream in(viewed.path(), std::ios::binary);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << in.rdbuf();
    };
    const std::string error = logOn();
    EXPECT_EQ(error, "ORA-01122: database file LANDED.db failed verification check: STATS$SNAPSHOT is a view, not a "
                     "table");

    // The same copy where the file's identity cannot tell it (a file system
    // whose times do not move, a copy of the same size within a tick): the
    // engine's change counter in the header does.
    g_beforeLook = nullptr;
    std::filesystem::copy_file(repo.path(), file, std::filesystem::copy_options::overwrite_existing);
    struct stat st {};
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    g_looks = 0;
    g_frozen = st;
    g_beforeLook = [&](int look) {
        if (look == last) {
            std::ifstream in(viewed.path(), std::ios::binary);
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out << in.rdbuf();
        } else if (look > last) {
            g_frozen.reset(); // the try after it sees the file as it is
        }
    };
    EXPECT_EQ(logOn(), "ORA-01122: database file LANDED.db failed verification check: STATS$SNAPSHOT is a view, not "
                       "a table");
    g_frozen.reset();
    g_beforeLook = nullptr;
    g_watched.clear();
}

using fixture::firstColumns;

// A copy over the file between reads that its identity does not show (on a
// file system of whole-second times, a copy of the same size in the same
// second) but that moved the engine's change counter: the engine's data
// version tells it, and it is read as it now is, its pages and schema
// loaded again, though the copy holds the same schema and cookie with its
// tables at other pages (packed by `VACUUM INTO`).
TEST(LocalFileLooks, ACopyTheIdentityDoesNotShowButTheDataVersionDoesIsReadAsItNowIs)
{
    fixture::FixtureRepository repo;
    for (int i = 0; i < 300; ++i)
        repo.insert("STATS$SYSSTAT", {{"SNAP_ID", 1LL}, {"NAME", "statistic " + std::to_string(i)}, {"VALUE", 1000LL + i}});
    const std::filesystem::path file = repo.path().parent_path() / "COARSE.db",
                                packed = repo.path().parent_path() / "COARSE-PACKED.db";
    std::filesystem::copy_file(repo.path(), file);
    fixture::exec(repo.handle(), "VACUUM INTO '" + packed.string() + "'");
    const std::string cookie = firstColumns(file, "PRAGMA schema_version"); // "N;"
    {
        sqlite3* c = nullptr;
        ASSERT_EQ(sqlite3_open(packed.c_str(), &c), SQLITE_OK);
        fixture::exec(c, "UPDATE \"STATS$SYSSTAT\" SET \"VALUE\" = \"VALUE\" + 1000; PRAGMA schema_version = "
                             + cookie.substr(0, cookie.size() - 1));
        sqlite3_close(c);
    }
    const std::string roots = "select name || ':' || rootpage from sqlite_schema order by name";
    ASSERT_EQ(firstColumns(packed, "PRAGMA schema_version"), cookie);
    ASSERT_NE(firstColumns(packed, roots), firstColumns(file, roots));

    auto db = oradb::openRepositoryFile(file);
    const auto lowest = [&]() -> std::string {
        try {
            return db->DbCreateDynaset("select min(value) AS V from stats$sysstat", 28)->FieldValue("V");
        } catch (const oradb::OraError& e) {
            return e.what();
        }
    };
    ASSERT_EQ(lowest(), "1000");
    g_watched = file.string();
    struct stat st {};
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    g_frozen = st;
    {
        std::ifstream in(packed, std::ios::binary);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << in.rdbuf();
    }
    const std::string first = lowest(), second = lowest();
    g_frozen.reset();
    g_watched.clear();
    EXPECT_EQ(first, "2000");
    EXPECT_EQ(second, "2000");
}

} // namespace
