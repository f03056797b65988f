#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <set>

#include <sys/stat.h>
#include <unistd.h>

#include <sqlite3.h>

#include "platform/oradb/LocalDriver.h"
#include "platform/oradb/OraDatabase.h"
#include "platform/oradb/RepositoryLocator.h"
#include "tests/support/FifoWatchdog.h"
#include "tests/support/FixtureRepository.h"
#include "tests/support/TestTime.h"

namespace {

namespace fs = std::filesystem;

// The message of the OraError that f throws, or "" when it throws none.
template <class F>
std::string errorOf(F&& f)
{
    try {
        f();
    } catch (const oradb::OraError& e) {
        return e.what();
    }
    return "";
}

std::string logon(const std::string& tns, const std::string& connect)
{
    return errorOf([&] { oradb::OraSession().OpenDatabase(tns, connect, oradb::ORADB_DEFAULT); });
}

// A name no local file answers to goes to the Oracle client, and there is
// none on a build machine.
const std::string kToTheClient = "no Oracle client library could be loaded";
const std::string kDenied = "ORA-01017: invalid username/password; logon denied";

TEST(OpenDatabase, ResolvesTheTnsNameIgnoringCaseAndNeverAsAPath)
{
    fixture::FixtureRepository repo;
    const fs::path folder = repo.path().parent_path();
    // A real repository one folder down: reachable only if a name were taken as a path.
    fs::create_directory(folder / "sub");
    fs::copy_file(repo.path(), folder / "sub" / "INNER.db");
    fs::copy_file(repo.path(), folder / "Mixed.db");

    struct Case {
        std::string tns;
        std::string error;
    };
    const Case cases[] = {
        {repo.tnsName(), ""},
        {"fixture" + repo.tnsName().substr(7), ""}, // the login window upper-cases; a file name need not
        {"MIXED", ""},
        {"mixed", ""},
        {"NOSUCHNAME", kToTheClient},
        {"", kToTheClient},
        {"sub/INNER", kToTheClient},
        {"SUB/INNER", kToTheClient},
        {"sub\\INNER", kToTheClient},
        {"../" + folder.filename().string() + "/" + repo.tnsName(), kToTheClient},
        {"..", kToTheClient},
        {folder.string() + "/" + repo.tnsName(), kToTheClient},
        {repo.tnsName() + ".db", kToTheClient},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("TNS name '" + c.tns + "'");
        const std::string error = logon(c.tns, "PERFSTAT/perfstat");
        if (c.error.empty())
            EXPECT_EQ(error, "");
        else
            EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

TEST(OpenDatabase, ChecksTheAccountLikeAnOracleLogon)
{
    fixture::FixtureRepository repo("perfstat", "pa/ss");
    struct Case {
        const char* connect;
        std::string error;
    };
    const Case cases[] = {
        {"PERFSTAT/pa/ss", ""},     // split at the first "/": the password keeps its own
        {"perfstat/pa/ss", ""},     // user names ignore case
        {"PERFSTAT/PA/SS", kDenied}, // passwords do not
        {"PERFSTAT/pa", kDenied},
        {"SYSTEM/pa/ss", kDenied},
        {"PERFSTAT/", kDenied},
        {"PERFSTAT", kDenied},
        {"/pa/ss", kDenied},
        {"", kDenied},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("connect text '") + c.connect + "'");
        EXPECT_EQ(logon(repo.tnsName(), c.connect), c.error);
    }
}

TEST(OpenDatabase, EmptyPasswordAccount)
{
    fixture::FixtureRepository repo("SCOTT", "");
    EXPECT_EQ(logon(repo.tnsName(), "SCOTT/"), "");
    EXPECT_EQ(logon(repo.tnsName(), "SCOTT/x"), kDenied);
}

TEST(OpenDatabase, RefusesARepositoryWithoutAccount)
{
    fixture::FixtureRepository repo;
    ASSERT_EQ(sqlite3_exec(repo.handle(), "DELETE FROM SENNAVIK_ACCOUNT", nullptr, nullptr, nullptr), SQLITE_OK);
    const std::string error = logon(repo.tnsName(), "PERFSTAT/perfstat");
    EXPECT_TRUE(error.starts_with("ORA-01017: ")) << error;
    EXPECT_NE(error.find("no owner account"), std::string::npos) << error;
}

// Files that answer to a TNS name but are no repository of ours: each is a
// logon error that says what is wrong with the file, never a crash.
TEST(OpenDatabase, RefusesFilesThatAreNoRepository)
{
    fixture::FixtureRepository repo;
    const fs::path folder = repo.path().parent_path();
    const auto writeFile = [&](const char* name, const std::string& bytes) {
        std::ofstream(folder / name, std::ios::binary) << bytes;
    };
    const auto sqliteFile = [&](const char* name, const char* sql) {
        sqlite3* db = nullptr;
        sqlite3_open((folder / name).c_str(), &db);
        sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        sqlite3_close(db);
    };
    writeFile("EMPTY.db", "");
    writeFile("TEXT.db", "TNS name list\nDEMO = (DESCRIPTION = ...)\n" + std::string(200, 'x'));
    sqliteFile("PLAIN.db", "CREATE TABLE t (x); INSERT INTO t VALUES (1);");
    sqliteFile("FUTURE.db", "CREATE TABLE t (x); PRAGMA application_id = 1397642827; PRAGMA user_version = 99;");
    {
        // The repository cut in half, as an interrupted copy leaves it.
        sqlite3_exec(repo.handle(), "CREATE TABLE filler (x); INSERT INTO filler SELECT zeroblob(4000) FROM "
                                    "(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50) "
                                    "SELECT i FROM n)",
                     nullptr, nullptr, nullptr);
        fs::copy_file(repo.path(), folder / "CUT.db");
        fs::resize_file(folder / "CUT.db", fs::file_size(folder / "CUT.db") / 2);
    }
    struct Case {
        const char* tns;
        const char* reason;
    };
    const Case cases[] = {
        {"EMPTY", "not an SQLite database"},
        {"TEXT", "not an SQLite database"},
        {"PLAIN", "not a Sennavik repository"},
        {"FUTURE", "repository schema version 99"},
        {"CUT", "truncated"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tns);
        const std::string error = logon(c.tns, "PERFSTAT/perfstat");
        EXPECT_TRUE(error.starts_with(std::string("ORA-01122: database file ") + c.tns + ".db failed verification check"))
            << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// A header that disagrees with the rest of the file is refused for what it
// gets wrong: bytes past the pages it gives, pages missing, a text encoding
// other than the repository's.
TEST(OpenDatabase, AHeaderThatDisagreesWithTheFileIsRefusedForWhatItGetsWrong)
{
    fixture::FixtureRepository repo;
    const fs::path folder = repo.path().parent_path();
    const auto size = fs::file_size(repo.path());
    unsigned char header[100] = {};
    std::ifstream(repo.path(), std::ios::binary).read(reinterpret_cast<char*>(header), sizeof header);
    const std::uintmax_t pageSize = header[16] << 8 | header[17];
    const auto append = [](std::uintmax_t bytes) {
        return [bytes](const fs::path& f) { std::ofstream(f, std::ios::binary | std::ios::app) << std::string(bytes, 'x'); };
    };
    const auto encoding = [](unsigned char code) {
        return [code](const fs::path& f) {
            std::fstream out(f, std::ios::in | std::ios::out | std::ios::binary);
            out.seekp(59);
            out.put(static_cast<char>(code));
        };
    };
    struct Case {
        const char* tns;
        std::function<void(const fs::path&)> change;
        std::string reason;
    };
    const std::string past = " bytes past the " + std::to_string(size) + " its header gives (";
    const Case cases[] = {
        {"LONGER", append(5000), "the file holds 5000" + past + std::to_string(size + 5000) + " bytes)"},
        {"PAGELONGER", append(pageSize), "the file holds " + std::to_string(pageSize) + past
                                             + std::to_string(size + pageSize) + " bytes)"},
        {"SHORTER", [&](const fs::path& f) { fs::resize_file(f, size - pageSize); },
         "the file is truncated (" + std::to_string(size - pageSize) + " bytes)"},
        {"UTFLE", encoding(2), "the header gives the text encoding UTF-16le, but a repository's text is UTF-8: write "
                               "it in the current form with \"sennavik-rewrite UTFLE.db UTFLE-current.db\" in its "
                               "folder, put UTFLE-current.db in its place, then try again"},
        {"UTFBE", encoding(3), "the header gives the text encoding UTF-16be, but a repository's text is UTF-8: write "
                               "it in the current form with \"sennavik-rewrite UTFBE.db UTFBE-current.db\" in its "
                               "folder, put UTFBE-current.db in its place, then try again"},
        {"NOENCODING", encoding(0), "the header gives the text encoding number 0, but a repository's text is UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tns);
        const fs::path file = folder / (std::string(c.tns) + ".db");
        fs::copy_file(repo.path(), file);
        c.change(file);
        EXPECT_EQ(logon(c.tns, "PERFSTAT/perfstat"),
                  std::string("ORA-01122: database file ") + c.tns + ".db failed verification check: " + c.reason);
    }
    EXPECT_EQ(logon(repo.tnsName(), "PERFSTAT/perfstat"), "") << "the file as written";
}

TEST(OpenDatabase, NeverCreatesOrChangesTheFile)
{
    fixture::FixtureRepository repo;
    const auto before = fs::last_write_time(repo.path());
    const auto size = fs::file_size(repo.path());
    {
        auto db = repo.open();
        ASSERT_TRUE(db);
    }
    EXPECT_EQ(fs::last_write_time(repo.path()), before);
    EXPECT_EQ(fs::file_size(repo.path()), size);

    const fs::path missing = repo.path().parent_path() / "MISSING.db";
    const std::string error = errorOf([&] { oradb::openRepositoryFile(missing); });
    EXPECT_TRUE(error.starts_with("ORA-01122: ")) << error;
    EXPECT_FALSE(fs::exists(missing));
}

// The names of the files in a folder.
std::set<std::string> filesIn(const fs::path& dir)
{
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        names.insert(e.path().filename().string());
    return names;
}

TEST(OpenDatabase, WalRepositoryIsReadWithoutWritingBesideItOrRefusedWhileItsWalHoldsChanges)
{
    fixture::FixtureRepository repo;
    const auto exec = [&](const char* sql) { ASSERT_EQ(sqlite3_exec(repo.handle(), sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql; };
    exec("PRAGMA journal_mode=WAL");
    exec("PRAGMA wal_checkpoint(TRUNCATE)");

    const fs::path dir = fs::temp_directory_path() / ("sennavik-wal-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "clean");
    fs::create_directories(dir / "pending");
    const fs::path clean = dir / "clean" / "WALREPO.db";
    fs::copy_file(repo.path(), clean);
    fs::permissions(dir / "clean", fs::perms::owner_read | fs::perms::owner_exec);
    {
        std::shared_ptr<oradb::OraDatabase> db;
        EXPECT_EQ(errorOf([&] { db = oradb::openLocalRepository(clean, repo.user(), repo.password()); }), "");
        EXPECT_TRUE(db);
        EXPECT_EQ(errorOf([&] { oradb::openLocalRepository(clean, repo.user(), "wrong"); }), kDenied);
    }
    EXPECT_EQ(filesIn(dir / "clean"), std::set<std::string>{"WALREPO.db"});

    // A change still in the -wal file: reading the main file alone would miss it.
    exec("INSERT INTO DUAL VALUES ('Y')");
    const fs::path pending = dir / "pending" / "WALREPO.db";
    fs::copy_file(repo.path(), pending);
    fs::copy_file(fs::path(repo.path().string() + "-wal"), fs::path(pending.string() + "-wal"));
    const std::string error = errorOf([&] { oradb::openLocalRepository(pending, repo.user(), repo.password()); });
    EXPECT_TRUE(error.starts_with("ORA-01122: ")) << error;
    EXPECT_NE(error.find("WAL mode"), std::string::npos) << error;
    EXPECT_NE(error.find("journal_mode=DELETE"), std::string::npos) << error;
    EXPECT_EQ(filesIn(dir / "pending"), (std::set<std::string>{"WALREPO.db", "WALREPO.db-wal"}));

    fs::permissions(dir / "clean", fs::perms::owner_all);
    fs::remove_all(dir);
}

// A write cut short leaves a "hot" rollback journal that must be played back
// before the file can be read: the refusal names it and the command that
// plays it back, rather than calling the file damaged.
TEST(OpenDatabase, AHotJournalIsNamedAsSuch)
{
    fixture::FixtureRepository repo;
    const auto exec = [&](const char* sql) { ASSERT_EQ(sqlite3_exec(repo.handle(), sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql; };
    const fs::path dir = fs::temp_directory_path() / ("sennavik-journal-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path copy = dir / "HOT.db";
    // A transaction too large for the page cache writes into the file itself
    // after saving the old pages in the journal: copied then, the pair is
    // what a crash in the middle leaves.
    exec("PRAGMA journal_mode = DELETE");
    exec("PRAGMA cache_size = 2");
    exec("BEGIN IMMEDIATE");
    for (int i = 0; i < 2000; ++i)
        exec(("INSERT INTO \"STATS$SYSSTAT\" (\"SNAP_ID\", \"DBID\", \"INSTANCE_NUMBER\", \"STATISTIC#\", \"NAME\", \"VALUE\")"
              " VALUES (1, 1, 1, " + std::to_string(i) + ", 'statistic " + std::to_string(i) + "', 1)").c_str());
    fs::copy_file(repo.path(), copy);
    fs::copy_file(fs::path(repo.path().string() + "-journal"), fs::path(copy.string() + "-journal"));
    exec("ROLLBACK");

    const std::string error = errorOf([&] { oradb::openLocalRepository(copy, repo.user(), repo.password()); });
    EXPECT_TRUE(error.starts_with("ORA-01122: database file HOT.db failed verification check: a hot journal HOT.db-journal"))
        << error;
    EXPECT_NE(error.find("sqlite3 HOT.db"), std::string::npos) << error;
    EXPECT_EQ(filesIn(dir), (std::set<std::string>{"HOT.db", "HOT.db-journal"}));
    fs::remove_all(dir);
}

// A name whose NAME.db in a repository folder is no regular file: refused
// at log-on with what it is, at once (a FIFO is never opened, so never waited
// on), and left as it is.
TEST(OpenDatabase, ARepositoryPathThatIsNoRegularFileIsRefusedWithWhatItIs)
{
    fixture::FixtureRepository repo;
    const fs::path folder = repo.path().parent_path();
    const std::string prefix = "ORA-01122: database file ";
    struct Case {
        const char* name; // NAME.db is made in the folder
        std::function<void(const fs::path&)> make;
        std::string reason;
    };
    const Case cases[] = {
        {"FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         "it is a FIFO (named pipe), not a file"},
        {"Folder", [](const fs::path& p) { fs::create_directory(p); }, "it is a folder, not a file"},
        {"ZERO", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "it is a device, not a file"},
        {"PIPELINK",
         [&](const fs::path& p) {
             ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
             fs::create_symlink(folder / "pipe", p);
         },
         "it is a FIFO (named pipe), not a file"},
        {"LOOP", [](const fs::path& p) { fs::create_symlink(p.filename(), p); },
         "it is a symbolic link that leads round in a loop"},
        {"DANGLING", [&](const fs::path& p) { fs::create_symlink(folder / "gone.db", p); }, "the file does not exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = folder / (std::string(c.name) + ".db");
        c.make(path);
        const auto kind = fs::symlink_status(path).type();
        const fs::path fifo = fs::is_symlink(path) && fs::exists(folder / "pipe") ? folder / "pipe" : path;
        FifoWatchdog watchdog(fifo);
        const std::string error = logon(c.name, "PERFSTAT/perfstat");
        watchdog.done();
        EXPECT_FALSE(watchdog.fired()) << "waited on the FIFO";
        EXPECT_EQ(error, prefix + path.filename().string() + " failed verification check: " + c.reason);
        EXPECT_EQ(fs::symlink_status(path).type(), kind);
    }

    // Beside a regular file of the same name (in another case), the file answers.
    fs::copy_file(repo.path(), folder / "folder.db");
    EXPECT_EQ(logon("FOLDER", "PERFSTAT/perfstat"), "");
}

TEST(OpenDatabase, FixtureFolderLeavesTheSearchListWithTheFixture)
{
    const auto before = oradb::repositoryFolders();
    std::string tns;
    {
        fixture::FixtureRepository repo;
        tns = repo.tnsName();
        EXPECT_EQ(oradb::repositoryFolders().size(), before.size() + 1);
        EXPECT_TRUE(oradb::findRepository(tns));
    }
    EXPECT_EQ(oradb::repositoryFolders(), before);
    EXPECT_FALSE(oradb::findRepository(tns));
}

// Restores an environment variable when the test ends.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~EnvVar() { m_old ? setenv(m_name, m_old->c_str(), 1) : unsetenv(m_name); }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(OpenDatabase, DefaultFoldersAreTheUsersDataFolderThenTheDemoBesideTheProgram)
{
    const fs::path demo = fs::read_symlink("/proc/self/exe").parent_path() / "demo";
    {
        EnvVar data("XDG_DATA_HOME", "/data/home");
        EnvVar home("HOME", "/home/dba");
        EXPECT_EQ(oradb::defaultRepositoryFolders(),
                  (std::vector<fs::path>{"/data/home/sennavik/repositories", demo}));
    }
    {
        EnvVar data("XDG_DATA_HOME", "");
        EnvVar home("HOME", "/home/dba");
        EXPECT_EQ(oradb::defaultRepositoryFolders(),
                  (std::vector<fs::path>{"/home/dba/.local/share/sennavik/repositories", demo}));
    }
}

const std::string kBusy = "ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired: another "
                          "program is writing this file; try again when it is done";

using fixture::exec;

// A file another program holds locked while it writes (the fixture's own
// connection, BEGIN EXCLUSIVE) is busy, not damaged: at log-on and in a
// statement of an open connection alike, after the busy time-out, and reads
// again once the writer is done.
TEST(BusyFile, ALockedFileIsResourceBusyAtLogOnAndInAStatement)
{
    fixture::FixtureRepository repo;
    repo.snapshot(1, 1, 1, "2024-01-01 00:00:00", "2024-01-01 00:00:00");
    const std::string sql = "select count(*) AS N from stats$snapshot";

    exec(repo.handle(), "BEGIN EXCLUSIVE");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(errorOf([&] { repo.open(); }), kBusy);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::seconds(2)) << "the busy time-out comes first";
    EXPECT_LT(waited, testtime::pastTimeout(std::chrono::seconds(2), std::chrono::seconds(8)));
    exec(repo.handle(), "COMMIT");

    std::shared_ptr<oradb::OraDatabase> db;
    ASSERT_EQ(errorOf([&] { db = repo.open(); }), "");
    const auto count = [&] { return db->DbCreateDynaset(sql, oradb::ORADYN_DEFAULT_OPTIONS)->Fields("N").value(); };
    EXPECT_EQ(errorOf(count), "");

    // A lock taken after the log-on, with a statement new to the connection
    // (its preparation reads the schema) and with one already prepared.
    exec(repo.handle(), "BEGIN EXCLUSIVE");
    EXPECT_EQ(errorOf([&] { db->DbCreateDynaset("select count(*) AS N from stats$sysstat", oradb::ORADYN_DEFAULT_OPTIONS); }),
              kBusy);
    EXPECT_EQ(errorOf(count), kBusy);
    exec(repo.handle(), "COMMIT");
    EXPECT_EQ(errorOf(count), "");
}

} // namespace
