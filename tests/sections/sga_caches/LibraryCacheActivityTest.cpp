// "Library Cache Activity[1]" and "[2]" on a small repository; every figure
// is computed here from the counters the fixture stores.
#include <algorithm>

#include <gtest/gtest.h>

#include "SgaFixture.h"
#include "sections/sga_caches/clsLibraryCacheActivity.h"

using namespace sgatest;

namespace {

// Counters of one namespace at snapshots 10..13: gets, gethits, pins, pinhits,
// reloads, invalidations and the five GES counters.
struct Namespace {
    std::string name;
    // Indexed as c[counter][snapshot], with the counter taken from the enum below and the snapshot
    // from 0 to 3.
    long long c[12][4];
};
enum { kGets, kGetHits, kPins, kPinHits, kReloads, kInval, kLock, kPinReq, kPinRel, kInvalReq, kGesInval };

// BODY: pins idle in pair 0. INDEX: gets idle in pair 1 (not listed, whatever
// its pins did). TRIGGER: GES counters all zero, listed in [2] all the same.
const Namespace kNamespaces[] = {
    {"SQL AREA",
     {{1000, 1900, 3000, 10}, {900, 1750, 2800, 9}, {5000, 9000, 14000, 50}, {4800, 8700, 13600, 49},
      {3, 5, 9, 0}, {1, 2, 2, 0}, {40, 60, 95, 0}, {30, 44, 70, 0}, {28, 41, 65, 0}, {2, 3, 5, 0}, {1, 2, 3, 0}}},
    {"BODY",
     {{300, 330, 360, 3}, {297, 326, 355, 3}, {800, 800, 950, 8}, {790, 790, 940, 8}, {0, 0, 1, 0}, {0, 0, 0, 0},
      {5, 6, 7, 0}, {4, 4, 5, 0}, {4, 4, 5, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
    {"INDEX",
     {{50, 70, 70, 1}, {40, 55, 55, 1}, {60, 66, 90, 1}, {50, 54, 77, 1}, {0, 1, 1, 0}, {0, 0, 0, 0},
      {1, 2, 2, 0}, {1, 1, 1, 0}, {1, 1, 1, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
    {"TRIGGER",
     {{7, 9, 12, 0}, {6, 8, 11, 0}, {7, 9, 12, 0}, {6, 8, 11, 0}, {0, 0, 0, 0}, {0, 0, 0, 0},
      {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
};

// Growth of a counter over pair p, which spans snapshot indexes p and p+1. For example, SQL AREA
// gets in pair 0 grow by 1900 - 1000 = 900.
long long inc(const Namespace& n, int counter, int p) { return n.c[counter][p + 1] - n.c[counter][p]; }

// 100 minus the hit percentage, or a blank when the requests did not change.
std::string missPct(const Namespace& n, int requests, int hits, int p)
{
    // A zero increase would divide by zero below. BODY pins in pair 0 (800 to 800) take this path.
    if (inc(n, requests, p) == 0)
        return "";
    // For example, SQL AREA gets in pair 0 have 850 hits out of 900 requests, so 100 - 94.44 =
    // 5.56, shown as 5.6.
    return round(100 - double(inc(n, hits, p)) * 100 / double(inc(n, requests, p)), 1);
}

// Seven cells in kPart1Fields order: name, gets, get miss %, pins, pin miss %, reloads and
// invalidations.
std::vector<std::string> part1(const Namespace& n, int p)
{
    return {n.name,
            std::to_string(inc(n, kGets, p)),
            missPct(n, kGets, kGetHits, p),
            std::to_string(inc(n, kPins, p)),
            missPct(n, kPins, kPinHits, p),
            std::to_string(inc(n, kReloads, p)),
            std::to_string(inc(n, kInval, p))};
}

// Six cells, the name plus the growth of the five GES counters, matching kPart2Fields.
std::vector<std::string> part2(const Namespace& n, int p)
{
    return {n.name,
            std::to_string(inc(n, kLock, p)),
            std::to_string(inc(n, kPinReq, p)),
            std::to_string(inc(n, kPinRel, p)),
            std::to_string(inc(n, kInvalReq, p)),
            std::to_string(inc(n, kGesInval, p))};
}

Rows expectedRows(int p, std::vector<std::string> (*part)(const Namespace&, int))
{
    Rows rows;
    // Only a namespace whose gets grew is listed. So INDEX drops out of pair 1 although its pins
    // grew by 24, while TRIGGER stays in both pairs with all-zero GES cells.
    for (const Namespace& n : kNamespaces)
        if (inc(n, kGets, p) > 0)
            rows.push_back(part(n, p));
    return rows;
}

struct LibraryRepo : Repo {
    LibraryRepo()
    {
        for (long long instance : {1LL, 2LL})
            for (const Namespace& n : kNamespaces)
                for (int s = 0; s < 4; ++s) {
                    // Instance 2 stores five times each counter. The expected rows use the
                    // unscaled counters, so the counts match only when instance 1's rows are read.
                    const long long k = instance == 1 ? 1 : 5; // instance 2: other figures
                    auto v = [&](int counter) { return n.c[counter][s] * k; };
                    fx.insert("STATS$LIBRARYCACHE",
                              {{"SNAP_ID", kSnaps[s]}, {"DBID", 1LL}, {"INSTANCE_NUMBER", instance},
                               {"NAMESPACE", n.name}, {"GETS", v(kGets)}, {"GETHITS", v(kGetHits)},
                               {"PINS", v(kPins)}, {"PINHITS", v(kPinHits)}, {"RELOADS", v(kReloads)},
                               {"INVALIDATIONS", v(kInval)}, {"DLM_LOCK_REQUESTS", v(kLock)},
                               {"DLM_PIN_REQUESTS", v(kPinReq)}, {"DLM_PIN_RELEASES", v(kPinRel)},
                               {"DLM_INVALIDATION_REQUESTS", v(kInvalReq)}, {"DLM_INVALIDATIONS", v(kGesInval)}});
                }
        // Called once every row has been inserted.
        open();
    }
};

const std::vector<int> kPart1Fields{0, 1, 2, 3, 4, 5, 6};
// Part 2 shares field 0, the name, with part 1 and reads fields 7 to 11 for the GES counters.
const std::vector<int> kPart2Fields{0, 7, 8, 9, 10, 11};

// Rows in the order the statement gives them (it has no ordering): compare as sets.
Rows sorted(Rows r)
{
    std::sort(r.begin(), r.end());
    return r;
}

} // namespace

TEST(clsLibraryCacheActivity, EveryNamespaceWhoseGetsGrewInEachPair)
{
    LibraryRepo repo;
    // These assertions check that the fixture really holds the idle cases the section must handle.
    ASSERT_EQ(missPct(kNamespaces[1], kPins, kPinHits, 0), "") << "BODY: pins idle in pair 0";
    ASSERT_EQ(inc(kNamespaces[2], kGets, 1), 0) << "INDEX: gets idle in pair 1";
    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE(p);
        // A fresh object is made per statement and pair, each initialized on the same repository.
        clsLibraryCacheActivity one, two;
        one.Initialize(repo.db, *repo.pairs);
        two.Initialize(repo.db, *repo.pairs);
        EXPECT_EQ(sorted(fetch(one, repo, p, [&](int i) { return one.getLIBRARY_CACHE_ACTIVITY_1_ALL(i); }, {""},
                               kPart1Fields)),
                  sorted(expectedRows(p, part1)));
        EXPECT_EQ(sorted(fetch(two, repo, p, [&](int i) { return two.getLIBRARY_CACHE_ACTIVITY_2_ALL(i); }, {""},
                               kPart2Fields)),
                  sorted(expectedRows(p, part2)));
    }
    clsLibraryCacheActivity restart;
    restart.Initialize(repo.db, *repo.pairs);
    // Across the restart pair the section gives one row of six blanks rather than no rows.
    EXPECT_EQ(fetch(restart, repo, kRestartPair, [&](int i) { return restart.getLIBRARY_CACHE_ACTIVITY_2_ALL(i); },
                    {""}, kPart2Fields),
              Rows{std::vector<std::string>(6, "")});
}

TEST(clsLibraryCacheActivity, SeriesOfOneNamespace)
{
    LibraryRepo repo;
    clsLibraryCacheActivity c;
    c.Initialize(repo.db, *repo.pairs);
    Rows got;
    for (int p = 0; p < 3; ++p)
        for (auto& r : fetch(c, repo, p, [&](int i) { return c.getLIBRARY_CACHE_ACTIVITY_1_COL(i); }, {"INDEX"},
                             kPart1Fields))
            got.push_back(r);
    // There is one row per pair even when nothing is listed. Pair 0 has INDEX's figures, pair 1 is
    // blank because its gets stayed at 70, and pair 2 is blank for the restart.
    const Rows expected{part1(kNamespaces[2], 0), std::vector<std::string>(7, ""), std::vector<std::string>(7, "")};
    EXPECT_EQ(got, expected) << "pair 1: INDEX's gets did not grow; pair 2: DB RESTART";
}
