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
#include <fcntl.h>
#include <unistd.h>
#include <sys/stat.h>

#include "LargestFigure.h"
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

// The engine's reads of one file's header (its first 100 bytes), or of
// any of its pages, counted the same way: the unix VFS's `pread64`
// replaced through the engine's own hook for it (xSetSystemCall), so that
// a test may land a change of the file just before a given read, between
// two reads the engine makes with no `stat` between them.
struct stat g_readFile {};             // the file whose reads are counted (device, inode; none when 0)
bool g_everyRead = false;              // every read of it counted, not only its header's
std::atomic<int> g_reads = 0;
std::function<void(int)> g_beforeRead; // given each read's number, before it is made
using Pread = ssize_t (*)(int, void*, size_t, off_t);
Pread g_realPread = nullptr;

ssize_t countedPread(int fd, void* buffer, size_t amount, off_t offset)
{
    struct stat st {};
    if (g_readFile.st_ino != 0 && (offset < 100 || g_everyRead) && ::fstat(fd, &st) == 0 && st.st_ino == g_readFile.st_ino
        && st.st_dev == g_readFile.st_dev) {
        const int read = ++g_reads;
        if (g_beforeRead)
            g_beforeRead(read);
    }
    return g_realPread(fd, buffer, amount, offset);
}

// Counts the engine's reads of the header of `file` from now on (the file
// as it stands: a copy over it in place keeps it the same file), or of any
// of its pages.
void countReadsOf(const std::filesystem::path& file, bool everyRead)
{
    g_everyRead = everyRead;
    sqlite3_initialize();
    sqlite3_vfs* system = sqlite3_vfs_find("unix");
    ASSERT_NE(system, nullptr);
    if (!g_realPread) {
        g_realPread = reinterpret_cast<Pread>(system->xGetSystemCall(system, "pread64"));
        ASSERT_NE(g_realPread, nullptr) << "the engine reads with pread64";
        ASSERT_EQ(system->xSetSystemCall(system, "pread64", reinterpret_cast<sqlite3_syscall_ptr>(&countedPread)),
                  SQLITE_OK);
    }
    ASSERT_EQ(::stat(file.c_str(), &g_readFile), 0);
}

void countHeaderReadsOf(const std::filesystem::path& file)
{
    countReadsOf(file, false);
}

void stopCountingReads()
{
    g_beforeRead = nullptr;
    g_readFile = {};
    g_everyRead = false;
}

} // namespace

namespace {

// What a log-on on `file` with the fixture's account and `password` meets:
// the refusal's text, or what `opened` makes of the database it opened.
template <class Opened>
std::string logOnTo(const std::filesystem::path& file, const fixture::FixtureRepository& repo,
                    const std::string& password, Opened&& opened)
{
    std::shared_ptr<oradb::OraDatabase> db;
    try {
        db = oradb::openLocalRepository(file, repo.user(), password);
    } catch (const oradb::OraError& e) {
        return e.what();
    }
    return opened(*db);
}

// The refusal's text, or "" when the log-on opened the file.
std::string logOnRefusal(const std::filesystem::path& file, const fixture::FixtureRepository& repo,
                         const std::string& password)
{
    return logOnTo(file, repo, password, [](oradb::OraDatabase&) { return std::string(); });
}

// A copy of `from` made over `to` in place, at once.
void copyOver(const std::filesystem::path& from, const std::filesystem::path& to)
{
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    out << in.rdbuf();
}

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
    FifoWatchdog watchdog(journal);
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
    const auto logOn = [&] { return logOnRefusal(file, repo, repo.password()); };
    g_watched = file.string();
    g_looks = 0;
    ASSERT_EQ(logOn(), "");
    const int last = g_looks.load();
    ASSERT_GE(last, 2) << "the file's identity is taken before the checks and at their end";

    g_looks = 0;
    g_beforeLook = [&](int look) {
        if (look == last)
            copyOver(viewed.path(), file);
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
            copyOver(viewed.path(), file);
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

// A file that moves at every look the log-on takes at it (a loader beside
// it committing back to back, each commit landing between the log-on's
// first look and its lock; here its time of last modification moved at
// each look): the log-on tries three times, then gives up saying the file
// kept changing as it was opened, never that it was rewritten "while it
// was open", which it never was. Once it stands still, the log-on opens it.
TEST(LocalFileLooks, AFileChangingAtEveryLookOfTheLogOnIsRefusedAsChangingAsItWasOpened)
{
    fixture::FixtureRepository repo;
    repo.insert("STATS$SYSSTAT", {{"SNAP_ID", 1LL}, {"NAME", "redo size"}, {"VALUE", 1LL}});
    const std::filesystem::path file = repo.path().parent_path() / "LOADING.db";
    std::filesystem::copy_file(repo.path(), file);
    const auto logOn = [&] { return logOnRefusal(file, repo, repo.password()); };
    g_watched = file.string();
    g_looks = 0;
    g_beforeLook = [&](int look) {
        const timespec times[2] = {{0, UTIME_OMIT}, {1'700'000'000 + look, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    };
    const std::string refused = logOn();
    const int looks = g_looks.load();
    g_beforeLook = nullptr;
    EXPECT_EQ(refused, "ORA-01122: database file LOADING.db failed verification check: the file kept changing while "
                       "it was being opened: log on again");
    EXPECT_GE(looks, 6) << "three tries, each looking before its checks and at their end";
    EXPECT_EQ(logOn(), "");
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
    copyOver(packed, file);
    const std::string first = lowest(), second = lowest();
    g_frozen.reset();
    g_watched.clear();
    EXPECT_EQ(first, "2000");
    EXPECT_EQ(second, "2000");
}

// How a copy of `from` lands over `to` in place: at once, or under way,
// as one look finds it (its first page written) and the next the whole.
enum class Landing {
    Whole,
    // `cp`: the file cut to the copy's first page, the rest written after.
    CutToItsFirstPage,
    // A copy that gives the file its size first: the copy's first page
    // over the file's, the file made the copy's size, the rest of its
    // pages those it held before (or none).
    SizedFirst,
};

// The first part of a copy under way (the rest is copyOver).
void copyFirstPage(const std::filesystem::path& from, const std::filesystem::path& to, Landing landing)
{
    std::string page(65536, '\0');
    std::ifstream in(from, std::ios::binary);
    in.read(page.data(), 100);
    const unsigned given = static_cast<unsigned char>(page[16]) << 8 | static_cast<unsigned char>(page[17]);
    const unsigned size = given == 1 ? 65536 : given;
    in.read(page.data() + 100, size - 100);
    page.resize(size);
    if (landing == Landing::CutToItsFirstPage)
        std::filesystem::resize_file(to, 0);
    std::fstream out(to, std::ios::in | std::ios::out | std::ios::binary);
    out.write(page.data(), static_cast<std::streamsize>(page.size()));
    out.close();
    if (landing == Landing::SizedFirst)
        std::filesystem::resize_file(to, std::filesystem::file_size(from));
}

// What lands `from` over `to` as step `at` (a look, a read) is about to be
// made, as `landing` says: a copy under way is whole at the step after.
std::function<void(int)> landingAt(int at, Landing landing, const std::filesystem::path& from,
                                   const std::filesystem::path& to)
{
    return [=](int step) {
        if (step == at && landing == Landing::Whole)
            copyOver(from, to);
        else if (step == at)
            copyFirstPage(from, to, landing);
        else if (step == at + 1 && landing != Landing::Whole)
            copyOver(from, to);
    };
}

// At look `at` of the watched path.
void landAt(int at, Landing landing, const std::filesystem::path& from, const std::filesystem::path& to)
{
    g_beforeLook = landingAt(at, landing, from, to);
}

// At the engine's read `at` of the counted file (countReadsOf).
void landAtRead(int at, Landing landing, const std::filesystem::path& from, const std::filesystem::path& to)
{
    g_beforeRead = landingAt(at, landing, from, to);
}

const char* landingName(Landing landing)
{
    return landing == Landing::Whole               ? "a whole copy"
         : landing == Landing::CutToItsFirstPage ? "a copy under way, cut to its first page"
                                                 : "a copy under way, sized first";
}

// A repository of other rows and another layout than the fixtures' (each
// table written in one piece by `VACUUM INTO`): a page of the file it lands
// on read beside its own is a page of another table. Its figures are 2.
struct PackedCopy {
    explicit PackedCopy(const std::filesystem::path& file, int count = 2000) : path(file)
    {
        for (int i = 0; i < count; ++i)
            rows.insert("STATS$SYSSTAT",
                        {{"SNAP_ID", 1LL}, {"NAME", "statistic " + std::to_string(i)}, {"VALUE", 2LL}});
        fixture::exec(rows.handle(), "VACUUM INTO '" + path.string() + "'");
    }
    fixture::FixtureRepository rows;
    std::filesystem::path path;
};

// A sound repository copied over the file while the log-on checks it, at
// any of the log-on's looks at the file, whole or under way (the header
// and the engine then find a truncated file, or pages of two files): the
// file is looked at before it is refused, and, having moved since the
// checks began, checked again as it now is and opened. Never a truncated
// or damaged file, which it never was.
TEST(LocalFileLooks, ASoundCopyLandingAtAnyLookOfTheLogOnIsOpened)
{
    fixture::FixtureRepository repo;
    repo.insert("STATS$SYSSTAT", {{"SNAP_ID", 1LL}, {"NAME", "redo size"}, {"VALUE", 1LL}});
    const std::filesystem::path folder = repo.path().parent_path(), file = folder / "LOGON.db";
    const PackedCopy packed(folder / "PACKED.db");
    ASSERT_GT(std::filesystem::file_size(packed.path), std::filesystem::file_size(repo.path()));
    int looks = 0;
    const auto logOn = [&] {
        return logOnTo(file, repo, repo.password(), [&](oradb::OraDatabase& db) {
            looks = g_looks.load();
            return errorOrLargest(db);
        });
    };
    std::filesystem::copy_file(repo.path(), file);
    g_watched = file.string();
    g_looks = 0;
    ASSERT_EQ(logOn(), "1");
    const int last = looks;
    for (const Landing landing : {Landing::Whole, Landing::CutToItsFirstPage, Landing::SizedFirst}) {
        for (int at = 1; at <= last; ++at) {
            SCOPED_TRACE(std::string(landingName(landing)) + " at look " + std::to_string(at) + " of "
                         + std::to_string(last));
            g_beforeLook = nullptr;
            std::filesystem::copy_file(repo.path(), file, std::filesystem::copy_options::overwrite_existing);
            g_looks = 0;
            landAt(at, landing, packed.path, file);
            EXPECT_EQ(logOn(), "2");
        }
    }
    g_beforeLook = nullptr;
    g_watched.clear();
}

// The same at each of the engine's reads of the file during the log-on in
// turn, where no look of the log-on comes between two of its steps: its
// marks, its schema, its owner account, its last look at the change
// counter. Under way, the rest of the copy lands at the engine's next read
// of the file (the first statement's, after the log-on's last). Whatever
// the step that meets the copy finds (no owner account, a truncated file,
// pages of two files), the file moved since the log-on looked at it and is
// checked again as it now is: the log-on opens the copy, and the first
// statement reads it. One placement leaves the copy cut short through
// every try after it: `cp` cut to its first page at the log-on's last
// read, the rest landing at no read, as no try after reads the file
// through the engine before its header is checked. That log-on is
// refused as changing, never as truncated, and the next, once the copy
// is whole, opens it.
TEST(LocalFileLooks, ASoundCopyLandingAtAnyEngineReadOfTheLogOnIsOpened)
{
    fixture::FixtureRepository repo;
    repo.insert("STATS$SYSSTAT", {{"SNAP_ID", 1LL}, {"NAME", "redo size"}, {"VALUE", 1LL}});
    const std::filesystem::path folder = repo.path().parent_path(), file = folder / "READS.db";
    const PackedCopy packed(folder / "PACKED.db", 100);
    const std::string changing = "ORA-01122: database file READS.db failed verification check: the file kept "
                                 "changing while it was being opened: log on again";
    int reads = 0;
    const auto logOn = [&] {
        return logOnTo(file, repo, repo.password(), [&](oradb::OraDatabase& db) {
            reads = g_reads.load();
            return errorOrLargest(db);
        });
    };
    // The file as the fixture wrote it, its reads counted from now on.
    const auto fresh = [&] {
        stopCountingReads();
        std::filesystem::copy_file(repo.path(), file, std::filesystem::copy_options::overwrite_existing);
        countReadsOf(file, true);
        g_reads = 0;
    };
    fresh();
    ASSERT_EQ(logOn(), "1");
    const int logOnReads = reads;
    ASSERT_GE(logOnReads, 4) << "the header, the marks, the schema, the account";
    for (const Landing landing : {Landing::Whole, Landing::CutToItsFirstPage, Landing::SizedFirst}) {
        for (int at = 1; at <= logOnReads; ++at) {
            SCOPED_TRACE(std::string(landingName(landing)) + " at engine read " + std::to_string(at) + " of "
                         + std::to_string(logOnReads));
            fresh();
            landAtRead(at, landing, packed.path, file);
            const bool cutAtTheEnd = landing == Landing::CutToItsFirstPage && at == logOnReads;
            EXPECT_EQ(logOn(), cutAtTheEnd ? changing : "2");
            if (cutAtTheEnd) {
                stopCountingReads();
                copyOver(packed.path, file);
                EXPECT_EQ(logOn(), "2") << "logged on again once the copy is whole";
            }
        }
    }
    stopCountingReads();
}

// A refusal of a file that did not move is the file's, made at the first
// try: a wrong password, an owner account missing, a truncated file each
// read the file no more than a sound log-on does, and say what they say
// at once.
TEST(LocalFileLooks, ARefusalOfAFileThatDidNotMoveIsMadeAtTheFirstTry)
{
    fixture::FixtureRepository repo;
    repo.insert("STATS$SYSSTAT", {{"SNAP_ID", 1LL}, {"NAME", "redo size"}, {"VALUE", 1LL}});
    const std::filesystem::path file = repo.path().parent_path() / "REFUSED.db";
    const auto logOn = [&](const std::string& password) { return logOnRefusal(file, repo, password); };
    const auto fresh = [&] {
        stopCountingReads();
        std::filesystem::copy_file(repo.path(), file, std::filesystem::copy_options::overwrite_existing);
    };
    fresh();
    countReadsOf(file, true);
    g_reads = 0;
    ASSERT_EQ(logOn(repo.password()), "");
    const int sound = g_reads.load();
    struct Case {
        const char* what;
        std::function<void()> make;
        std::string password;
        std::string refusal;
    };
    const std::uintmax_t size = std::filesystem::file_size(repo.path());
    const Case cases[] = {
        {"a wrong password", [] {}, "wrong", "ORA-01017: invalid username/password; logon denied"},
        {"no owner account",
         [&] {
             sqlite3* c = nullptr;
             ASSERT_EQ(sqlite3_open(file.c_str(), &c), SQLITE_OK);
             fixture::exec(c, "DELETE FROM \"SENNAVIK_ACCOUNT\"");
             sqlite3_close(c);
         },
         repo.password(), "ORA-01017: invalid username/password; logon denied: the repository has no owner account"},
        {"a truncated file", [&] { std::filesystem::resize_file(file, size - 4096); }, repo.password(),
         "ORA-01122: database file REFUSED.db failed verification check: the file is truncated ("
             + std::to_string(size - 4096) + " bytes)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        c.make();
        countReadsOf(file, true);
        g_reads = 0;
        EXPECT_EQ(logOn(c.password), c.refusal);
        EXPECT_LE(g_reads.load(), sound) << "one try, of " << sound << " reads";
    }
    stopCountingReads();
}

// A file that moved between reads is checked again when the next read
// begins. A sound repository copied over it while those checks read it, at
// any look of that read, whole or under way (sized first, so that no look
// finds it shorter, which refuses it for good): the engine meets pages of
// two files, and the file is looked at before it is refused. The read
// either reads the copy or fails as rewritten, and the next reads the
// copy; never a damaged file, least of all for good.
TEST(LocalFileLooks, ASoundCopyLandingWhileAReadChecksTheFileAgainFailsThatReadOnly)
{
    fixture::FixtureRepository repo, between;
    repo.insert("STATS$SYSSTAT", {{"SNAP_ID", 1LL}, {"NAME", "redo size"}, {"VALUE", 1LL}});
    for (int i = 0; i < 300; ++i)
        between.insert("STATS$SYSSTAT", {{"SNAP_ID", 1LL}, {"NAME", "statistic " + std::to_string(i)}, {"VALUE", 3LL}});
    const std::filesystem::path folder = repo.path().parent_path(), file = folder / "RECHECKED.db";
    const PackedCopy packed(folder / "PACKED.db");
    ASSERT_LE(std::filesystem::file_size(repo.path()), std::filesystem::file_size(between.path()));
    ASSERT_LE(std::filesystem::file_size(between.path()), std::filesystem::file_size(packed.path));
    const std::string rewritten = "ORA-01122: database file RECHECKED.db failed verification check: the file was "
                                  "rewritten while it was open: log on again to read it";
    // Opened on the first file, then the second copied over it: the next
    // read checks the file again.
    const auto moved = [&] {
        g_beforeLook = nullptr;
        std::filesystem::copy_file(repo.path(), file, std::filesystem::copy_options::overwrite_existing);
        auto db = oradb::openRepositoryFile(file);
        EXPECT_EQ(errorOrLargest(*db), "1");
        copyOver(between.path(), file);
        return db;
    };
    g_watched = file.string();
    int looks = 0;
    {
        auto db = moved();
        g_looks = 0;
        ASSERT_EQ(errorOrLargest(*db), "3");
        looks = g_looks.load();
        ASSERT_GE(looks, 3) << "the look, the look again before the checks, the look at the read's end";
    }
    for (const Landing landing : {Landing::Whole, Landing::SizedFirst}) {
        for (int at = 1; at <= looks; ++at) {
            SCOPED_TRACE(std::string(landingName(landing)) + " at look " + std::to_string(at) + " of "
                         + std::to_string(looks));
            auto db = moved();
            g_looks = 0;
            landAt(at, landing, packed.path, file);
            const std::string read = errorOrLargest(*db);
            EXPECT_TRUE(read == "2" || read == rewritten) << read;
            EXPECT_EQ(errorOrLargest(*db), "2");
        }
    }
    g_beforeLook = nullptr;
    g_watched.clear();
}

// A sound repository copied over the file at any of the engine's reads of
// its header during a read, whole or under way (sized first), with the
// file as it was last checked or moved since (another copy between reads,
// which the read checks again): among them, the reads the engine makes as
// the read takes its lock, where no `stat` comes between its measure of
// the file and its read of the first page, which then counts more pages
// than it measured. The read either reads the copy or fails as rewritten,
// and the next reads the copy; never a damaged file.
TEST(LocalFileLooks, ASoundCopyLandingAtAnyReadOfTheHeaderFailsThatReadOnly)
{
    fixture::FixtureRepository repo, between;
    repo.insert("STATS$SYSSTAT", {{"SNAP_ID", 1LL}, {"NAME", "redo size"}, {"VALUE", 1LL}});
    for (int i = 0; i < 300; ++i)
        between.insert("STATS$SYSSTAT", {{"SNAP_ID", 1LL}, {"NAME", "statistic " + std::to_string(i)}, {"VALUE", 3LL}});
    const std::filesystem::path folder = repo.path().parent_path(), file = folder / "HEADER.db";
    const PackedCopy packed(folder / "PACKED.db");
    ASSERT_LT(std::filesystem::file_size(between.path()), std::filesystem::file_size(packed.path));
    const std::string rewritten = "ORA-01122: database file HEADER.db failed verification check: the file was "
                                  "rewritten while it was open: log on again to read it";
    // Opened on the first file and read; `between` copied over it when the
    // file is to have moved since its last check.
    const auto opened = [&](bool moved) {
        stopCountingReads();
        std::filesystem::copy_file(repo.path(), file, std::filesystem::copy_options::overwrite_existing);
        auto db = oradb::openRepositoryFile(file);
        EXPECT_EQ(errorOrLargest(*db), "1");
        if (moved)
            copyOver(between.path(), file);
        countHeaderReadsOf(file);
        g_reads = 0;
        return db;
    };
    for (const bool moved : {false, true}) {
        int reads = 0;
        {
            auto db = opened(moved);
            ASSERT_EQ(errorOrLargest(*db), moved ? "3" : "1");
            reads = g_reads.load();
            ASSERT_GE(reads, 1) << "the engine reads the header's change counter as the read takes its lock";
        }
        for (const Landing landing : {Landing::Whole, Landing::SizedFirst}) {
            for (int at = 1; at <= reads; ++at) {
                SCOPED_TRACE(std::string(landingName(landing)) + " at header read " + std::to_string(at) + " of "
                             + std::to_string(reads) + (moved ? ", the file moved since its check" : ""));
                auto db = opened(moved);
                landAtRead(at, landing, packed.path, file);
                const std::string read = errorOrLargest(*db);
                stopCountingReads();
                EXPECT_TRUE(read == "2" || read == rewritten) << read;
                EXPECT_EQ(errorOrLargest(*db), "2");
            }
        }
    }
    stopCountingReads();
}

// A copy of another layout landing during a read where the file's identity
// cannot tell it (a file system of whole-second times, a copy of the same
// size within a tick of the clock: every look answers as before), its
// change counter moved: the engine meets pages of another file, and the
// read fails as rewritten, not with a damaged file; the next read reads
// the copy.
TEST(LocalFileLooks, ACopyOnlyTheChangeCounterTellsFailsTheReadItBrokeAsRewritten)
{
    fixture::FixtureRepository repo;
    for (int i = 0; i < 2000; ++i)
        repo.insert("STATS$SYSSTAT", {{"SNAP_ID", 1LL}, {"NAME", "statistic " + std::to_string(i)}, {"VALUE", 1LL}});
    const std::filesystem::path folder = repo.path().parent_path(), file = folder / "COUNTED.db";
    const PackedCopy packed(folder / "PACKED.db");
    std::filesystem::copy_file(repo.path(), file);
    const auto counter = [](const std::filesystem::path& f) {
        char bytes[4] = {};
        std::ifstream in(f, std::ios::binary);
        in.seekg(24);
        in.read(bytes, sizeof bytes);
        return std::string(bytes, sizeof bytes);
    };
    ASSERT_NE(counter(packed.path), counter(file));
    auto db = oradb::openRepositoryFile(file);
    // Its rows' pages not read yet.
    ASSERT_EQ(db->DbCreateDynaset("select count(*) AS N from stats$snapshot", 28)->FieldValue("N"), "0");
    g_watched = file.string();
    struct stat st {};
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    g_frozen = st;
    std::string read;
    std::size_t rows = 0;
    try {
        db->DbForEachRow("select value AS V from stats$sysstat", [&](const oradb::OraRow&) {
            if (rows++ == 0)
                copyOver(packed.path, file);
        });
    } catch (const oradb::OraError& e) {
        read = e.what();
    }
    const std::string next = errorOrLargest(*db);
    g_frozen.reset();
    g_watched.clear();
    EXPECT_EQ(read, "ORA-01122: database file COUNTED.db failed verification check: the file was rewritten while it "
                    "was open: log on again to read it")
        << rows << " rows";
    EXPECT_EQ(next, "2");
}

// A hard link made to the file, or its mode changed (`ln`, `chmod`), moves
// its change time and nothing else: during a read, that read fails as
// rewritten (no look tells it from a copy with its times put back); the
// next read checks the file again and reads it, as between reads.
TEST(LocalFileLooks, AHardLinkOrAChmodDuringAReadFailsThatReadOnly)
{
    fixture::FixtureRepository repo;
    repo.insert("STATS$SYSSTAT", {{"SNAP_ID", 1LL}, {"NAME", "redo size"}, {"VALUE", 1LL}});
    const std::filesystem::path folder = repo.path().parent_path(), file = folder / "LINKED.db";
    const std::string rewritten = "ORA-01122: database file LINKED.db failed verification check: the file was "
                                  "rewritten while it was open: log on again to read it";
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"a hard link", [&] { std::filesystem::create_hard_link(file, folder / "LINK.db"); }},
        {"chmod", [&] { std::filesystem::permissions(file, std::filesystem::perms::owner_read); }},
    };
    for (const bool duringARead : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (duringARead ? " during a read" : " between reads"));
            std::filesystem::remove(folder / "LINK.db");
            std::filesystem::remove(file);
            std::filesystem::copy_file(repo.path(), file);
            auto db = oradb::openRepositoryFile(file);
            std::string ended;
            {
                oradb::ReadScope read(db);
                ASSERT_EQ(errorOrLargest(*db), "1");
                if (duringARead)
                    c.change();
                try {
                    read.end();
                } catch (const oradb::OraError& e) {
                    ended = e.what();
                }
            }
            if (!duringARead)
                c.change();
            EXPECT_EQ(ended, duringARead ? rewritten : "");
            EXPECT_EQ(errorOrLargest(*db), "1");
            EXPECT_EQ(errorOrLargest(*db), "1");
        }
    }
    std::filesystem::remove(folder / "LINK.db");
}

} // namespace
