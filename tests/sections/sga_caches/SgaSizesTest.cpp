// "Cache Size Changes" and "SGA Memory Summary": sizes in MB at a pair's two
// snapshots and their difference, computed here from the stored byte counts.
#include <algorithm>
#include <map>
#include <array>
#include <optional>

#include <gtest/gtest.h>

#include "SgaFixture.h"
#include "sections/sga_caches/clsCacheSizeChanges.h"
#include "sections/sga_caches/clsSGAMemorySummary.h"

using namespace sgatest;

namespace {

// A mebibyte in bytes, typed long long so that multiples such as 512 * MB stay exact.
constexpr long long MB = 1024 * 1024;

// The automatically sized pools at snapshots 10..13. The streams pool has no
// value at snapshot 10; the Java pool's 1314914 bytes are 1.254 MB.
const std::map<std::string, std::array<std::optional<long long>, 4>> kPools = {
    {"__db_cache_size", {512 * MB, 496 * MB, 480 * MB, 512 * MB}},
    {"__shared_pool_size", {256 * MB, 272 * MB, 288 * MB, 256 * MB}},
    {"__large_pool_size", {16 * MB, 16 * MB, 16 * MB, 16 * MB}},
    {"__java_pool_size", {1314914, 1314914, 2 * MB, 1314914}},
    {"__streams_pool_size", {std::nullopt, 8 * MB, 4 * MB, 8 * MB}},
};

// The label shown for each parameter name.
const std::map<std::string, std::string> kDisplay = {
    {"__db_cache_size", "Buffer Cache"}, {"__shared_pool_size", "Shared Pool"}, {"__large_pool_size", "Large Pool"},
    {"__java_pool_size", "Java Pool"},   {"__streams_pool_size", "Streams Pool"},
};

Rows cacheChanges(int p)
{
    // Each row is kept with its end size in MB as the sort key.
    std::vector<std::pair<double, std::vector<std::string>>> rows;
    for (const auto& [name, v] : kPools) {
        // A pool missing at either snapshot yields no row; pair 0 drops the streams pool.
        if (!v[p] || !v[p + 1])
            continue;
        const double b = double(*v[p]) / MB, e = double(*v[p + 1]) / MB;
        rows.push_back({e, {kDisplay.at(name), round(b, 2), round(e, 2), round(e - b, 2)}});
    }
    // Largest end size first; stable_sort keeps equal end sizes in map (name) order. Pair 0 ends
    // at 496, 272, 16 and 1.254 MB, so Java Pool comes last.
    std::stable_sort(rows.begin(), rows.end(), [](auto& x, auto& y) { return x.first > y.first; });
    Rows out;
    for (auto& r : rows)
        out.push_back(r.second);
    return out;
}

const std::map<std::string, std::array<std::optional<long long>, 4>> kRegions = {
    {"Fixed Size", {2233336, 2233336, 2233336, 2233336}},
    {"Variable Size", {620 * MB, 604 * MB + 123456, 650 * MB, 620 * MB}},
    {"Database Buffers", {512 * MB, 528 * MB, 512 * MB, 512 * MB}},
    {"Redo Buffers", {std::nullopt, 7 * MB, 7 * MB, 7 * MB}},
};

Rows regions(int p)
{
    Rows out;
    for (const auto& [name, v] : kRegions) { // std::map: in name order
        // A region missing at either snapshot yields no row, as Redo Buffers is in pair 0.
        if (!v[p] || !v[p + 1])
            continue;
        const long long b = *v[p], e = *v[p + 1];
        // An unchanged size leaves the difference blank; Variable Size in pair 0 gives (-16777216
        // + 123456) / MB = -15.88.
        out.push_back({name, round(double(b) / MB, 2), round(double(e) / MB, 2),
                       e == b ? "" : round(double(e - b) / MB, 2)});
    }
    return out;
}

struct SizesRepo : Repo {
    SizesRepo()
    {
        // Instance 2 adds 64 MB * (s + 1) to every size, so a statement that mixes the instances
        // shows other numbers. Only values present in the tables are inserted, so a missing value
        // stays missing.
        for (long long instance : {1LL, 2LL})
            for (int s = 0; s < 4; ++s) {
                const long long extra = instance == 1 ? 0 : 64 * MB; // instance 2: other sizes
                for (const auto& [name, v] : kPools)
                    if (v[s])
                        fx.insert("STATS$PARAMETER", {{"SNAP_ID", kSnaps[s]}, {"DBID", 1LL},
                                                      {"INSTANCE_NUMBER", instance}, {"NAME", name},
                                                      {"VALUE", std::to_string(*v[s] + extra * (s + 1))}});
                // db_block_size is stored at every snapshot, whatever the pool values.
                fx.insert("STATS$PARAMETER", {{"SNAP_ID", kSnaps[s]}, {"DBID", 1LL}, {"INSTANCE_NUMBER", instance},
                                              {"NAME", "db_block_size"}, {"VALUE", "8192"}});
                for (const auto& [name, v] : kRegions)
                    if (v[s])
                        fx.insert("STATS$SGA", {{"SNAP_ID", kSnaps[s]}, {"DBID", 1LL}, {"INSTANCE_NUMBER", instance},
                                                {"NAME", name}, {"VALUE", *v[s] + extra * (s + 1)}});
            }
        open();
    }
};

// Reads fields 0 to 3 of each appended row: name, begin, end and difference.
const std::vector<int> kFour{0, 1, 2, 3};

} // namespace

TEST(clsCacheSizeChanges, PoolsAtBothSnapshotsLargestEndFirst)
{
    SizesRepo repo;
    ASSERT_EQ(cacheChanges(0).size(), 4u) << "the streams pool has no start value in pair 0";
    ASSERT_EQ(cacheChanges(0)[3], (std::vector<std::string>{"Java Pool", "1.25", "1.25", "0"}));
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        clsCacheSizeChanges c;
        c.Initialize(repo.db, *repo.pairs);
        // The empty key asks for every pool; the restart pair yields one row of four blanks.
        EXPECT_EQ(fetch(c, repo, p, [&](int i) { return c.getCACHE_SIZE_CHANGES_ALL(i); }, {""}, kFour),
                  p == kRestartPair ? Rows{std::vector<std::string>(4, "")} : cacheChanges(p));
    }
    clsCacheSizeChanges c;
    c.Initialize(repo.db, *repo.pairs);
    Rows got;
    // The key "Streams Pool" yields one row per pair: blank in pair 0, which has no start value,
    // computed in pair 1 and blank in the restart pair.
    for (int p = 0; p < 3; ++p)
        for (auto& r : fetch(c, repo, p, [&](int i) { return c.getCACHE_SIZE_CHANGES_COL(i); }, {"Streams Pool"}, kFour))
            got.push_back(r);
    // Pair 1 ends at 480, 288, 16, 4 and 2 MB, so the streams pool is row 3 of cacheChanges(1).
    const Rows expected{std::vector<std::string>(4, ""), cacheChanges(1)[3], std::vector<std::string>(4, "")};
    ASSERT_EQ(expected[1][0], "Streams Pool");
    EXPECT_EQ(got, expected);
}

TEST(clsSGAMemorySummary, RegionsAtBothSnapshotsAndOneRegionOverEveryPair)
{
    SizesRepo repo;
    // Map order puts Database Buffers first, so row 1 is Fixed Size.
    ASSERT_EQ(regions(1)[1][3], "") << "Fixed Size did not change";
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        clsSGAMemorySummary c;
        c.Initialize(repo.db, *repo.pairs);
        EXPECT_EQ(fetch(c, repo, p, [&](int i) { return c.getSGA_MEMORY_SUMMARY_ALL(i); }, {""}, kFour),
                  p == kRestartPair ? Rows{std::vector<std::string>(4, "")} : regions(p));
    }
    clsSGAMemorySummary c;
    c.Initialize(repo.db, *repo.pairs);
    Rows got;
    for (int p = 0; p < 3; ++p)
        for (auto& r : fetch(c, repo, p, [&](int i) { return c.getSGA_MEMORY_SUMMARY_COL(i); }, {"Redo Buffers"}, kFour))
            got.push_back(r);
    // Row 2 of pair 1 is Redo Buffers; pair 0 has no start value for it and pair 2 is the restart
    // pair.
    const Rows expected{std::vector<std::string>(4, ""), regions(1)[2], std::vector<std::string>(4, "")};
    EXPECT_EQ(got, expected);
}
