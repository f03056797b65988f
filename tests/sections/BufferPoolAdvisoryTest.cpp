// Buffer Pool Advisory on a repository of an Oracle 10 database with a 2K
// default block size, a keep pool and a 32K pool, and an Oracle 9 database
// under the same snapshot ids. Figures are computed here from the fixture.
#include <algorithm>
#include <cmath>
#include <optional>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <span>
#include <tuple>

#include "SectionTestSupport.h"
#include "sections/memory/clsBufferPoolAdvisory.h"

using namespace sectiontest;

namespace {

constexpr long long MB = 1024 * 1024;

struct Advice {
    const char* name;
    long long blockSize, sizeMb;
    std::optional<double> factor; // stored SIZE_FACTOR
    long long buffers;
    double readFactor;
    long long reads, readTime;
    double pctDbTime;
};

// Oracle 10, default block size 2K: the default pool 64 MB, the keep pool
// 4096 buffers (8 MB, from 'buffer_pool_keep'), the 32K pool 32 MB. Only the
// default pool stores its factors.
const Advice kAdvice10[] = {
    {"DEFAULT", 32768, 16, std::nullopt, 512, 1.31, 2600, 40, 2.1},
    {"DEFAULT", 32768, 32, std::nullopt, 1024, 1.0, 2000, 30, 1.6},
    {"DEFAULT", 32768, 48, std::nullopt, 1536, 0.88, 1750, 26, 1.4},
    {"KEEP", 2048, 4, std::nullopt, 2048, 1.5, 1499, 20, 1.1},
    {"KEEP", 2048, 8, std::nullopt, 4096, 1.0, 1000, 14, 0.8},
    {"KEEP", 2048, 12, std::nullopt, 6144, 0.95, 950, 13, 0.75},
    {"DEFAULT", 2048, 32, 0.5, 16384, 1.84, 184500, 3000, 21.37},
    {"DEFAULT", 2048, 61, 0.9497, 31232, 1.05, 105000, 1500, 12.5},
    {"DEFAULT", 2048, 64, 1.0, 32768, 1.0, 100000, 1450, 12},
    {"DEFAULT", 2048, 67, 1.0502, 34304, 0.96, 96000, 1400, 11.6},
    {"DEFAULT", 2048, 128, 2.0, 65536, 0.75, 0, 1000, 9},
};
// Oracle 9, default block size 8K: default pool 128 MB ('db_cache_size'),
// keep pool 512 buffers (4 MB, from a bare 'buffer_pool_keep' count).
const Advice kAdvice9[] = {
    {"DEFAULT", 8192, 64, std::nullopt, 8192, 1.4123, 5000, 0, 0},
    {"DEFAULT", 8192, 128, std::nullopt, 16384, 1.0, 3500, 0, 0},
    {"KEEP", 8192, 2, std::nullopt, 256, 1.2, 800, 0, 0},
    {"KEEP", 8192, 4, std::nullopt, 512, 1.0, 700, 0, 0},
};

struct Pool {
    long long blockSize;
    const char* name;
    long long bytes;
};

// What the section shows for one advisory row.
std::vector<std::string> shown(const Advice& a, long long defaultBlock, std::span<const Pool> pools, bool v9)
{
    std::string label = a.blockSize == defaultBlock ? std::string(1, a.name[0])
                                                    : std::to_string(a.blockSize / 1024) + "k";
    double factor = 0;
    if (a.factor) {
        factor = *a.factor;
    } else {
        for (const Pool& p : pools)
            if (p.blockSize == a.blockSize && std::string(p.name) == a.name)
                factor = double(a.sizeMb * MB) / double(p.bytes);
    }
    auto r1 = [](double x) { return ora(std::round(x * 10) / 10); };
    if (v9)
        return {label, std::to_string(a.sizeMb), r1(factor), std::to_string(a.buffers), ora(a.readFactor),
                std::to_string(a.reads), "", ""};
    return {label,
            std::to_string(a.sizeMb),
            r1(factor),
            std::to_string(std::llround(double(a.buffers) / 1000)),
            r1(a.readFactor),
            std::to_string(std::llround(double(a.reads) / 1000)),
            std::to_string(a.readTime),
            ora(a.pctDbTime)};
}

const Pool kPools10[] = {{2048, "DEFAULT", 64 * MB}, {2048, "KEEP", 4096 * 2048}, {32768, "DEFAULT", 32 * MB}};
const Pool kPools9[] = {{8192, "DEFAULT", 128 * MB}, {8192, "KEEP", 512 * 8192}};

void param(fixture::FixtureRepository& fx, long long dbid, long long snap, const std::string& name,
           const std::string& value)
{
    fx.insert("STATS$PARAMETER",
              {{"SNAP_ID", snap}, {"DBID", dbid}, {"INSTANCE_NUMBER", 1LL}, {"NAME", name}, {"VALUE", value}});
}

void advice(fixture::FixtureRepository& fx, long long dbid, long long snap, int id, const Advice& a)
{
    fx.insert("STATS$DB_CACHE_ADVICE",
              {{"SNAP_ID", snap}, {"DBID", dbid}, {"INSTANCE_NUMBER", 1LL}, {"ID", static_cast<long long>(id)},
               {"NAME", a.name}, {"BLOCK_SIZE", a.blockSize}, {"ADVICE_STATUS", "ON"},
               {"SIZE_FOR_ESTIMATE", a.sizeMb}, {"SIZE_FACTOR", a.factor ? fixture::Value(*a.factor) : fixture::Value()},
               {"BUFFERS_FOR_ESTIMATE", a.buffers}, {"ESTD_PHYSICAL_READ_FACTOR", a.readFactor},
               {"ESTD_PHYSICAL_READS", a.reads}, {"ESTD_PHYSICAL_READ_TIME", a.readTime},
               {"ESTD_PCT_OF_DB_TIME_FOR_READS", a.pctDbTime}});
}

// Snapshots 10, 11, 12 of both databases; 13 follows a restart of database 1.
struct Repo {
    fixture::FixtureRepository fx;
    std::shared_ptr<oradb::OraDatabase> db;
    std::unique_ptr<clsSnapId> pairs10, pairs9;
    Repo()
    {
        const char* times[] = {"2026-05-01 10:00:00", "2026-05-01 11:00:00", "2026-05-01 12:00:00",
                               "2026-05-01 13:00:00"};
        for (int s = 0; s < 4; ++s) {
            const long long snap = 10 + s;
            fx.snapshot(1, 1, snap, times[s], s < 3 ? "2026-05-01 08:00:00" : "2026-05-01 12:30:00", 7);
            fx.snapshot(2, 1, snap, times[s], "2026-05-01 08:00:00", 7);
            param(fx, 1, snap, "db_block_size", "2048");
            param(fx, 1, snap, "__db_cache_size", std::to_string(64 * MB));
            param(fx, 1, snap, "db_cache_size", "0");
            param(fx, 1, snap, "db_keep_cache_size", "0");
            param(fx, 1, snap, "buffer_pool_keep", "buffers:4096, lru_latches:1");
            param(fx, 1, snap, "db_32k_cache_size", std::to_string(32 * MB));
            param(fx, 1, snap, "db_2k_cache_size", "0");
            param(fx, 2, snap, "db_block_size", "8192");
            param(fx, 2, snap, "db_cache_size", std::to_string(128 * MB));
            param(fx, 2, snap, "buffer_pool_keep", "512");
            param(fx, 2, snap, "db_block_buffers", "0");
            int id = 0;
            for (const Advice& a : kAdvice10)
                if (s != 2 || a.blockSize != 32768) // no 32K advice at snapshot 12
                    advice(fx, 1, snap, id++, a);
            for (const Advice& a : kAdvice9)
                advice(fx, 2, snap, id++, a);
        }
        db = fx.open();
        pairs10 = loadPairs(db, 1);
        pairs9 = loadPairs(db, 2);
    }
};

std::vector<std::string> rowOf(const clsBufferPoolAdvisory& c, int row, int pair)
{
    std::vector<std::string> out;
    for (int f = 0; f < static_cast<int>(std::size(clsBufferPoolAdvisory::kRecord)); ++f)
        out.push_back(c.value(row, pair, f));
    return out;
}

bool bindPair(clsBufferPoolAdvisory& c, const clsSnapId& s, int pair, const std::vector<std::string>& key = {"", "", ""})
{
    return c.setBAIND_VALUE(s.START_DBID(pair), s.START_INSTANCE_NUMBER(pair), s.START_SNAP_ID(pair),
                            s.END_SNAP_ID(pair), key[0], key[1], key[2]);
}

// The rows in the section's order: the default block size first, then by
// block size, pool name and buffers; rows without estimated reads left out.
std::vector<std::vector<std::string>> expectedAll(std::span<const Advice> rows, long long defaultBlock,
                                                  std::span<const Pool> pools, bool v9, bool with32k = true)
{
    std::vector<Advice> v;
    for (const Advice& a : rows)
        if (a.reads > 0 && (with32k || a.blockSize != 32768))
            v.push_back(a);
    std::stable_sort(v.begin(), v.end(), [&](const Advice& a, const Advice& b) {
        auto key = [&](const Advice& x) {
            return std::make_tuple(x.blockSize == defaultBlock ? 1 : 2, x.blockSize, std::string(x.name), x.buffers);
        };
        return key(a) < key(b);
    });
    std::vector<std::vector<std::string>> out;
    for (const Advice& a : v)
        out.push_back(shown(a, defaultBlock, pools, v9));
    return out;
}

} // namespace

TEST(clsBufferPoolAdvisory, EveryPoolOfThePairByRelease)
{
    Repo repo;
    struct Case {
        const char* version;
        const clsSnapId* pairs;
        std::span<const Advice> rows;
        long long defaultBlock;
        std::span<const Pool> pools;
    };
    const Case cases[] = {{"10", repo.pairs10.get(), kAdvice10, 2048, kPools10},
                          {"11", repo.pairs10.get(), kAdvice10, 2048, kPools10},
                          {"9", repo.pairs9.get(), kAdvice9, 8192, kPools9}};
    for (const Case& c : cases) {
        const bool v9 = std::string(c.version) == "9";
        for (int pair : {0, 1}) {
            SCOPED_TRACE(std::string(c.version) + " pair " + std::to_string(pair));
            Messages messages;
            clsBufferPoolAdvisory a;
            a.Initialize(repo.db, *c.pairs, c.version);
            ASSERT_TRUE(bindPair(a, *c.pairs, pair));
            ASSERT_TRUE(a.getBUFFER_POOL_ADVISORY_ALL(pair));
            EXPECT_TRUE(a.unsetBAIND_VALUE());
            EXPECT_TRUE(messages.texts().empty());
            EXPECT_TRUE(boundNames(*repo.db).empty());
            std::vector<std::vector<std::string>> got;
            for (int r = 0; r < a.rownum(); ++r)
                got.push_back(rowOf(a, r, pair));
            EXPECT_EQ(got, expectedAll(c.rows, c.defaultBlock, c.pools, v9, v9 || pair == 0));
        }
    }
}

// The labels and factors the fixture is there for: a 32K pool under a 2K
// default, the current sizes at factor 1, and the computed factors.
TEST(clsBufferPoolAdvisory, LabelsAndFactorsOfTheFixture)
{
    const auto rows = expectedAll(kAdvice10, 2048, kPools10, false);
    std::vector<std::string> labels, factors;
    for (const auto& r : rows) {
        labels.push_back(r[0]);
        factors.push_back(r[2]);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"D", "D", "D", "D", "K", "K", "K", "32k", "32k", "32k"}));
    EXPECT_EQ(factors, (std::vector<std::string>{".5", ".9", "1", "1.1", ".5", "1", "1.5", ".5", "1", "1.5"}));
}

// One advisory row over every pair, named by the texts its grid row shows; a
// pair without it and a restart pair give empty rows.
TEST(clsBufferPoolAdvisory, OneRowOverEveryPair)
{
    Repo repo;
    const clsSnapId& s = *repo.pairs10;
    ASSERT_EQ(s.rownum(), 3);
    ASSERT_EQ(s.REPORT_STATUS(2), "DB RESTART");
    for (const Advice* a : {&kAdvice10[1], &kAdvice10[4], &kAdvice10[8]}) {
        const auto row = shown(*a, 2048, kPools10, false);
        SCOPED_TRACE(row[0] + " " + row[1]);
        Messages messages;
        clsBufferPoolAdvisory c;
        c.Initialize(repo.db, s, "10");
        for (int pair = 0; pair < 3; ++pair) {
            ASSERT_TRUE(bindPair(c, s, pair, {row[0], row[1], row[2]}));
            ASSERT_TRUE(c.getBUFFER_POOL_ADVISORY_COL(pair));
            c.unsetBAIND_VALUE();
        }
        EXPECT_TRUE(messages.texts().empty());
        ASSERT_EQ(c.rownum(), 3);
        EXPECT_EQ(rowOf(c, 0, 0), row);
        EXPECT_EQ(rowOf(c, 1, 1), a->blockSize == 32768 ? std::vector<std::string>(8, "") : row);
        EXPECT_EQ(rowOf(c, 2, 2), std::vector<std::string>(8, ""));
    }
}

// A begin snapshot without a block size: the block size read fails, every
// parameter is removed, and binding reports its own failure after it.
TEST(clsBufferPoolAdvisory, MissingBlockSizeFailsTheBind)
{
    Repo repo;
    sqlite3_exec(repo.fx.handle(), "DELETE FROM STATS$PARAMETER WHERE NAME = 'db_block_size' AND SNAP_ID = 10",
                 nullptr, nullptr, nullptr);
    Messages messages;
    clsBufferPoolAdvisory c;
    c.Initialize(repo.db, *repo.pairs10, "10");
    EXPECT_FALSE(bindPair(c, *repo.pairs10, 0));
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{"(clsBufferPoolAdvisory){getBLOCK_SIZE} Error",
                                                          "(clsBufferPoolAdvisory){setBAIND_VALUE} Error"}));
    EXPECT_EQ(repo.db->Parameters().Count(), 0);
}

// A pool configured as 0 at the end snapshot (the 32K cache parameter reset
// while its advice rows stay) has no size to compute a missing factor from:
// its rows show a blank factor, the other rows theirs, and nothing fails;
// such a row's series finds it by that blank.
TEST(clsBufferPoolAdvisory, ZeroPoolSizeLeavesTheComputedFactorBlank)
{
    Repo repo;
    sqlite3_exec(repo.fx.handle(),
                 "UPDATE STATS$PARAMETER SET VALUE = '0' WHERE NAME = 'db_32k_cache_size' AND DBID = 1 AND SNAP_ID = 11",
                 nullptr, nullptr, nullptr);
    repo.db = repo.fx.open(); // a row changed under an open connection is a change it refuses
    auto expected = expectedAll(kAdvice10, 2048, kPools10, false);
    int blanked = 0;
    for (auto& row : expected)
        if (row[0] == "32k") {
            row[2] = "";
            ++blanked;
        }
    ASSERT_EQ(blanked, 3);
    for (std::string version : {"10", "11"}) {
        SCOPED_TRACE(version);
        Messages messages;
        clsBufferPoolAdvisory a;
        a.Initialize(repo.db, *repo.pairs10, version);
        ASSERT_TRUE(bindPair(a, *repo.pairs10, 0));
        ASSERT_TRUE(a.getBUFFER_POOL_ADVISORY_ALL(0));
        a.unsetBAIND_VALUE();
        EXPECT_TRUE(messages.texts().empty());
        std::vector<std::vector<std::string>> got;
        for (int r = 0; r < a.rownum(); ++r)
            got.push_back(rowOf(a, r, 0));
        EXPECT_EQ(got, expected);

        const auto& blankRow = *std::find_if(expected.begin(), expected.end(),
                                             [](const auto& r) { return r[0] == "32k"; });
        clsBufferPoolAdvisory one;
        one.Initialize(repo.db, *repo.pairs10, version);
        ASSERT_TRUE(bindPair(one, *repo.pairs10, 0, {blankRow[0], blankRow[1], blankRow[2]}));
        ASSERT_TRUE(one.getBUFFER_POOL_ADVISORY_COL(0));
        one.unsetBAIND_VALUE();
        EXPECT_TRUE(messages.texts().empty());
        ASSERT_EQ(one.rownum(), 1);
        EXPECT_EQ(rowOf(one, 0, 0), blankRow);
    }
}
