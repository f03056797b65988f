// What stands beside a repository file under the names the engine gives its
// journal and WAL (NAME.db-journal, NAME.db-wal): something other than a file
// there is refused at once, for what it is, at log-on and at a read, and is
// never waited on; a writer committing into a -wal beside a file read
// without locks fails the next read as the log-on refuses such a file.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/oradb/LocalDriver.h"
#include "platform/oradb/OraDatabase.h"
#include "tests/support/FifoWatchdog.h"
#include "tests/support/FixtureRepository.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A folder of its own holding a copy of a repository as NAME.db; removed
// with what it holds.
struct Folder {
    Folder(const fs::path& repository, const std::string& name)
        : dir(fs::temp_directory_path() / ("sennavik-beside-" + name + "-" + std::to_string(::getpid())))
    {
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / (name + ".db");
        fs::copy_file(repository, file);
    }
    ~Folder() { fs::remove_all(dir); }
    std::set<std::string> files() const
    {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(dir))
            names.insert(e.path().filename().string());
        return names;
    }
    fs::path dir, file;
};

// The first column of a query's one row, or its error.
std::string firstValue(oradb::OraDatabase& db, const std::string& sql)
{
    try {
        auto rows = db.DbCreateDynaset(sql, oradb::ORADYN_DEFAULT_OPTIONS);
        return rows->IsEOF() ? std::string("<no row>") : rows->fieldAt(0).value();
    } catch (const oradb::OraError& e) {
        return e.what();
    }
}

// The same in a read scope, checked at its end.
std::string firstValueInScope(const std::shared_ptr<oradb::OraDatabase>& db, const std::string& sql)
{
    try {
        oradb::ReadScope scope(db);
        const std::string value = firstValue(*db, sql);
        scope.end();
        return value;
    } catch (const oradb::OraError& e) {
        return e.what();
    }
}

std::string logOnError(const fs::path& file)
{
    try {
        oradb::openRepositoryFile(file);
    } catch (const oradb::OraError& e) {
        return e.what();
    }
    return "";
}

// A socket bound under the path (left there once its descriptor is closed).
void makeSocket(const fs::path& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.string().size(), sizeof address.sun_path);
    path.string().copy(address.sun_path, sizeof address.sun_path - 1);
    EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

struct Kind {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* what; // as the refusal names it
};

const Kind kKinds[] = {
    {"FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "a FIFO (named pipe), not a file"},
    {"socket", makeSocket, "a socket, not a file"},
    {"device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "a device, not a file"},
};

struct Beside {
    const char* suffix;
    const char* role; // what the engine keeps under the name
};

const Beside kBesides[] = {{"-journal", "rollback journal"}, {"-wal", "WAL file"}};

std::string refusal(const std::string& name, const Beside& beside, const Kind& kind)
{
    return "ORA-01122: database file " + name + ".db failed verification check: " + name + ".db" + beside.suffix
         + " beside it is " + kind.what + " (the name of the engine's " + beside.role
         + "): remove it, then try again";
}

// A FIFO, a socket or a device under the journal's or the WAL's name: the
// log-on is refused at once with what it is and where, as is each read of a
// connection opened before it appeared (a statement on its own, a read
// scope), and nothing is created beside the file; once it is gone the
// connection reads the file and a log-on opens it. A FIFO is never waited on
// (should an open or a read wait on it, the watchdog lets it go after 3 s and
// the case fails rather than hangs).
TEST(BesideFile, NothingUnderTheJournalsOrTheWalsNameIsWaitedOnAtLogOnOrAtARead)
{
    fixture::FixtureRepository repo;
    repo.insert("STATS$SYSSTAT", {{"SNAP_ID", 1LL}, {"NAME", "redo size"}, {"VALUE", 100LL}});
    const std::string sql = "select max(value) AS V from stats$sysstat";
    for (const Beside& beside : kBesides) {
        for (const Kind& kind : kKinds) {
            SCOPED_TRACE(std::string(kind.name) + " as NAME.db" + beside.suffix);
            const Folder folder(repo.path(), "BESIDE");
            const fs::path there = folder.file.string() + beside.suffix;
            auto db = oradb::openRepositoryFile(folder.file);
            ASSERT_EQ(firstValue(*db, sql), "100");
            kind.make(there);
            const std::string refused = refusal("BESIDE", beside, kind);
            {
                FifoWatchdog watchdog(there);
                EXPECT_EQ(logOnError(folder.file), refused) << "at log-on";
                EXPECT_EQ(firstValue(*db, sql), refused) << "a statement on its own";
                EXPECT_EQ(firstValueInScope(db, sql), refused) << "in a read scope";
                EXPECT_EQ(firstValue(*db, sql), refused) << "the read after";
                watchdog.done();
                EXPECT_FALSE(watchdog.fired()) << "waited on the FIFO";
            }
            EXPECT_EQ(folder.files(), (std::set<std::string>{"BESIDE.db", "BESIDE.db" + std::string(beside.suffix)}));
            fs::remove(there);
            EXPECT_EQ(firstValue(*db, sql), "100") << "gone: the file is read";
            EXPECT_EQ(logOnError(folder.file), "");
        }
    }
}

// The engine's command-line shell as a program beside this one, writing the
// file through its own connection: its statements go to its input, which
// stays open (and the shell with it) until finish().
class ShellBeside {
public:
    explicit ShellBeside(const fs::path& file)
    {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::dup2(fds[0], 0);
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::execl(SENNAVIK_SQLITE3_SHELL, "sqlite3", "-bail", file.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[0]);
        m_input = fds[1];
    }
    ~ShellBeside() { finish(); }
    ShellBeside(const ShellBeside&) = delete;
    ShellBeside& operator=(const ShellBeside&) = delete;

    bool started() const { return m_pid > 0 && m_input >= 0; }
    void send(const std::string& statements)
    {
        const std::string line = statements + "\n";
        EXPECT_EQ(::write(m_input, line.data(), line.size()), static_cast<ssize_t>(line.size()));
    }
    // Its input closed, the shell ends (its connection closed: a WAL
    // checkpointed into the file); its exit status, -1 when it had to be
    // killed after 10 s.
    int finish()
    {
        if (m_input >= 0)
            ::close(m_input);
        m_input = -1;
        if (m_pid <= 0)
            return -1;
        int status = 0;
        for (const auto end = Clock::now() + std::chrono::seconds(10); Clock::now() < end;) {
            if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, &status, 0);
        m_pid = -1;
        return -1;
    }

private:
    pid_t m_pid = -1;
    int m_input = -1;
};

// Waits (at most 10 s) until the file has bytes.
bool waitForBytes(const fs::path& file)
{
    for (const auto end = Clock::now() + std::chrono::seconds(10); Clock::now() < end;) {
        std::error_code ec;
        if (fs::file_size(file, ec) > 0 && !ec)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// A file in WAL mode with no -wal at log-on is read without locks (opened
// immutable). A writer beside it (the engine's shell, another process)
// committing into a -wal: the next read is refused as a fresh log-on refuses
// the file, the same reason and remedy, rather than showing the figures the
// file held before the commit; a -wal emptied by its writer's checkpoint
// leaves a file that moved, refused as rewritten; a log-on reads the new
// figures.
TEST(BesideFile, AWriterCommittingBesideAFileReadWithoutLocksFailsTheNextReadAsAtLogOn)
{
    fixture::FixtureRepository repo;
    repo.insert("STATS$SYSSTAT", {{"SNAP_ID", 1LL}, {"NAME", "redo size"}, {"VALUE", 100LL}});
    ASSERT_EQ(sqlite3_exec(repo.handle(), "PRAGMA journal_mode=WAL; PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    const Folder folder(repo.path(), "WALREAD");
    const std::string sql = "select max(value) AS V from stats$sysstat";
    auto db = oradb::openRepositoryFile(folder.file);
    ASSERT_EQ(firstValue(*db, sql), "100");
    EXPECT_EQ(folder.files(), std::set<std::string>{"WALREAD.db"});

    ShellBeside writer(folder.file);
    ASSERT_TRUE(writer.started());
    writer.send("UPDATE \"STATS$SYSSTAT\" SET \"VALUE\" = 200;");
    ASSERT_TRUE(waitForBytes(folder.file.string() + "-wal")) << "the writer's commit";
    const std::string refused = "ORA-01122: database file WALREAD.db failed verification check: the repository is in "
                                "WAL mode and its last changes are still in WALREAD.db-wal: open it once with the "
                                "program that wrote it, or run \"sqlite3 WALREAD.db 'PRAGMA journal_mode=DELETE'\" in "
                                "its folder, then try again";
    EXPECT_EQ(logOnError(folder.file), refused) << "a fresh log-on";
    EXPECT_EQ(firstValue(*db, sql), refused) << "a statement on its own";
    EXPECT_EQ(firstValueInScope(db, sql), refused) << "in a read scope";
    EXPECT_EQ(firstValue(*db, sql), refused) << "the read after";

    EXPECT_EQ(writer.finish(), 0);
    EXPECT_EQ(folder.files(), std::set<std::string>{"WALREAD.db"}) << "checkpointed as the writer closed";
    EXPECT_EQ(firstValue(*db, sql), "ORA-01122: database file WALREAD.db failed verification check: the file was "
                                    "rewritten while it was open: log on again to read it");
    auto again = oradb::openRepositoryFile(folder.file);
    EXPECT_EQ(firstValue(*again, sql), "200");
}

// A file switched to WAL mode while a connection opened with locks holds it,
// its writer gone (its -wal checkpointed and removed): the refusal names no
// -wal, there being none, and says how to read the file; a log-on then reads
// it.
TEST(BesideFile, AFileSwitchedToWalModeWithNoWalBesideItIsNotSaidToHaveOne)
{
    fixture::FixtureRepository repo;
    repo.insert("STATS$SYSSTAT", {{"SNAP_ID", 1LL}, {"NAME", "redo size"}, {"VALUE", 100LL}});
    const Folder folder(repo.path(), "SWITCHED");
    const std::string sql = "select max(value) AS V from stats$sysstat";
    auto db = oradb::openRepositoryFile(folder.file);
    ASSERT_EQ(firstValue(*db, sql), "100");
    {
        ShellBeside writer(folder.file);
        ASSERT_TRUE(writer.started());
        writer.send("PRAGMA journal_mode = WAL; UPDATE \"STATS$SYSSTAT\" SET \"VALUE\" = 200;");
        EXPECT_EQ(writer.finish(), 0);
    }
    ASSERT_EQ(folder.files(), std::set<std::string>{"SWITCHED.db"});
    EXPECT_EQ(firstValue(*db, sql), "ORA-01122: database file SWITCHED.db failed verification check: the repository "
                                    "was switched to WAL mode while it was open: log on again to read it, or run "
                                    "\"sqlite3 SWITCHED.db 'PRAGMA journal_mode=DELETE'\" in its folder, then try "
                                    "again");
    auto again = oradb::openRepositoryFile(folder.file);
    EXPECT_EQ(firstValue(*again, sql), "200");
    EXPECT_EQ(folder.files(), std::set<std::string>{"SWITCHED.db"});
}

} // namespace
