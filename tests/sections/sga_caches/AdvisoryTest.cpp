// "Shared Pool Advisory", "Java Pool Advisory" and "SGA Target Advisory": the
// advice stored with a pair's end snapshot, and one candidate size over every
// pair. Every figure is computed here from the rows the fixture stores.
#include <algorithm>
#include <tuple>

#include <gtest/gtest.h>

#include "SgaFixture.h"
#include "sections/sga_caches/ModuleDispSharedPoolAdvisory.h"
#include "sections/sga_caches/clsJavaPoolAdvisory.h"
#include "sections/sga_caches/clsSGATargetAdvisory.h"
#include "sections/sga_caches/clsSharedPoolAdvisory.h"

using namespace sgatest;

namespace {

// One advice row: the candidate size and its factor, then the estimates; the
// factors are stored with more decimals than the section shows.
struct Advice {
    // Candidate size for the estimate; adviceAt builds it as a whole number so it can serve
    // directly as the text key that the series getters match on.
    long long size;
    double factor;
    long long lcSize, memObj, saved;
    double savedFactor;
    long long loadTime;
    double loadFactor;
    long long hits;
};

// The advice stored with snapshot s (10..13): sizes grow with the snapshot so
// that each pair shows its own end snapshot's advice. 0.96 shows as 1.
std::vector<Advice> adviceAt(int s)
{
    std::vector<Advice> v;
    // The third factor, 0.96, rounds to 1 at one decimal, so the section both shows and keys that
    // candidate as "1" rather than with its stored value.
    const double factors[] = {0.5, 0.75, 0.96, 1.25, 1.5};
    for (int k = 0; k < 5; ++k) {
        // (100 + 10 * s) is always even, so halving never truncates; for s = 1 the sizes run 110,
        // 165, 220, 275, 330, and for s = 2 the middle one is 240.
        const long long size = (100 + 10 * s) * (k + 2) / 2;
        // The smallest candidate (k == 0) gets zero memory objects, which is what the Java pool
        // filter drops; memObj and hits also carry s, and the saved and load factors get four
        // decimals that round(…, 1) must cut down.
        v.push_back({size, factors[k], size / 2, k == 0 ? 0 : 1000 + 100 * k + s, 500 + 10 * k, 0.9 + 0.0437 * k,
                     90 - 5 * k, 1.12 - 0.0314 * k, 70000 + 1000 * k + s});
    }
    // After the reversal front() is the largest candidate (k = 4) and back() the smallest (k = 0),
    // which the Java pool test relies on.
    std::reverse(v.begin(), v.end()); // stored out of order
    return v;
}

// The expected nine fields of one shared or Java pool row; on version 9 the load time and its
// factor are blank strings, and the version 9 grid test drops exactly those two fields.
std::vector<std::string> sharedPoolRow(const Advice& a, bool v9)
{
    std::vector<std::string> r{std::to_string(a.size),  round(a.factor, 1),
                               std::to_string(a.lcSize), std::to_string(a.memObj),
                               std::to_string(a.saved),  round(a.savedFactor, 1),
                               v9 ? "" : std::to_string(a.loadTime), v9 ? "" : round(a.loadFactor, 1),
                               std::to_string(a.hits)};
    return r;
}

// Pair p ends at snapshot index p + 1, so its advice is that snapshot's, sorted by ascending size;
// javaFilter keeps only candidates with memory objects.
Rows sharedPoolExpected(int pair, bool v9, bool javaFilter)
{
    auto advice = adviceAt(pair + 1);
    std::sort(advice.begin(), advice.end(), [](const Advice& a, const Advice& b) { return a.size < b.size; });
    Rows rows;
    for (const Advice& a : advice)
        if (!javaFilter || a.memObj > 0)
            rows.push_back(sharedPoolRow(a, v9));
    return rows;
}

// SGA target advice reuses the same Advice: saved stands in for DB time, savedFactor for its
// factor and hits for physical reads, matching the columns AdviceRepo stores.
std::vector<std::string> sgaTargetRow(const Advice& a)
{
    return {std::to_string(a.size), round(a.factor, 1), std::to_string(a.saved), round(a.savedFactor, 1),
            std::to_string(a.hits)};
}

// Stores every snapshot's advice in all three advice tables for instances 1 and 2; every
// expectation uses instance 1 figures, so rows from instance 2, whose sizes are shifted by 7, must
// never appear.
struct AdviceRepo : Repo {
    AdviceRepo()
    {
        for (long long instance : {1LL, 2LL})
            for (int s = 0; s < 4; ++s)
                for (Advice a : adviceAt(s)) {
                    if (instance == 2)
                        a.size += 7; // instance 2: other sizes
                    fx.insert("STATS$SHARED_POOL_ADVICE",
                              {{"SNAP_ID", kSnaps[s]}, {"DBID", 1LL}, {"INSTANCE_NUMBER", instance},
                               {"SHARED_POOL_SIZE_FOR_ESTIMATE", a.size}, {"SHARED_POOL_SIZE_FACTOR", a.factor},
                               {"ESTD_LC_SIZE", a.lcSize}, {"ESTD_LC_MEMORY_OBJECTS", a.memObj},
                               {"ESTD_LC_TIME_SAVED", a.saved}, {"ESTD_LC_TIME_SAVED_FACTOR", a.savedFactor},
                               {"ESTD_LC_LOAD_TIME", a.loadTime}, {"ESTD_LC_LOAD_TIME_FACTOR", a.loadFactor},
                               {"ESTD_LC_MEMORY_OBJECT_HITS", a.hits}});
                    fx.insert("STATS$JAVA_POOL_ADVICE",
                              {{"SNAP_ID", kSnaps[s]}, {"DBID", 1LL}, {"INSTANCE_NUMBER", instance},
                               {"JAVA_POOL_SIZE_FOR_ESTIMATE", a.size}, {"JAVA_POOL_SIZE_FACTOR", a.factor},
                               {"ESTD_LC_SIZE", a.lcSize}, {"ESTD_LC_MEMORY_OBJECTS", a.memObj},
                               {"ESTD_LC_TIME_SAVED", a.saved}, {"ESTD_LC_TIME_SAVED_FACTOR", a.savedFactor},
                               {"ESTD_LC_LOAD_TIME", a.loadTime}, {"ESTD_LC_LOAD_TIME_FACTOR", a.loadFactor},
                               {"ESTD_LC_MEMORY_OBJECT_HITS", a.hits}});
                    fx.insert("STATS$SGA_TARGET_ADVICE",
                              {{"SNAP_ID", kSnaps[s]}, {"DBID", 1LL}, {"INSTANCE_NUMBER", instance},
                               {"SGA_SIZE", a.size}, {"SGA_SIZE_FACTOR", a.factor}, {"ESTD_DB_TIME", a.saved},
                               {"ESTD_DB_TIME_FACTOR", a.savedFactor}, {"ESTD_PHYSICAL_READS", a.hits}});
                }
        // Called only after all inserts, so the repository sees the full set of rows.
        open();
    }
};

// Field indices that fetch reads from each row: nine for the pool advisories, five for the SGA
// target advisory.
const std::vector<int> kNine{0, 1, 2, 3, 4, 5, 6, 7, 8};
const std::vector<int> kFive{0, 1, 2, 3, 4};

} // namespace

TEST(clsSharedPoolAdvisory, EndSnapshotAdviceByVersion)
{
    AdviceRepo repo;
    // Versions 9, 10 and 11 differ only in the load time columns, which version 9 leaves blank;
    // pair 2 is not checked here.
    for (const std::string version : {"9", "10", "11"})
        for (int p = 0; p < 2; ++p) {
            SCOPED_TRACE(version + " pair " + std::to_string(p));
            clsSharedPoolAdvisory c;
            c.Initialize(repo.db, *repo.pairs, version);
            EXPECT_EQ(fetch(c, repo, p, [&](int i) { return c.getSHARED_POOL_ADVISORY_ALL(i); }, {"", ""}, kNine),
                      sharedPoolExpected(p, version == "9", false));
        }
}

TEST(clsSharedPoolAdvisory, SeriesOfOneSizeAndRoundedFactor)
{
    AdviceRepo repo;
    // Size 110 with factor 0.5 is stored at snapshot 11 only (pair 0's end);
    // size 240 with the factor 0.96, shown and keyed as 1, at snapshot 12 only.
    for (auto [size, factor, pair] : {std::tuple{"110", ".5", 0}, std::tuple{"240", "1", 1}}) {
        SCOPED_TRACE(size);
        clsSharedPoolAdvisory c;
        c.Initialize(repo.db, *repo.pairs, "10");
        Rows got;
        for (int p = 0; p < 3; ++p)
            for (auto& r : fetch(c, repo, p, [&](int i) { return c.getSHARED_POOL_ADVISORY_COL(i); }, {size, factor},
                                 kNine))
                got.push_back(r);
        // One blank nine-field row per pair; only the pair whose end snapshot holds the key gets
        // the real row.
        Rows expected(3, std::vector<std::string>(9, ""));
        for (const Advice& a : adviceAt(pair + 1))
            if (std::to_string(a.size) == size)
                expected[pair] = sharedPoolRow(a, false);
        // Guards the fixture itself: if adviceAt stopped producing the key at that snapshot, the
        // equality below would pass trivially on all-blank rows.
        EXPECT_NE(expected[pair][0], "") << "the fixture holds the key at the pair's end";
        EXPECT_EQ(got, expected);
    }
}

TEST(clsSharedPoolAdvisory, UnknownVersionRunsNothing)
{
    AdviceRepo repo;
    clsSharedPoolAdvisory c;
    c.Initialize(repo.db, *repo.pairs, "12");
    // An unsupported version gives no rows at all, unlike the restart pair, which yields one blank
    // row.
    EXPECT_TRUE(fetch(c, repo, 0, [&](int i) { return c.getSHARED_POOL_ADVISORY_ALL(i); }, {"", ""}, kNine).empty());
}

TEST(clsJavaPoolAdvisory, AdviceWithMemoryObjectsOnly)
{
    AdviceRepo repo;
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        clsJavaPoolAdvisory c;
        c.Initialize(repo.db, *repo.pairs);
        const Rows got = fetch(c, repo, p, [&](int i) { return c.getJAVA_POOL_ADVISORY_ALL(i); }, {"", ""}, kNine);
        // Pair kRestartPair yields a single blank row; the other pairs show their end snapshot's
        // advice without the zero-memory-object candidate.
        EXPECT_EQ(got, p == kRestartPair ? Rows{std::vector<std::string>(9, "")} : sharedPoolExpected(p, false, true));
    }
    // The smallest candidate has no memory objects: its key finds nothing.
    clsJavaPoolAdvisory c;
    c.Initialize(repo.db, *repo.pairs);
    // back() is size 110 with factor 0.5, stored at snapshot 11 with memObj 0, so the filter hides
    // it even though its key exists.
    const Advice smallest = adviceAt(1).back();
    ASSERT_EQ(smallest.memObj, 0);
    EXPECT_EQ(fetch(c, repo, 0, [&](int i) { return c.getJAVA_POOL_ADVISORY_COL(i); },
                    {std::to_string(smallest.size), ".5"}, kNine),
              Rows{std::vector<std::string>(9, "")});
    // 330 with factor 1.5 is the largest candidate at snapshot 11 (front() after the reversal) and
    // has memory objects, so pair 0 returns it.
    EXPECT_EQ(fetch(c, repo, 0, [&](int i) { return c.getJAVA_POOL_ADVISORY_COL(i); }, {"330", "1.5"}, kNine),
              Rows{sharedPoolRow(adviceAt(1).front(), false)});
}

TEST(clsSGATargetAdvisory, AdviceInSizeOrderAndOneSizeOverEveryPair)
{
    AdviceRepo repo;
    for (int p = 0; p < 2; ++p) {
        clsSGATargetAdvisory c;
        c.Initialize(repo.db, *repo.pairs);
        auto advice = adviceAt(p + 1);
        std::sort(advice.begin(), advice.end(), [](const Advice& a, const Advice& b) { return a.size < b.size; });
        Rows expected;
        for (const Advice& a : advice)
            expected.push_back(sgaTargetRow(a));
        // Rows come back in ascending size order even though adviceAt stores them reversed.
        EXPECT_EQ(fetch(c, repo, p, [&](int i) { return c.getSGA_TARGET_ADVISORY_ALL(i); }, {"", ""}, kFive),
                  expected);
    }
    clsSGATargetAdvisory c;
    c.Initialize(repo.db, *repo.pairs);
    Rows got;
    // Key 240 with factor "1" exists only at snapshot 12, pair 1's end, so pairs 0 and 2 each
    // contribute one blank five-field row.
    for (int p = 0; p < 3; ++p)
        for (auto& r : fetch(c, repo, p, [&](int i) { return c.getSGA_TARGET_ADVISORY_COL(i); }, {"240", "1"}, kFive))
            got.push_back(r);
    Rows expected(3, std::vector<std::string>(5, ""));
    // adviceAt(2)[2] is the middle candidate, which the reversal leaves in place: size 240, factor
    // 0.96.
    expected[1] = sgaTargetRow(adviceAt(2)[2]);
    EXPECT_EQ(got, expected);
}

TEST(ModuleDispSharedPoolAdvisory, ColumnsByVersion)
{
    AdviceRepo repo;
    Screen screen(repo);
    // Version 9 on pair 1, so the expected rows come from snapshot index 2 with the load time
    // columns blank.
    ASSERT_TRUE(screen.showGrid(ModuleDispSharedPoolAdvisory::kSection, "9", 1));
    Rows nine;
    for (auto r : sharedPoolExpected(1, true, false)) {
        // Removes fields 6 and 7, the load time and its factor, because the version 9 grid has no
        // columns for them.
        r.erase(r.begin() + 6, r.begin() + 8); // no load time on 9
        nine.push_back(r);
    }
    // Eight headers: "NO" plus the seven fields that version 9 shows.
    EXPECT_EQ(screen.cells(), listGrid({"NO", "SHARED POOL SIZE(MB)", "SP SIZE FACTR", "EST LC SIZE(MB)", "EST LC MEM OBJ",
                                        "EST LC TIME SAVED(S)", "EST LC TIME SAVED FACTR", "EST LC MEM OBJ HITS"},
                                       nine));
    // The third row (size 240, factor 0.96 shown as 1) over every pair.
    ASSERT_EQ(screen.cells()[3][1], "240");
    ASSERT_TRUE(screen.doubleClick(ModuleDispSharedPoolAdvisory::kSection, "9", 3));
    // Blank seven-field rows for pairs 0 and 2, since only snapshot 12 holds size 240; END TIME
    // comes after the size and factor columns.
    EXPECT_EQ(screen.cells(), seriesGrid(repo,
                                         {"NO", "SHARED POOL SIZE(MB)", "SP SIZE FACTR", "END TIME", "EST LC SIZE(MB)",
                                          "EST LC MEM OBJ", "EST LC TIME SAVED(S)", "EST LC TIME SAVED FACTR",
                                          "EST LC MEM OBJ HITS", "STATUS"},
                                         {std::vector<std::string>(7, ""), nine[2], std::vector<std::string>(7, "")}, 2));

    ASSERT_TRUE(screen.showGrid(ModuleDispSharedPoolAdvisory::kSection, "11", 1));
    // Version 11 shows all nine fields plus "NO", with the load time as column 7.
    EXPECT_EQ(screen.cells()[0].size(), 10u);
    EXPECT_EQ(screen.cells()[0][7], "EST LC LOAD TIME(S)");
    // Only the first data row is compared, against the row listGrid builds with the load figures
    // filled in.
    EXPECT_EQ(screen.cells()[1], listGrid({}, sharedPoolExpected(1, false, false))[1]);
}
