// The commands a refusal asks the user to run in the file's folder, taken
// from the refusal as the driver gives it and run as shown by a shell there,
// whatever the file is named (a space, Japanese, a quote, a dollar sign, a
// leading dash): each ends with status 0, does what the refusal says it
// does, leaves nothing beside the file, and the file is then read. A name
// a shell takes as one word stays as it is in the command (`NAME.db`).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/oradb/LocalDriver.h"
#include "platform/oradb/OraDatabase.h"
#include "platform/oradb/RepositoryLocator.h"
#include "tests/support/FixtureRepository.h"

namespace {

namespace fs = std::filesystem;

// The names a repository is given here: one a shell takes as one word, and
// others it would split, expand or take for an option unless quoted.
const char* const kNames[] = {
    "PLAIN.db", "リポジトリ 1.db", "O'Brien's copy.db", "$(touch PWNED) `touch PWNED`;*.db", "-dashed.db",
};

// A folder of its own, emptied first and removed with what it holds.
struct OwnFolder {
    explicit OwnFolder(const std::string& tag)
        : dir(fs::temp_directory_path() / ("sennavik-commands-" + tag + "-" + std::to_string(::getpid())))
    {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~OwnFolder() { fs::remove_all(dir); }
    std::set<std::string> files() const
    {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(dir))
            names.insert(e.path().filename().string());
        return names;
    }
    fs::path dir;
};

std::string errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const oradb::OraError& e) {
        return e.what();
    }
    return "";
}

std::string largest(oradb::OraDatabase& db)
{
    try {
        return db.DbCreateDynaset("select max(value) AS V from stats$sysstat", oradb::ORADYN_DEFAULT_OPTIONS)
            ->FieldValue("V");
    } catch (const oradb::OraError& e) {
        return e.what();
    }
}

// The command a refusal gives between its double quotes, "" when none.
std::string commandIn(const std::string& refusal)
{
    const std::size_t start = refusal.find("run \"sqlite3 ");
    if (start == std::string::npos)
        return "";
    const std::size_t end = refusal.find("\" in its folder", start);
    return end == std::string::npos ? "" : refusal.substr(start + 5, end - start - 5);
}

// Runs `command` as `sh -c` does in `folder`, the engine's shell first on
// the path; its exit status (-1 when a signal ended it).
int runInFolder(const std::string& command, const fs::path& folder)
{
    const pid_t pid = fork();
    if (pid == 0) {
        if (::chdir(folder.c_str()) != 0)
            _exit(126);
        const std::string path = fs::path(SENNAVIK_SQLITE3_SHELL).parent_path().string() + ":/usr/bin:/bin";
        ::setenv("PATH", path.c_str(), 1);
        std::freopen("/dev/null", "w", stdout);
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The header's two bytes that give the journal mode (2: WAL).
bool inWalMode(const fs::path& file)
{
    char h[20] = {};
    std::ifstream(file, std::ios::binary).read(h, sizeof h);
    return h[18] == 2 || h[19] == 2;
}

void setJournalModeBytes(const fs::path& file, char mode)
{
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(18);
    f.put(mode).put(mode);
}

// A repository whose largest figure is 1, with a connection to it that
// writes (its own file, in a folder of its own).
struct Source {
    Source() { repo.insert("STATS$SYSSTAT", {{"SNAP_ID", 1LL}, {"NAME", "redo size"}, {"VALUE", 1LL}}); }
    fixture::FixtureRepository repo;
};

// How a file is left refused, in `folder` under `name`, and what the
// command then read.
struct Case {
    const char* what;
    // Lays the file (and what beside it) in the folder; gives the refusal.
    std::function<std::string(Source&, const fs::path& file)> refuse;
    std::string largestAfter; // the figure the file holds once mended
};

// A repository in WAL mode with its last change (the figure 7) in its -wal.
void walWithAChange(Source& source, const fs::path& file)
{
    fixture::exec(source.repo.handle(), "PRAGMA journal_mode=WAL; PRAGMA wal_checkpoint(TRUNCATE); "
                                        "UPDATE \"STATS$SYSSTAT\" SET \"VALUE\" = 7");
    fs::copy_file(source.repo.path(), file);
    fs::copy_file(source.repo.path().string() + "-wal", file.string() + "-wal");
}

const Case kCases[] = {
    {"in WAL mode, its last change in its -wal",
     [](Source& source, const fs::path& file) {
         walWithAChange(source, file);
         return errorOf([&] { oradb::openRepositoryFile(file); });
     },
     "7"},
    {"a -wal of zeros left beside a file not in WAL mode",
     [](Source& source, const fs::path& file) {
         fs::copy_file(source.repo.path(), file);
         std::ofstream(file.string() + "-wal", std::ios::binary) << std::string(32, '\0');
         return errorOf([&] { oradb::openRepositoryFile(file); });
     },
     "1"},
    {"a -wal holding a change left beside a file not in WAL mode",
     [](Source& source, const fs::path& file) {
         walWithAChange(source, file);
         setJournalModeBytes(file, 1);
         return errorOf([&] { oradb::openRepositoryFile(file); });
     },
     "7"},
    {"switched to WAL mode while open, its -wal gone",
     [](Source& source, const fs::path& file) {
         fs::copy_file(source.repo.path(), file);
         auto db = oradb::openRepositoryFile(file);
         EXPECT_EQ(largest(*db), "1");
         sqlite3* writer = nullptr;
         EXPECT_EQ(sqlite3_open_v2(file.c_str(), &writer, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
         fixture::exec(writer, "PRAGMA journal_mode=WAL; UPDATE \"STATS$SYSSTAT\" SET \"VALUE\" = 7");
         sqlite3_close_v2(writer);
         return largest(*db);
     },
     "7"},
    {"a hot journal beside it",
     [](Source& source, const fs::path& file) {
         // A transaction too large for the page cache writes into the file
         // after saving the old pages in the journal: copied then, the pair
         // is what a crash in the middle leaves.
         fixture::exec(source.repo.handle(), "PRAGMA journal_mode=DELETE; PRAGMA cache_size=2; BEGIN IMMEDIATE");
         for (int i = 0; i < 2000; ++i)
             fixture::exec(source.repo.handle(),
                           "INSERT INTO \"STATS$SYSSTAT\" (\"SNAP_ID\", \"DBID\", \"INSTANCE_NUMBER\", \"STATISTIC#\", "
                           "\"NAME\", \"VALUE\") VALUES (2, 1, 1, " + std::to_string(i) + ", 'statistic "
                               + std::to_string(i) + "', 9)");
         fs::copy_file(source.repo.path(), file);
         fs::copy_file(source.repo.path().string() + "-journal", file.string() + "-journal");
         fixture::exec(source.repo.handle(), "ROLLBACK");
         return errorOf([&] { oradb::openRepositoryFile(file); });
     },
     "1"},
};

TEST(RefusalCommands, EachCommandARefusalGivesRunsAsShownInTheFilesFolderWhateverItsName)
{
    int c = 0;
    for (const Case& kase : kCases) {
        int n = 0;
        for (const char* name : kNames) {
            SCOPED_TRACE(std::string(kase.what) + ", " + name);
            const OwnFolder folder("c" + std::to_string(c) + "n" + std::to_string(n++));
            const fs::path file = folder.dir / name;
            Source source;
            const std::string refusal = kase.refuse(source, file);
            const std::string command = commandIn(refusal);
            ASSERT_NE(command, "") << refusal;
            EXPECT_EQ(runInFolder(command, folder.dir), 0) << command;
            EXPECT_EQ(folder.files(), std::set<std::string>{name}) << command;
            EXPECT_FALSE(inWalMode(file)) << command;
            std::shared_ptr<oradb::OraDatabase> db;
            EXPECT_EQ(errorOf([&] { db = oradb::openRepositoryFile(file); }), "") << command;
            if (db) {
                EXPECT_EQ(largest(*db), kase.largestAfter) << command;
            }
        }
        ++c;
    }
}

// A name a shell takes as one word stays as it is; any other is quoted so
// that the shell gives the command the name, byte for byte.
TEST(RefusalCommands, AFileNameIsQuotedOnlyWhereAShellNeedsIt)
{
    struct Quoted {
        const char* name;
        const char* word;
    };
    const Quoted cases[] = {
        {"PLAIN.db", "PLAIN.db"},
        {"plain_name-2,v1+x@host:5%=.db", "plain_name-2,v1+x@host:5%=.db"},
        {"リポジトリ 1.db", "'リポジトリ 1.db'"},
        {"O'Brien's.db", "'O'\\''Brien'\\''s.db'"},
        {"a b", "'a b'"},
        {"~home.db", "'~home.db'"},
        {"-dashed.db", "./-dashed.db"},
        {"-it's.db", "'./-it'\\''s.db'"},
        {"", "''"},
    };
    for (const Quoted& q : cases)
        EXPECT_EQ(oradb::shellWord(q.name), q.word) << q.name;
}

// A -wal holding something beside a file whose header says rollback-journal
// mode (a WAL file left behind: zeros, or a writer's frames) is named as a
// WAL file left behind beside a file that is not in WAL mode, at log-on and
// at a read of an open file; a file in WAL mode keeps its own refusal.
TEST(RefusalCommands, ALeftoverWalBesideAFileNotInWalModeIsNamedAsSuch)
{
    const std::string leftover =
        "ORA-01122: database file PLAIN.db failed verification check: PLAIN.db-wal lies beside it, a WAL file left "
        "behind, but the repository is not in WAL mode: run \"sqlite3 PLAIN.db 'PRAGMA journal_mode=DELETE'\" in its "
        "folder (it plays what the WAL file holds into the repository and removes it), then try again";
    const std::string walMode =
        "ORA-01122: database file PLAIN.db failed verification check: the repository is in WAL mode and its last "
        "changes are still in PLAIN.db-wal: open it once with the program that wrote it, or run \"sqlite3 PLAIN.db "
        "'PRAGMA journal_mode=DELETE'\" in its folder, then try again";
    for (const int k : {0, 1, 2}) {
        SCOPED_TRACE(kCases[k].what);
        const OwnFolder folder("refused" + std::to_string(k));
        Source source;
        EXPECT_EQ(kCases[k].refuse(source, folder.dir / "PLAIN.db"), k == 0 ? walMode : leftover);
    }
    // Landing beside the open file.
    const OwnFolder folder("landing");
    Source source;
    const fs::path file = folder.dir / "PLAIN.db";
    fs::copy_file(source.repo.path(), file);
    auto db = oradb::openRepositoryFile(file);
    ASSERT_EQ(largest(*db), "1");
    std::ofstream(file.string() + "-wal", std::ios::binary) << std::string(32, '\0');
    EXPECT_EQ(largest(*db), leftover);
    fs::remove(file.string() + "-wal");
    EXPECT_EQ(largest(*db), "1");
}

} // namespace
