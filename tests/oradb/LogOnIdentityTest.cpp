// The file's identity a log-on keeps is the one its checks end on. Another
// file renamed over the path while the checks read the old one (whose
// descriptor the engine still holds) leaves the path naming a file the
// checks never read: the log-on opens and checks that one, as a fresh
// log-on would, and its reads read it. A copy that keeps the engine's
// change counter leaves the identity the only thing that tells.
//
// The rename lands as the engine looks for a hot journal beside the file,
// which it does as the first statement of the checks takes its read lock,
// the file already open: the engine's `stat64` of the journal's name
// reaches this program's own before the C library's, which lands the
// rename and passes the call on. (The driver's own looks at the file are
// `stat` calls, which LocalFileLookTest counts; the landing here does not
// depend on how many of them the log-on makes.)
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <dlfcn.h>
#include <sys/stat.h>

#include "LargestFigure.h"
#include "platform/oradb/LocalDriver.h"
#include "platform/oradb/OraDatabase.h"
#include "tests/support/FixtureRepository.h"

#include <sqlite3.h>

namespace {

std::string g_watched;          // the path whose next look runs g_onLook
std::function<void()> g_onLook; // run once, before that look is made

} // namespace

extern "C" int stat64(const char* path, struct stat64* buf) noexcept
{
    using Stat = int (*)(const char*, struct stat64*);
    static const auto real = reinterpret_cast<Stat>(dlsym(RTLD_NEXT, "stat64"));
    if (g_onLook && !g_watched.empty() && g_watched == path) {
        const std::function<void()> land = std::move(g_onLook);
        g_onLook = nullptr;
        land();
    }
    return real(path, buf);
}

namespace {

// The engine's change counter and the page count beside it (bytes 24 to 39
// of the header), and the version the page count is valid for (92 to 95).
std::string headerMarks(const std::filesystem::path& file)
{
    std::string marks(20, '\0');
    std::ifstream in(file, std::ios::binary);
    in.seekg(24);
    in.read(marks.data(), 16);
    in.seekg(92);
    in.read(marks.data() + 16, 4);
    return marks;
}

void putHeaderMarks(const std::filesystem::path& file, const std::string& marks)
{
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(24);
    f.write(marks.data(), 16);
    f.seekp(92);
    f.write(marks.data() + 16, 4);
}

TEST(LogOnIdentity, AFileRenamedOverTheOneTheChecksReadIsOpenedAsItNowIs)
{
    fixture::FixtureRepository repo;
    repo.insert("STATS$SYSSTAT", {{"SNAP_ID", 1LL}, {"NAME", "redo size"}, {"VALUE", 1LL}});
    const std::filesystem::path folder = repo.path().parent_path(), file = folder / "RENAMED.db",
                                copy = folder / "RENAMED-COPY.db";
    std::filesystem::copy_file(repo.path(), file);
    std::filesystem::copy_file(repo.path(), copy);
    {
        sqlite3* c = nullptr;
        ASSERT_EQ(sqlite3_open_v2(copy.c_str(), &c, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        fixture::exec(c, "UPDATE \"STATS$SYSSTAT\" SET \"VALUE\" = 2");
        sqlite3_close_v2(c);
    }
    ASSERT_NE(headerMarks(copy), headerMarks(file)) << "the update moved the change counter";
    putHeaderMarks(copy, headerMarks(file));
    ASSERT_EQ(headerMarks(copy), headerMarks(file));
    ASSERT_EQ(errorOrLargest(*oradb::openRepositoryFile(copy)), "2") << "the copy is sound and holds 2";

    bool renamed = false;
    g_watched = file.string() + "-journal";
    g_onLook = [&] {
        std::filesystem::rename(copy, file);
        renamed = true;
    };
    std::shared_ptr<oradb::OraDatabase> db;
    std::string logOnError;
    try {
        db = oradb::openLocalRepository(file, repo.user(), repo.password());
    } catch (const oradb::OraError& e) {
        logOnError = e.what();
    }
    g_onLook = nullptr;
    g_watched.clear();
    ASSERT_TRUE(renamed) << "the copy was renamed over the file while the log-on checked it";
    ASSERT_EQ(logOnError, "");
    EXPECT_EQ(errorOrLargest(*db), "2") << "the first read reads the file renamed over the old one";
    EXPECT_EQ(errorOrLargest(*db), "2");
}

} // namespace
