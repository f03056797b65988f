// "Dictionary Cache Stats[1]" and "[2]" on a small repository; every figure is
// computed here from the counters the fixture stores.
#include <algorithm>
#include <cctype>

#include <gtest/gtest.h>

#include "SgaFixture.h"
#include "sections/sga_caches/ModuleDispDictionaryCacheStats.h"
#include "sections/sga_caches/clsDictionaryCacheStats.h"

using namespace sgatest;

namespace {

// Counters of one row cache at snapshots 10..13.
struct RowCache {
    // Mixed case is kept as stored; part1 and part2 show it lowered.
    std::string parameter;
    // Each array is indexed by snapshot position 0..3; usage is shown as the end value, every
    // other counter as the difference across the pair.
    long long gets[4], getmisses[4], scans[4], scanmisses[4], mods[4], usage[4], dlmReq[4], dlmConf[4], dlmRel[4];
};

// dc_users: gets idle in pair 1, scans idle in pair 0, GES requests idle in
// pair 0. DC_Sequences is stored in capitals and shown in lower case.
const RowCache kCaches[] = {
    {"dc_objects", {1000, 1600, 2500, 300}, {100, 130, 190, 40}, {50, 80, 95, 5}, {5, 8, 9, 1}, {10, 14, 20, 1},
     {500, 510, 520, 100}, {200, 260, 300, 10}, {10, 12, 15, 0}, {150, 180, 200, 5}},
    {"dc_users", {400, 700, 700, 50}, {4, 7, 7, 1}, {3, 3, 9, 0}, {0, 0, 1, 0}, {0, 2, 2, 0}, {40, 41, 41, 9},
     {30, 30, 45, 0}, {1, 1, 2, 0}, {20, 20, 30, 0}},
    {"DC_Sequences", {10, 13, 19, 1}, {3, 4, 7, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}, {10, 13, 19, 1}, {7, 7, 8, 1},
     {9, 12, 19, 0}, {0, 1, 1, 0}, {9, 11, 18, 0}},
};

std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Percentage to one decimal; dc_objects in pair 0 has 30 misses on 600 gets, 30 * 100 / 600 = 5.
// Callers must keep whole nonzero, which part1 ensures for both uses.
std::string pct(long long part, long long whole) { return round(double(part) * 100 / double(whole), 1); }

// What [1] shows for a cache in pair p, or nothing when its gets did not grow.
std::vector<std::string> part1(const RowCache& c, int p)
{
    const int b = p, e = p + 1;
    // A cache whose gets did not grow is left out of [1]; dc_users in pair 1 (700 to 700) is the
    // case under test.
    if (c.gets[e] - c.gets[b] <= 0)
        return {};
    // The scan miss percentage is blank when scans did not change, which also avoids dividing by
    // zero; dc_users in pair 0 has 3 to 3.
    return {lower(c.parameter),
            std::to_string(c.gets[e] - c.gets[b]),
            pct(c.getmisses[e] - c.getmisses[b], c.gets[e] - c.gets[b]),
            std::to_string(c.scans[e] - c.scans[b]),
            c.scans[e] == c.scans[b] ? "" : pct(c.scanmisses[e] - c.scanmisses[b], c.scans[e] - c.scans[b]),
            std::to_string(c.mods[e] - c.mods[b]),
            std::to_string(c.usage[e])};
}

std::vector<std::string> part2(const RowCache& c, int p)
{
    const int b = p, e = p + 1;
    // [2] has its own filter on GES requests, so a cache can appear in [1] and not in [2];
    // dc_users in pair 0 (30 to 30) is dropped here only.
    if (c.dlmReq[e] - c.dlmReq[b] <= 0)
        return {};
    return {lower(c.parameter), std::to_string(c.dlmReq[e] - c.dlmReq[b]), std::to_string(c.dlmConf[e] - c.dlmConf[b]),
            std::to_string(c.dlmRel[e] - c.dlmRel[b])};
}

// Sorting the string rows orders them by their first field, the lower-case name: dc_objects,
// dc_sequences, dc_users.
Rows expectedRows(int p, std::vector<std::string> (*part)(const RowCache&, int))
{
    Rows rows;
    for (const RowCache& c : kCaches)
        if (auto r = part(c, p); !r.empty())
            rows.push_back(r);
    std::sort(rows.begin(), rows.end());
    return rows;
}

struct DictionaryRepo : Repo {
    DictionaryRepo()
    {
        for (long long instance : {1LL, 2LL})
            for (const RowCache& c : kCaches)
                for (int s = 0; s < 4; ++s) {
                    // Instance 2 multiplies most counters by 7 but not the miss and conflict
                    // counters, so reading its rows would change both counts and percentages.
                    const long long k = instance == 1 ? 1 : 7; // instance 2: other figures
                    fx.insert("STATS$ROWCACHE_SUMMARY",
                              {{"SNAP_ID", kSnaps[s]}, {"DBID", 1LL}, {"INSTANCE_NUMBER", instance},
                               {"PARAMETER", c.parameter}, {"GETS", c.gets[s] * k}, {"GETMISSES", c.getmisses[s]},
                               {"SCANS", c.scans[s] * k}, {"SCANMISSES", c.scanmisses[s]},
                               {"MODIFICATIONS", c.mods[s] * k}, {"USAGE", c.usage[s] * k},
                               {"DLM_REQUESTS", c.dlmReq[s] * k}, {"DLM_CONFLICTS", c.dlmConf[s]},
                               {"DLM_RELEASES", c.dlmRel[s] * k}});
                }
        open();
    }
};

// Columns 0..6 are [1]'s fields; [2] shares the name in column 0 and uses 7..9 for the GES
// figures.
const std::vector<int> kPart1Fields{0, 1, 2, 3, 4, 5, 6};
const std::vector<int> kPart2Fields{0, 7, 8, 9};

} // namespace

TEST(clsDictionaryCacheStats, EveryCacheWhoseCountersGrewInEachPair)
{
    // These asserts check that the fixture really holds the idle and restart cases the loop below
    // depends on.
    DictionaryRepo repo;
    // What the fixture is meant to show.
    ASSERT_EQ(repo.pairs->REPORT_STATUS(kRestartPair), "DB RESTART");
    ASSERT_EQ(part1(kCaches[1], 0)[4], "") << "dc_users: no scans in pair 0";
    ASSERT_TRUE(part1(kCaches[1], 1).empty()) << "dc_users: gets idle in pair 1";
    ASSERT_TRUE(part2(kCaches[1], 0).empty()) << "dc_users: no GES requests in pair 0";

    // Pair 2 is the restart pair, where dc_objects drops from 2500 to 300, and it is covered by
    // its own test.
    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE(p);
        clsDictionaryCacheStats one, two;
        one.Initialize(repo.db, *repo.pairs);
        two.Initialize(repo.db, *repo.pairs);
        EXPECT_EQ(fetch(one, repo, p, [&](int i) { return one.getDICTIONARY_CACHE_STATS_1_ALL(i); }, {""},
                        kPart1Fields),
                  expectedRows(p, part1));
        EXPECT_EQ(fetch(two, repo, p, [&](int i) { return two.getDICTIONARY_CACHE_STATS_2_ALL(i); }, {""},
                        kPart2Fields),
                  expectedRows(p, part2));
    }
}

TEST(clsDictionaryCacheStats, RestartPairHoldsOneEmptyRowAndRunsNothing)
{
    DictionaryRepo repo;
    clsDictionaryCacheStats c;
    c.Initialize(repo.db, *repo.pairs);
    const Rows rows = fetch(c, repo, kRestartPair, [&](int i) { return c.getDICTIONARY_CACHE_STATS_1_ALL(i); },
                            {""}, kPart1Fields);
    // On the restart pair the class yields one blank seven-field row, unlike the screen, which
    // shows only headers.
    EXPECT_EQ(rows, Rows{std::vector<std::string>(7, "")});
}

TEST(clsDictionaryCacheStats, SeriesOfOneCacheByItsLowerCaseName)
{
    DictionaryRepo repo;
    // "dc_sequences" still matches the row stored as DC_Sequences, so the series key is compared
    // against the lowered name.
    for (const std::string key : {"dc_users", "dc_sequences"}) {
        SCOPED_TRACE(key);
        clsDictionaryCacheStats c;
        c.Initialize(repo.db, *repo.pairs);
        Rows got;
        for (int p = 0; p < repo.pairs->rownum(); ++p) {
            const Rows r = fetch(c, repo, p, [&](int i) { return c.getDICTIONARY_CACHE_STATS_1_COL(i); }, {key},
                                 kPart1Fields);
            // Every pair yields one row even when nothing matches, so the series always has one
            // row per pair.
            ASSERT_EQ(r.size(), 1u) << "exactly one row per pair";
            got.push_back(r[0]);
        }
        const RowCache& cache = key == "dc_users" ? kCaches[1] : kCaches[2];
        Rows expected;
        for (int p = 0; p < 3; ++p) {
            // dc_users gives a row only in pair 0; dc_sequences in pairs 0 and 1 (gets 3 and 6);
            // the restart pair is always blank.
            auto r = p == kRestartPair ? std::vector<std::string>{} : part1(cache, p);
            expected.push_back(r.empty() ? std::vector<std::string>(7, "") : r);
        }
        EXPECT_EQ(got, expected);
    }
    // The key is compared exactly: the stored capitals do not match.
    clsDictionaryCacheStats c;
    c.Initialize(repo.db, *repo.pairs);
    // The mixed-case stored spelling as a key finds nothing and gives one blank four-field row.
    EXPECT_EQ(fetch(c, repo, 0, [&](int i) { return c.getDICTIONARY_CACHE_STATS_2_COL(i); }, {"DC_Sequences"},
                    kPart2Fields),
              Rows{std::vector<std::string>(4, "")});
}

TEST(clsDictionaryCacheStats, NullValueFailsTheGetterWithItsMessage)
{
    Repo repo;
    // A minimal repository with two snapshots of one cache whose USAGE is NULL.
    for (long long snap : {10LL, 11LL})
        repo.fx.insert("STATS$ROWCACHE_SUMMARY", {{"SNAP_ID", snap}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL},
                                                  {"PARAMETER", "dc_files"}, {"GETS", snap}, {"GETMISSES", 0LL},
                                                  {"SCANS", 0LL}, {"SCANMISSES", 0LL}, {"MODIFICATIONS", 0LL},
                                                  {"USAGE", std::monostate{}}});
    repo.open();
    sectiontest::Messages messages;
    clsDictionaryCacheStats c;
    c.Initialize(repo.db, *repo.pairs);
    // The arguments match the stored DBID, instance and the two snapshot ids; binding succeeds and
    // only the fetch fails.
    ASSERT_TRUE(c.setBAIND_VALUE("1", "1", "10", "11", ""));
    EXPECT_FALSE(c.getDICTIONARY_CACHE_STATS_1_ALL(0));
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{"(clsDictionaryCacheStats){getDICTIONARY_CACHE_STATS_1_ALL} Error"});
    // After the failure no bind parameters remain on the database, so a later query starts without
    // them.
    EXPECT_TRUE(sectiontest::boundNames(*repo.db).empty()) << "the failing getter removes the parameters";
}

TEST(ModuleDispDictionaryCacheStats, GridSeriesAndRestartAsTheUserSeesThem)
{
    DictionaryRepo repo;
    Screen screen(repo);
    const std::vector<std::string> headers{"NO",       "CACHE",    "GET REQUESTS", "PCT MISS",
                                           "SCAN REQS", "PCT MISS", "MOD REQS",     "FINAL USAGE"};
    // Version "10" and pair 0; the expected grid is every cache whose gets grew in that pair.
    ASSERT_TRUE(screen.showGrid(ModuleDispDictionaryCacheStats::kSection1, "10", 0));
    const Rows grid = screen.cells();
    EXPECT_EQ(grid, listGrid(headers, expectedRows(0, part1)));

    // A double-click on dc_users: that cache over every pair.
    int row = 0;
    // The grid is searched rather than indexed because the row position depends on the sort; row 0
    // is the header, so 0 means not found.
    for (std::size_t r = 1; r < grid.size(); ++r)
        if (grid[r][1] == "dc_users")
            row = static_cast<int>(r);
    ASSERT_GT(row, 0);
    ASSERT_TRUE(screen.doubleClick(ModuleDispDictionaryCacheStats::kSection1, "10", row));
    const Rows empty(1, std::vector<std::string>(7, ""));
    // dc_users appears only in pair 0, since its gets were idle in pair 1 and pair 2 is the
    // restart.
    EXPECT_EQ(screen.cells(), seriesGrid(repo,
                                         {"NO", "CACHE", "END TIME", "GET REQUESTS", "PCT MISS", "SCAN REQS",
                                          "PCT MISS", "MOD REQS", "FINAL USAGE", "STATUS"},
                                         {part1(kCaches[1], 0), empty[0], empty[0]}, 1));

    // "DB RESTART": the header row alone.
    ASSERT_TRUE(screen.showGrid(ModuleDispDictionaryCacheStats::kSection1, "10", kRestartPair));
    // The screen shows the header row alone for "DB RESTART", dropping the blank row the class
    // returns.
    EXPECT_EQ(screen.cells(), Rows{headers});

    // Section [2] on pair 1 lists all three caches, whose GES requests grew by 40, 15 and 7.
    ASSERT_TRUE(screen.showGrid(ModuleDispDictionaryCacheStats::kSection2, "11", 1));
    EXPECT_EQ(screen.cells(),
              listGrid({"NO", "CACHE", "GES REQUESTS", "GES CONFLICTS", "GES RELEASES"}, expectedRows(1, part2)));
}

TEST(ModuleDispDictionaryCacheStats, FailingGetterLeavesTheGridAsItWas)
{
    Repo repo;
    for (long long snap : {10LL, 11LL})
        repo.fx.insert("STATS$ROWCACHE_SUMMARY", {{"SNAP_ID", snap}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL},
                                                  {"PARAMETER", "dc_files"}, {"GETS", snap}, {"USAGE", std::monostate{}}});
    repo.open();
    Screen screen(repo);
    // Old content is loaded first so the test can show that a failed showGrid leaves it in place.
    screen.fillWithOldContent();
    const Rows before = screen.cells();
    sectiontest::Messages messages;
    // The NULL USAGE makes the getter fail, and showGrid reports it by returning false, with the
    // class's message.
    EXPECT_FALSE(screen.showGrid(ModuleDispDictionaryCacheStats::kSection1, "9", 0));
    EXPECT_EQ(screen.cells(), before);
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{"(clsDictionaryCacheStats){getDICTIONARY_CACHE_STATS_1_ALL} Error"});
}
