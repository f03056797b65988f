// "SGA breakdown difference": the components of STATS$SGASTAT at a pair's two
// snapshots, matched by pool and name (a missing pool matching a missing
// pool), the 35 largest of them plus every component without a pool and every
// 'free memory'. The expected rows are worked out here from the stored bytes.
#include <algorithm>
#include <map>
#include <optional>

#include <gtest/gtest.h>

#include "SgaFixture.h"
#include "sections/sga_caches/ModuleDispSGAbreakdowndifference.h"
#include "sections/sga_caches/clsSGAbreakdowndifference.h"

using namespace sgatest;

namespace {

constexpr long long MB = 1024 * 1024;

struct Component {
    // nullopt stands for a component stored without a pool.
    std::optional<std::string> pool;
    std::string name;
    // Bytes at snapshots 10 to 13; nullopt means no row is inserted at that snapshot.
    std::optional<long long> bytes[4];
};

const std::vector<Component>& components()
{
    // Built once and kept for the program's life, so every Joined pointer below stays valid.
    static const std::vector<Component> all = [] {
    std::vector<Component> v;
    for (int k = 0; k < 40; ++k) {
        // Names are padded to two digits so comp07 sorts before comp10. Each component has (k + 1)
        // * 100000 bytes plus 1000 per snapshot.
        Component c{"shared pool", "comp" + std::string(k < 10 ? "0" : "") + std::to_string(k), {}};
        for (int s = 0; s < 4; ++s)
            c.bytes[s] = (k + 1) * 100000LL + s * 1000;
        v.push_back(c);
    }
    v.push_back({"shared pool", "free memory", {5000, 5100, 5200, 5300}});
    v.push_back({"large pool", "free memory", {6000, 6000, 6100, 6000}});
    v.push_back({std::nullopt, "fixed_sga", {7000, 7000, 7000, 7000}});
    v.push_back({std::nullopt, "buffer_cache", {500 * MB, 496 * MB, 480 * MB, 500 * MB}});
    // Only at the end of pair 0, only at its begin, and empty at its begin.
    v.push_back({"streams pool", "free memory", {std::nullopt, 8000, 8000, 8000}});
    v.push_back({"large pool", "PX msg pool", {9000000, std::nullopt, std::nullopt, std::nullopt}});
    v.push_back({"java pool", "joxs heap", {0, 12000000, 12000000, 12000000}});
    return v;
    }();
    return all;
}

// Bytes shown as megabytes to one decimal, blank when absent; for example, 9000000 bytes gives
// 8.6.
std::string mb(std::optional<long long> b) { return b ? round(double(*b) / MB, 1) : ""; }

// The rows the section shows for pair p, in its order.
Rows breakdown(int p)
{
    struct Joined {
        const Component* c;
        std::optional<long long> b, e;
    };
    std::vector<Joined> joined;
    // A component appears when stored at either snapshot of the pair, with the missing side left
    // as nullopt.
    for (const Component& c : components())
        if (c.bytes[p] || c.bytes[p + 1])
            joined.push_back({&c, c.bytes[p], c.bytes[p + 1]});
    // Largest first by end bytes, or by begin bytes when there is no end. The stable sort keeps
    // components() order for ties.
    std::stable_sort(joined.begin(), joined.end(),
                     [](const Joined& x, const Joined& y) { return (x.e ? *x.e : *x.b) > (y.e ? *y.e : *y.b); });
    std::vector<Joined> kept;
    // In pair 0 the top 35 are buffer_cache, joxs heap, PX msg pool and comp39 down to comp08, so
    // comp07 falls out. In pair 1, PX msg pool is gone and comp07 is 35th.
    for (std::size_t i = 0; i < joined.size(); ++i)
        if (i < 35 || !joined[i].c->pool || joined[i].c->name == "free memory")
            kept.push_back(joined[i]);
    // Pooled components come first, ordered by pool then name, followed by pool-less ones by name.
    std::sort(kept.begin(), kept.end(), [](const Joined& x, const Joined& y) {
        if (x.c->pool.has_value() != y.c->pool.has_value())
            return x.c->pool.has_value(); // no pool last
        if (x.c->pool && *x.c->pool != *y.c->pool)
            return *x.c->pool < *y.c->pool;
        return x.c->name < y.c->name;
    });
    Rows rows;
    for (const Joined& j : kept) {
        std::string diff;
        // Blank when the begin size is 0. A missing begin counts as 0 bytes over a divisor of 1,
        // so streams pool's 8000 end bytes give 800000, and a missing end gives -100.
        if (!j.b || *j.b != 0)
            diff = round(100.0 * double(j.e.value_or(0) - j.b.value_or(0)) / double(j.b.value_or(1)), 2);
        rows.push_back({j.c->pool.value_or(""), j.c->name, mb(j.b), mb(j.e), diff});
    }
    return rows;
}

struct BreakdownRepo : Repo {
    BreakdownRepo()
    {
        for (long long instance : {1LL, 2LL})
            for (const Component& c : components())
                for (int s = 0; s < 4; ++s) {
                    // A missing snapshot gets no row, so the section sees only one side of such a
                    // component.
                    if (!c.bytes[s])
                        continue;
                    // A missing pool is inserted as a default-constructed fixture::Value.
                    const fixture::Value pool = c.pool ? fixture::Value(*c.pool) : fixture::Value();
                    // Instance 2: every component three times as large.
                    fx.insert("STATS$SGASTAT", {{"SNAP_ID", kSnaps[s]}, {"DBID", 1LL}, {"INSTANCE_NUMBER", instance},
                                                {"POOL", pool}, {"NAME", c.name},
                                                {"BYTES", *c.bytes[s] * (instance == 1 ? 1 : 3)}});
                }
        open();
    }
};

const std::vector<int> kFive{0, 1, 2, 3, 4};

bool has(const Rows& rows, const std::string& pool, const std::string& name)
{
    return std::any_of(rows.begin(), rows.end(), [&](auto& r) { return r[0] == pool && r[1] == name; });
}

} // namespace

TEST(clsSGAbreakdowndifference, LargestComponentsPlusEveryPoollessAndFreeMemory)
{
    BreakdownRepo repo;
    // What the fixture is meant to show.
    const Rows pair0 = breakdown(0);
    // Pair 0 lists more than 35 rows because pool-less and free memory rows are kept beyond the
    // cut.
    ASSERT_GT(pair0.size(), 35u);
    ASSERT_TRUE(has(pair0, "", "fixed_sga") && has(pair0, "shared pool", "free memory"));
    // comp39 is large enough to be kept, while comp00 is the smallest and falls outside the cut.
    ASSERT_TRUE(has(pair0, "shared pool", "comp39") && !has(pair0, "shared pool", "comp00"));
    ASSERT_FALSE(has(pair0, "shared pool", "comp07"));
    ASSERT_TRUE(has(breakdown(1), "shared pool", "comp07"));

    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        clsSGAbreakdowndifference c;
        c.Initialize(repo.db, *repo.pairs);
        // The ALL statement is fetched with both key parts blank. The result is compared without
        // sorting, so the section must return pool-then-name order with pool-less rows last.
        EXPECT_EQ(fetch(c, repo, p, [&](int i) { return c.getSGA_BREAKDOWN_DIFFERENCE_ALL(i); }, {"", ""}, kFive),
                  p == kRestartPair ? Rows{std::vector<std::string>(5, "")} : breakdown(p));
    }
}

TEST(clsSGAbreakdowndifference, OneSnapshotOnlyAndEmptyBeginComponents)
{
    BreakdownRepo repo;
    clsSGAbreakdowndifference c;
    c.Initialize(repo.db, *repo.pairs);
    const Rows rows = fetch(c, repo, 0, [&](int i) { return c.getSGA_BREAKDOWN_DIFFERENCE_ALL(i); }, {"", ""}, kFive);
    auto row = [&](const std::string& pool, const std::string& name) {
        for (auto& r : rows)
            if (r[0] == pool && r[1] == name)
                return r;
        return std::vector<std::string>{};
    };
    EXPECT_EQ(row("streams pool", "free memory"),
              (std::vector<std::string>{"streams pool", "free memory", "", "0", "800000"}))
        << "only at the end: no start, 100 times its bytes";
    // PX msg pool is stored only at snapshot 10: its 9000000 bytes give 8.6 MB, and its
    // disappearance shows as -100 percent.
    EXPECT_EQ(row("large pool", "PX msg pool"), (std::vector<std::string>{"large pool", "PX msg pool", "8.6", "", "-100"}));
    EXPECT_EQ(row("java pool", "joxs heap"), (std::vector<std::string>{"java pool", "joxs heap", "0", "11.4", ""}))
        << "a begin size of 0 has no percentage";
}

TEST(clsSGAbreakdowndifference, SeriesOfAComponentWithoutPoolAndOfOneOutsideTheLargest)
{
    BreakdownRepo repo;
    // fixed_sga is keyed with a blank pool. comp07 falls outside the largest 35 in pair 0 only.
    const std::pair<std::string, std::string> keys[] = {{"", "fixed_sga"}, {"shared pool", "comp07"}};
    for (const auto& [pool, name] : keys) {
        SCOPED_TRACE(name);
        clsSGAbreakdowndifference c;
        c.Initialize(repo.db, *repo.pairs);
        Rows got;
        for (int p = 0; p < 3; ++p)
            for (auto& r : fetch(c, repo, p, [&](int i) { return c.getSGA_BREAKDOWN_DIFFERENCE_COL(i); }, {pool, name},
                                 kFive))
                got.push_back(r);
        Rows expected;
        for (int p = 0; p < 3; ++p) {
            std::vector<std::string> e(5, "");
            // A pair expects a blank row both for the restart and when the component is not
            // listed, as with comp07 in pair 0.
            if (p != kRestartPair)
                for (auto& r : breakdown(p))
                    if (r[0] == pool && r[1] == name)
                        e = r;
            expected.push_back(e);
        }
        EXPECT_EQ(got, expected);
    }
}

TEST(ModuleDispSGAbreakdowndifference, GridAndTheSeriesOfAComponentWithoutPool)
{
    BreakdownRepo repo;
    Screen screen(repo);
    ASSERT_TRUE(screen.showGrid(ModuleDispSGAbreakdowndifference::kSection, "9", 0));
    const Rows grid = screen.cells();
    EXPECT_EQ(grid, listGrid({"NO", "POOL", "NAME", "START(MB)", "END(MB)", "% DIFF"}, breakdown(0)));
    int row = 0;
    for (std::size_t r = 1; r < grid.size(); ++r)
        if (grid[r][1].empty() && grid[r][2] == "fixed_sga")
            row = static_cast<int>(r);
    ASSERT_GT(row, 0) << "the component without a pool shows a blank POOL cell";
    ASSERT_TRUE(screen.doubleClick(ModuleDispSGAbreakdowndifference::kSection, "9", row));
    Rows perPair;
    for (int p = 0; p < 3; ++p) {
        std::vector<std::string> e(5, "");
        if (p != kRestartPair)
            for (auto& r : breakdown(p))
                if (r[0].empty() && r[1] == "fixed_sga")
                    e = r;
        perPair.push_back(e);
    }
    // Confirms pair 1 really lists fixed_sga, so its series row is not blank.
    EXPECT_EQ(perPair[1][1], "fixed_sga");
    EXPECT_EQ(screen.cells(), seriesGrid(repo, {"NO", "POOL", "NAME", "END TIME", "START(MB)", "END(MB)", "% DIFF", "STATUS"},
                                         perPair, 2));
}
