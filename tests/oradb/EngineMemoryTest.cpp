#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include <sqlite3.h>

#include "platform/oradb/EngineMemory.h"
#include "platform/oradb/OraDatabase.h"
#include "tests/support/FixtureRepository.h"

namespace {

using namespace oradb::engine_memory;

const sqlite3_mem_methods& m() { return oradb::engineAllocator(); }

// Fills a block with a pattern of its own, so that a block handed out twice
// or cut short shows as a changed byte.
void fill(void* p, std::size_t bytes, unsigned char seed)
{
    auto* b = static_cast<unsigned char*>(p);
    for (std::size_t i = 0; i < bytes; ++i)
        b[i] = static_cast<unsigned char>(seed + i * 7);
}

bool holds(const void* p, std::size_t bytes, unsigned char seed)
{
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < bytes; ++i)
        if (b[i] != static_cast<unsigned char>(seed + i * 7))
            return false;
    return true;
}

TEST(EngineMemory, EveryRequestGetsAtLeastItsBytesAlignedAndTheSizeItWasPromised)
{
    // Class edges, the sizes a statement run asks for most, and blocks past
    // the last class.
    const int sizes[] = {1, 8, 15, 16, 17, 72, 880, 1023, 1024, 1025, 1280, 1281, 2048, 4096, 4097,
                         4104, 4360, 16383, 16384, 16385, 100000};
    std::vector<void*> blocks;
    for (int n : sizes) {
        SCOPED_TRACE(n);
        void* p = m().xMalloc(n);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 16, 0u);
        const int size = m().xSize(p);
        EXPECT_GE(size, n);
        EXPECT_GE(m().xRoundup(n), n);
        if (n <= 16384) {
            EXPECT_EQ(size, m().xRoundup(n)); // what SQLite was told it would get
        }
        fill(p, static_cast<std::size_t>(size), static_cast<unsigned char>(n));
        blocks.push_back(p);
    }
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_TRUE(holds(blocks[i], static_cast<std::size_t>(m().xSize(blocks[i])),
                          static_cast<unsigned char>(sizes[i])))
            << sizes[i];
        m().xFree(blocks[i]);
    }
    m().xFree(nullptr);
}

TEST(EngineMemory, ClassesCoverEverySizeWithoutGapsOrOverlaps)
{
    int previous = 1;
    for (std::size_t n = 1; n <= 16384; ++n) {
        const int c = sizeClass(n);
        ASSERT_GE(classBytes(c), n);
        ASSERT_TRUE(c == previous || c == previous + 1) << n;
        if (c == previous + 1) {
            ASSERT_EQ(classBytes(previous), n - 1) << n; // the previous class ended just before
        }
        previous = c;
    }
    EXPECT_EQ(previous, kClasses - 1);
    EXPECT_EQ(sizeClass(16385), kClasses);
}

TEST(EngineMemory, AFreedBlockServesTheNextRequestOfItsClassOnTheSameThread)
{
    if (!oradb::kEngineBlockCache)
        GTEST_SKIP() << "no block cache under AddressSanitizer";
    void* a = m().xMalloc(4104);
    m().xFree(a);
    void* b = m().xMalloc(4200); // the same class: 4097 to 5120 bytes
    EXPECT_EQ(a, b);
    void* c = m().xMalloc(100);
    EXPECT_NE(c, b);
    m().xFree(b);
    m().xFree(c);
}

TEST(EngineMemory, ResizeKeepsTheBytesAcrossClassesAndStaysPutWithinOne)
{
    void* p = m().xMalloc(20);
    fill(p, 20, 3);
    void* same = m().xRealloc(p, 30); // 20 and 30 share the 32-byte class
    EXPECT_EQ(same, p);
    void* grown = m().xRealloc(same, 5000);
    ASSERT_NE(grown, nullptr);
    EXPECT_TRUE(holds(grown, 20, 3));
    fill(grown, 5000, 9);
    void* huge = m().xRealloc(grown, 40000);
    EXPECT_TRUE(holds(huge, 5000, 9));
    void* shrunk = m().xRealloc(huge, 10);
    EXPECT_TRUE(holds(shrunk, 10, 9));
    EXPECT_EQ(m().xSize(shrunk), 16);
    m().xFree(shrunk);
}

TEST(EngineMemory, AThreadKeepsNoMoreThanItsShare)
{
    if (!oradb::kEngineBlockCache)
        GTEST_SKIP() << "no block cache under AddressSanitizer";
    std::vector<void*> blocks;
    for (std::size_t held = 0; held < 3 * kCachedBytesPerThread; held += 16384)
        blocks.push_back(m().xMalloc(16384));
    std::size_t cachedInThread = 0, cachedAfterOwnFree = 0;
    std::thread worker([&] {
        // Blocks freed on another thread than their own go to this one's lists.
        for (void* p : blocks)
            m().xFree(p);
        cachedInThread = cachedBytes();
        void* again = m().xMalloc(16000);
        m().xFree(again);
        cachedAfterOwnFree = cachedBytes();
    });
    worker.join();
    EXPECT_GT(cachedInThread, kCachedBytesPerThread - 16384);
    EXPECT_LE(cachedInThread, kCachedBytesPerThread);
    EXPECT_EQ(cachedAfterOwnFree, cachedInThread);
}

// The repository's statements run on this allocator: a windowed and grouped
// statement (ephemeral tables, sorters) run over and over gives its rows each
// time, and the engine's own blocks come from these classes.
TEST(EngineMemory, RepositoryStatementsRunOnIt)
{
    fixture::FixtureRepository repo;
    for (long long snap = 10; snap < 16; ++snap)
        repo.snapshot(1, 1, snap, "2026-01-02 03:0" + std::to_string(snap - 10) + ":00", "2026-01-01 00:00:00");
    auto db = repo.open();
    const std::string sql = "select sum(prev) AS D from (select dbid, lag(snap_id, 1, 9) over "
                            "(partition by dbid order by snap_id) AS prev from stats$snapshot where dbid = 1 "
                            "and instance_number = 1 and snap_id between :B3 and :B4) group by dbid";
    db->Parameters().Add("B3", 0, oradb::ORAPARM_INPUT);
    db->Parameters().Add("B4", 0, oradb::ORAPARM_INPUT);
    for (int round = 0; round < 200; ++round) {
        const int first = 10 + round % 5;
        db->Parameters()("B3").setServerType(oradb::ORATYPE_NUMBER);
        db->Parameters()("B3").setValue(std::to_string(first));
        db->Parameters()("B4").setServerType(oradb::ORATYPE_NUMBER);
        db->Parameters()("B4").setValue("15");
        auto rows = db->DbCreateDynaset(sql, oradb::ORADYN_DEFAULT_OPTIONS);
        ASSERT_FALSE(rows->IsEOF());
        // lag's default (9) for the range's first snapshot, then each snapshot's predecessor
        long long expected = 9;
        for (int snap = first; snap < 15; ++snap)
            expected += snap;
        ASSERT_EQ(rows->fieldAt(0).value(), std::to_string(expected)) << round;
    }
    void* p = sqlite3_malloc(4104);
    EXPECT_EQ(sqlite3_msize(p), classBytes(sizeClass(4104)));
    sqlite3_free(p);
}

// The bound met by the log-on (opening the file, loading and reading its
// schema) is the process out of memory, ORA-04030, as for a statement:
// never a damaged file.
TEST(EngineMemory, TheBoundMetAtLogOnIsOutOfProcessMemory)
{
    fixture::FixtureRepository repo;
    ASSERT_EQ(repo.logonError(), "");
    int refused = 0;
    for (const std::size_t room : {std::size_t{0}, std::size_t{16} << 10, std::size_t{64} << 10,
                                   std::size_t{256} << 10, std::size_t{1} << 20, std::size_t{4} << 20}) {
        SCOPED_TRACE(room);
        // On a thread of its own, whose lists hold no block: every block the
        // log-on takes counts against the bound.
        std::string error;
        std::thread([&] {
            oradb::setEngineMemoryLimit(heldBytes() + room);
            error = repo.logonError();
            oradb::setEngineMemoryLimit(oradb::kEngineMemoryLimit);
        }).join();
        if (error.empty())
            continue;
        ++refused;
        EXPECT_TRUE(error.starts_with("ORA-04030: out of process memory (the statement's engine memory passed its "
                                      "bound of "))
            << error;
    }
    EXPECT_GE(refused, 3);
    EXPECT_EQ(repo.logonError(), "");
}

// Under AddressSanitizer a block SQLite frees goes back to the C library at
// once: a use after SQLite freed it is caught, not hidden in a list of kept
// blocks.
TEST(EngineMemory, UnderAddressSanitizerAUseAfterFreeOfTheEnginesMemoryIsCaught)
{
    if (oradb::kEngineBlockCache)
        GTEST_SKIP() << "not built with AddressSanitizer";
    oradb::prepareEngine();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            auto* p = static_cast<volatile char*>(sqlite3_malloc(4104));
            p[0] = 1;
            sqlite3_free(const_cast<char*>(p));
            p[8] = 2;
        },
        "heap-use-after-free");
}

} // namespace
