// How often the local driver looks at the repository file: once when a read
// begins and once when it ends, never at each statement of a read scope (a
// series runs thousands). The `stat` calls on the file's path are counted by
// a `stat` of this program's own, which the driver's calls reach before the
// C library's and which passes each call on to it.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>

#include <dlfcn.h>
#include <sys/stat.h>

#include "platform/oradb/LocalDriver.h"
#include "platform/oradb/OraDatabase.h"
#include "tests/support/FixtureRepository.h"

namespace {

std::string g_watched;              // the path whose looks are counted
std::atomic<int> g_looks = 0;

} // namespace

extern "C" int stat(const char* path, struct stat* buf) noexcept
{
    using Stat = int (*)(const char*, struct stat*);
    static const auto real = reinterpret_cast<Stat>(dlsym(RTLD_NEXT, "stat"));
    if (!g_watched.empty() && g_watched == path)
        ++g_looks;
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

} // namespace
