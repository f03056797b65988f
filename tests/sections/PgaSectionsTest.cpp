// The PGA sections' data classes on small repositories; every figure is
// computed here from the fixture's own numbers.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include <gtest/gtest.h>

#include "SectionTestSupport.h"
#include "sections/memory/clsPGAAggrTargetHistogram.h"
#include "sections/memory/clsPGAAggrTargetStats.h"
#include "sections/memory/clsPGAMemoryAdvisory.h"

using namespace sectiontest;

namespace {

// Binary units, each 1024 times the one before; bucketText and the expected texts divide by these.
constexpr long long KB = 1024, MB = KB * KB, GB = MB * KB, TB = GB * KB;

// Index of the field called name in Cls::kRecord; a name missing from the record throws
// std::logic_error, so a misspelt field stops the test.
template <class Cls>
int F(std::string_view name)
{
    for (std::size_t i = 0; i < std::size(Cls::kRecord); ++i)
        if (Cls::kRecord[i].name == name)
            return static_cast<int>(i);
    throw std::logic_error(std::string(name));
}

// Expected rows are compared as the texts the class returns for each record field, in record
// order, for one row and pair.
template <class Cls>
std::vector<std::string> rowOf(const Cls& c, int row, int pair)
{
    std::vector<std::string> out;
    for (const section::FieldDef& f : Cls::kRecord)
        out.push_back(c.value(row, pair, F<Cls>(f.name)));
    return out;
}

// Rounds half away from zero at the given decimal place, then formats with ora; for example
// roundTo(0.125, 1) rounds 1.25 to 1 and formats 0.1.
std::string roundTo(double x, int places)
{
    const double m = std::pow(10.0, places);
    return ora(std::round(x * m) / m);
}

// Pairs 0 and 1 over snapshots 10, 11 and 12; pair 2 crosses a restart
// (snapshot 13). Database 2 keeps snapshots under the same ids.
void snapshots(fixture::FixtureRepository& fx)
{
    // Snapshot 13 on database 1 has a 12:30 startup, later than snapshot 12's time, so only pair 2
    // (12-13) crosses the restart; database 2 keeps the 08:00 startup throughout.
    const char* times[] = {"2026-05-01 10:00:00", "2026-05-01 11:00:00", "2026-05-01 12:00:00", "2026-05-01 13:00:00"};
    for (int s = 0; s < 4; ++s) {
        fx.snapshot(1, 1, 10 + s, times[s], s < 3 ? "2026-05-01 08:00:00" : "2026-05-01 12:30:00", 7);
        fx.snapshot(2, 1, 10 + s, times[s], "2026-05-01 08:00:00", 7);
    }
}

// ---- PGA Aggr Target Histogram ----------------------------------------------

// A bucket bound as the section writes it: the largest unit the size
// reaches, the quotient rounded half away from zero, padded to twelve.
std::string bucketText(long long s)
{
    // The text must fit twelve characters, since the padding count is 12 minus its length; for
    // 1536, 1536 / 1024 = 1.5 rounds to 2, giving "2K", while 1023 stays "1023B".
    std::string t;
    if (s >= TB)
        t = std::to_string(std::llround(double(s) / double(TB))) + "T";
    else if (s >= GB)
        t = std::to_string(std::llround(double(s) / double(GB))) + "G";
    else if (s >= MB)
        t = std::to_string(std::llround(double(s) / double(MB))) + "M";
    else if (s >= KB)
        t = std::to_string(std::llround(double(s) / double(KB))) + "K";
    else
        t = std::to_string(s) + "B";
    return std::string(12 - t.size(), ' ') + t;
}

// Bucket bounds in bytes plus cumulative counts; each pair's figures are differences of
// consecutive snapshots.
struct Bucket {
    long long low, high;
    // total, optimal, one-pass, multi-pass at snapshots 10, 11, 12; -1: no row
    std::array<std::array<long long, 4>, 3> at;
};
// Pair 0 of the first bucket: 25-10 = 15 total, 14 optimal, 1 one-pass, 0 multi-pass. Pair 1 of it
// adds nothing (25-25), so that bucket is left out of pair 1; 1.5G and 2G both read "2G".
const Bucket kBuckets[] = {
    {0, 1023, {{{10, 10, 0, 0}, {25, 24, 1, 0}, {25, 24, 1, 0}}}},
    {1024, 2047, {{{5, 5, 0, 0}, {9, 8, 1, 0}, {19, 15, 3, 1}}}},
    {1536, 3071, {{{-1, 0, 0, 0}, {4, 3, 1, 0}, {6, 4, 1, 1}}}}, // new at 11; 1.5K reads 2K
    {MB, 2 * MB - 1, {{{100, 90, 10, 0}, {160, 140, 18, 2}, {200, 170, 26, 4}}}},
    {3 * GB / 2, 2 * GB, {{{1, 0, 1, 0}, {3, 1, 1, 1}, {4, 1, 2, 1}}}},
    {TB, 2 * TB - 1, {{{0, 0, 0, 0}, {1, 0, 0, 1}, {1, 0, 0, 1}}}},
};

// Database 2 gets every count doubled, so rows read from it would not match database 1's expected
// figures; no histogram rows exist at snapshot 13, so the restart pair has no data.
struct HistogramRepo {
    fixture::FixtureRepository fx;
    std::shared_ptr<oradb::OraDatabase> db;
    std::unique_ptr<clsSnapId> pairs;
    HistogramRepo()
    {
        snapshots(fx);
        for (const Bucket& b : kBuckets)
            for (int s = 0; s < 3; ++s) {
                // A -1 total marks a bucket with no row at that snapshot, so none is inserted.
                if (b.at[s][0] < 0)
                    continue;
                for (long long dbid : {1LL, 2LL})
                    fx.insert("STATS$SQL_WORKAREA_HISTOGRAM",
                              {{"SNAP_ID", 10LL + s}, {"DBID", dbid}, {"INSTANCE_NUMBER", 1LL},
                               {"LOW_OPTIMAL_SIZE", b.low}, {"HIGH_OPTIMAL_SIZE", b.high},
                               {"TOTAL_EXECUTIONS", b.at[s][0] * dbid}, {"OPTIMAL_EXECUTIONS", b.at[s][1] * dbid},
                               {"ONEPASS_EXECUTIONS", b.at[s][2] * dbid}, {"MULTIPASSES_EXECUTIONS", b.at[s][3] * dbid}});
            }
        // Pairs are loaded only after all snapshots and rows are in the opened database.
        db = fx.open();
        pairs = loadPairs(db);
    }
};

// Expected grid row: both bound texts, then the four count deltas from snapshot pair to pair+1,
// with a missing start count taken as 0 (the 1.5K bucket gives 4, 3, 1, 0 for pair 0). Valid for
// pair 0 or 1 only, as at holds three snapshots.
std::vector<std::string> bucketRow(const Bucket& b, int pair)
{
    std::vector<std::string> r{bucketText(b.low), bucketText(b.high)};
    for (int i = 0; i < 4; ++i)
        r.push_back(std::to_string(b.at[pair + 1][i] - std::max(0LL, b.at[pair][i])));
    return r;
}

} // namespace

// 1536 bytes is exactly 1.5K and rounds up to "2K", the case the 1.5K bucket depends on.
TEST(clsPGAAggrTargetHistogram, BucketTextsFollowTheUnitRule)
{
    EXPECT_EQ(bucketText(0), "          0B");
    EXPECT_EQ(bucketText(1023), "       1023B");
    EXPECT_EQ(bucketText(1024), "          1K");
    EXPECT_EQ(bucketText(1536), "          2K");
    EXPECT_EQ(bucketText(MB), "          1M");
}

TEST(clsPGAAggrTargetHistogram, BucketsOfEachPairAndOneBucketOverEveryPair)
{
    HistogramRepo repo;
    const clsSnapId& s = *repo.pairs;
    ASSERT_EQ(s.rownum(), 3);
    // Pair 2 is the restart pair whose empty results the later checks expect.
    ASSERT_EQ(s.REPORT_STATUS(2), "DB RESTART");
    for (int pair : {0, 1}) {
        SCOPED_TRACE(pair);
        Messages messages;
        clsPGAAggrTargetHistogram c;
        c.Initialize(repo.db, s);
        // Both keys stay empty, since the all-rows getter reads every bucket of the pair.
        ASSERT_TRUE(c.setBAIND_VALUE(s.START_DBID(pair), s.START_INSTANCE_NUMBER(pair), s.START_SNAP_ID(pair),
                                     s.END_SNAP_ID(pair), "", ""));
        ASSERT_TRUE(c.getPGA_AGGR_TARGET_HISTOGRAM_ALL(pair));
        c.unsetBAIND_VALUE();
        // The getter calls must leave messages without any text.
        EXPECT_TRUE(messages.texts().empty());
        // Buckets that had executions in the pair, by lower bound.
        std::vector<std::vector<std::string>> expected;
        // Kept in kBuckets order, which ascends by lower bound; pair 1 expects the 1K, 1.5K, 1M
        // and 1.5G buckets (10, 2, 40 and 1 executions) and drops 0B and 1T, whose totals did not
        // grow.
        for (const Bucket& b : kBuckets)
            if (b.at[pair + 1][0] - std::max(0LL, b.at[pair][0]) > 0)
                expected.push_back(bucketRow(b, pair));
        std::vector<std::vector<std::string>> got;
        for (int r = 0; r < c.rownum(); ++r)
            got.push_back(rowOf(c, r, pair));
        EXPECT_EQ(got, expected);
    }
    // The 1 MB bucket over every pair, keyed by the texts its grid row shows.
    const Bucket& b = kBuckets[3];
    Messages messages;
    clsPGAAggrTargetHistogram c;
    c.Initialize(repo.db, s);
    // Each pair is bound, fetched and unbound before the next, so row r belongs to pair r.
    for (int pair = 0; pair < s.rownum(); ++pair) {
        ASSERT_TRUE(c.setBAIND_VALUE(s.START_DBID(pair), s.START_INSTANCE_NUMBER(pair), s.START_SNAP_ID(pair),
                                     s.END_SNAP_ID(pair), bucketText(b.low), bucketText(b.high)));
        ASSERT_TRUE(c.getPGA_AGGR_TARGET_HISTOGRAM_COL(pair));
        c.unsetBAIND_VALUE();
    }
    EXPECT_TRUE(messages.texts().empty());
    ASSERT_EQ(c.rownum(), 3);
    EXPECT_EQ(rowOf(c, 0, 0), bucketRow(b, 0));
    EXPECT_EQ(rowOf(c, 1, 1), bucketRow(b, 1));
    // The restart pair yields a row of six empty texts instead of no row, so rownum stays 3.
    EXPECT_EQ(rowOf(c, 2, 2), std::vector<std::string>(6, ""));
}

// ---- PGA Memory Advisory ----------------------------------------------------

namespace {

// One advisory estimate: target size in bytes, its factor, cumulative bytes processed and
// estimated extra bytes, hit percentage and over-allocation count.
struct Advice {
    long long bytes;
    double factor;
    long long processed, extra;
    double hit;
    long long overalloc;
};
// Stored out of order: the section orders them by the estimate size.
const Advice kAdvice[] = {
    {3 * GB, 1.0, 5000 * MB, 120 * MB + 52429, 97.66, 0},
    {384 * MB + 600 * KB, 0.125, 5000 * MB, 9000 * MB, 35.65, 12},
    {3 * GB + 3 * GB / 5, 1.2, 5000 * MB, 100 * MB, 98.04, 0},
    {768 * MB, 0.25, 5000 * MB, 4000 * MB + 104858, 55.55, 3},
    {6 * GB, 2.0, 5000 * MB, 0, 100, 0},
};

std::vector<std::string> adviceRow(const Advice& a)
{
    return {std::to_string(std::llround(double(a.bytes) / MB)), roundTo(a.factor, 1),
            roundTo(double(a.processed) / MB, 1), roundTo(double(a.extra) / MB, 1), roundTo(a.hit, 1),
            std::to_string(a.overalloc)};
}

} // namespace

TEST(clsPGAMemoryAdvisory, AdviceOfTheEndSnapshotAndOneRowOverEveryPair)
{
    fixture::FixtureRepository fx;
    snapshots(fx);
    for (int s = 0; s < 4; ++s)
        for (const Advice& a : kAdvice)
            for (long long dbid : {1LL, 2LL}) {
                // The 1.2 estimate is left out at snapshot 12 for both databases, so pair 1
                // (11-12) has no row for it.
                if (s == 2 && a.factor == 1.2) // the 1.2 estimate is missing at snapshot 12
                    continue;
                // Processed and extra bytes are doubled on database 2; hit and over-allocation are
                // not.
                fx.insert("STATS$PGA_TARGET_ADVICE",
                          {{"SNAP_ID", 10LL + s}, {"DBID", dbid}, {"INSTANCE_NUMBER", 1LL},
                           {"PGA_TARGET_FOR_ESTIMATE", a.bytes}, {"PGA_TARGET_FACTOR", a.factor},
                           {"BYTES_PROCESSED", a.processed * dbid}, {"ESTD_EXTRA_BYTES_RW", a.extra * dbid},
                           {"ESTD_PGA_CACHE_HIT_PERCENTAGE", a.hit}, {"ESTD_OVERALLOC_COUNT", a.overalloc}});
            }
    auto db = fx.open();
    auto pairs = loadPairs(db);
    const clsSnapId& s = *pairs;
    Messages messages;
    {
        // The all-rows getter for pair 0 yields all five estimates, each with its inserted
        // figures.
        clsPGAMemoryAdvisory c;
        c.Initialize(db, s);
        ASSERT_TRUE(c.setBAIND_VALUE(s.START_DBID(0), s.START_INSTANCE_NUMBER(0), s.START_SNAP_ID(0),
                                     s.END_SNAP_ID(0), "", ""));
        ASSERT_TRUE(c.getPGA_MEMORY_ADVISORY_ALL(0));
        c.unsetBAIND_VALUE();
        std::vector<Advice> sorted(std::begin(kAdvice), std::end(kAdvice));
        // The expected rows are ordered by size ascending, as the section orders them.
        std::sort(sorted.begin(), sorted.end(), [](const Advice& a, const Advice& b) { return a.bytes < b.bytes; });
        ASSERT_EQ(c.rownum(), 5);
        for (int r = 0; r < 5; ++r)
            EXPECT_EQ(rowOf(c, r, 0), adviceRow(sorted[static_cast<std::size_t>(r)]));
    }
    // The 0.125 row (shown as 385 MB, factor .1) and the 1.2 row, each found
    // by the texts of its grid cells; the 1.2 row is missing at snapshot 12.
    for (const Advice& a : {kAdvice[1], kAdvice[2]}) {
        SCOPED_TRACE(a.factor);
        // The size and factor texts of the row double as its two keys, so the keyed getter must
        // match what the grid shows.
        const auto shown = adviceRow(a);
        clsPGAMemoryAdvisory c;
        c.Initialize(db, s);
        for (int pair = 0; pair < s.rownum(); ++pair) {
            ASSERT_TRUE(c.setBAIND_VALUE(s.START_DBID(pair), s.START_INSTANCE_NUMBER(pair), s.START_SNAP_ID(pair),
                                         s.END_SNAP_ID(pair), shown[0], shown[1]));
            ASSERT_TRUE(c.getPGA_MEMORY_ADVISORY_COL(pair));
            c.unsetBAIND_VALUE();
        }
        EXPECT_EQ(rowOf(c, 0, 0), shown);
        // Pair 1 ends at snapshot 12, where the 1.2 estimate is missing, so its row is six empty
        // texts.
        EXPECT_EQ(rowOf(c, 1, 1), a.factor == 1.2 ? std::vector<std::string>(6, "") : shown);
        EXPECT_EQ(rowOf(c, 2, 2), std::vector<std::string>(6, "")); // restart
    }
    EXPECT_TRUE(messages.texts().empty());
}

// ---- PGA Aggr Target Stats --------------------------------------------------

namespace {

// One snapshot's PGA statistics; target is kept as the parameter's text, so '0' can be tested as a
// string.
struct PgaSnap {
    long long processed, extra;                // cumulative
    std::string target;                        // 'pga_aggregate_target'
    long long alloc, autoUsed, manualUsed, bound, autoTarget;
};
// Snapshots 10 to 13: at 10 the target is '0'; at 12 nothing is allocated
// and no work area is in use; 13 follows a restart.
const PgaSnap kPga[] = {
    {1000 * MB, 10 * MB, "0", 300 * MB, 20 * MB, 0, 100 * MB, 2 * GB},
    {1600 * MB + 300 * KB, 70 * MB, "3221225472", 350 * MB + 12345, 30 * MB + 999, 2 * MB, 104857600, 2 * GB + MB},
    {1600 * MB + 300 * KB, 70 * MB, "3221225472", 0, 0, 0, 104857600, 2 * GB},
    {200 * MB, 0, "3221225472", 200 * MB, 10 * MB, 0, 104857600, 2 * GB},
};

// Per snapshot it inserts eight statistics plus the pga_aggregate_target parameter; database 2 has
// values doubled and a fixed target, and 'total PGA inuse' is half the allocation.
struct PgaRepo {
    fixture::FixtureRepository fx;
    std::shared_ptr<oradb::OraDatabase> db;
    std::unique_ptr<clsSnapId> pairs;
    PgaRepo()
    {
        snapshots(fx);
        for (int s = 0; s < 4; ++s) {
            const PgaSnap& p = kPga[s];
            const std::pair<const char*, long long> stats[] = {
                {"bytes processed", p.processed},
                {"extra bytes read/written", p.extra},
                {"total PGA allocated", p.alloc},
                {"total PGA used for auto workareas", p.autoUsed},
                {"total PGA used for manual workareas", p.manualUsed},
                {"global memory bound", p.bound},
                {"aggregate PGA auto target", p.autoTarget},
                {"total PGA inuse", p.alloc / 2},
            };
            for (long long dbid : {1LL, 2LL}) {
                for (const auto& [name, v] : stats)
                    fx.insert("STATS$PGASTAT", {{"SNAP_ID", 10LL + s}, {"DBID", dbid}, {"INSTANCE_NUMBER", 1LL},
                                                {"NAME", name}, {"VALUE", v * dbid}});
                fx.insert("STATS$PARAMETER", {{"SNAP_ID", 10LL + s}, {"DBID", dbid}, {"INSTANCE_NUMBER", 1LL},
                                              {"NAME", "pga_aggregate_target"},
                                              {"VALUE", dbid == 1 ? p.target : "1073741824"}});
            }
        }
        db = fx.open();
        pairs = loadPairs(db);
    }
};

// Hit figures of a pair from the cumulative deltas, or empty when bytes processed did not grow
// (pair 1: both 1600 MB + 300 KB). Pair 0: 600.29 MB processed and 60 MB extra give 100 * 600.29 /
// 660.29 = 90.9, then 600 and 60.
std::vector<std::string> hitRow(int pair)
{
    const double bytes = double(kPga[pair + 1].processed - kPga[pair].processed);
    const double rw = double(kPga[pair + 1].extra - kPga[pair].extra);
    if (bytes <= 0)
        return {};
    return {roundTo(100 * bytes / (bytes + rw), 1), roundTo(bytes / MB, 0), roundTo(rw / MB, 0)};
}

// Expected memory texts of one snapshot; for kPga[1] the target is 3221225472 / MB = 3072, the
// auto target 2049 and the bound 104857600 / 1024 = 102400 KB. No allocation leaves the used share
// blank; nothing used gives "0" for both shares.
std::vector<std::string> memoryRow(const std::string& snap, const PgaSnap& p)
{
    const double used = double(p.autoUsed + p.manualUsed);
    return {snap,
            roundTo(std::stod(p.target) / MB, 0),
            roundTo(double(p.autoTarget) / MB, 0),
            roundTo(double(p.alloc) / MB, 1),
            roundTo(used / MB, 1),
            p.alloc == 0 ? "" : roundTo(100 * used / double(p.alloc), 1),
            used == 0 ? "0" : roundTo(100 * double(p.autoUsed) / used, 1),
            used == 0 ? "0" : roundTo(100 * double(p.manualUsed) / used, 1),
            roundTo(double(p.bound) / KB, 0)};
}

// Skips the first three record fields, the ones the cache hit test compares, leaving the nine that
// memoryRow builds.
std::vector<std::string> memoryFields(const clsPGAAggrTargetStats& c, int row, int pair)
{
    auto r = rowOf(c, row, pair);
    return {r.begin() + 3, r.end()};
}

} // namespace

TEST(clsPGAAggrTargetStats, CacheHitFiguresOfEachPair)
{
    PgaRepo repo;
    const clsSnapId& s = *repo.pairs;
    ASSERT_EQ(s.rownum(), 3);
    ASSERT_EQ(s.REPORT_STATUS(2), "DB RESTART");
    Messages messages;
    for (int pair = 0; pair < 3; ++pair) {
        SCOPED_TRACE(pair);
        clsPGAAggrTargetStats c;
        c.Initialize(repo.db, s);
        ASSERT_TRUE(c.setBAIND_VALUE(s.START_DBID(pair), s.START_INSTANCE_NUMBER(pair), s.START_SNAP_ID(pair),
                                     s.END_SNAP_ID(pair), ""));
        // Both getters fill the same object, the all-rows one first, so the keyed getter's row is
        // the last.
        ASSERT_TRUE(c.getPGA_AGGR_TARGET_STATS_1_ALL(pair));
        ASSERT_TRUE(c.getPGA_AGGR_TARGET_STATS_1_COL(pair));
        c.unsetBAIND_VALUE();
        std::vector<std::string> all, col;
        // At the restart each getter adds one row; only the first row's three hit fields are
        // checked, and they are empty.
        if (pair == 2) { // restart: one empty row from each getter, no statement
            ASSERT_EQ(c.rownum(), 2);
            all = rowOf(c, 0, pair);
            all.resize(3);
            EXPECT_EQ(all, std::vector<std::string>(3, ""));
            continue;
        }
        const auto expected = hitRow(pair);
        // Pair 1: 'bytes processed' did not grow, so the all-rows getter adds nothing.
        ASSERT_EQ(c.rownum(), expected.empty() ? 1 : 2);
        col = rowOf(c, c.rownum() - 1, pair);
        col.resize(3);
        EXPECT_EQ(col, expected.empty() ? std::vector<std::string>(3, "") : expected);
        if (!expected.empty()) {
            all = rowOf(c, 0, pair);
            all.resize(3);
            EXPECT_EQ(all, expected);
        }
    }
    EXPECT_TRUE(messages.texts().empty());
}

// "B" and "E" rows wherever the snapshot's target is not '0', for a restart
// pair too; a snapshot with nothing allocated shows a blank share instead of
// failing on the division.
TEST(clsPGAAggrTargetStats, MemoryRowsOfBothSnapshots)
{
    PgaRepo repo;
    const clsSnapId& s = *repo.pairs;
    Messages messages;
    for (int pair = 0; pair < 3; ++pair) {
        SCOPED_TRACE(pair);
        clsPGAAggrTargetStats c;
        c.Initialize(repo.db, s);
        ASSERT_TRUE(c.setBAIND_VALUE(s.START_DBID(pair), s.START_INSTANCE_NUMBER(pair), s.START_SNAP_ID(pair),
                                     s.END_SNAP_ID(pair), ""));
        ASSERT_TRUE(c.getPGA_AGGR_TARGET_STATS_2_ALL(pair));
        c.unsetBAIND_VALUE();
        std::vector<std::vector<std::string>> expected, got;
        // Snapshot 10's target is '0', so pair 0 has only the "E" row.
        if (kPga[pair].target != "0")
            expected.push_back(memoryRow("B", kPga[pair]));
        expected.push_back(memoryRow("E", kPga[pair + 1]));
        for (int r = 0; r < c.rownum(); ++r)
            got.push_back(memoryFields(c, r, pair));
        EXPECT_EQ(got, expected);
    }
    // Snapshot 12 has nothing allocated or used, so the used share is blank and the auto share
    // reads "0".
    EXPECT_EQ(memoryRow("E", kPga[2])[5], "");
    EXPECT_EQ(memoryRow("E", kPga[2])[6], "0");

    // The begin snapshot over every pair: none at 10 (target '0').
    clsPGAAggrTargetStats c;
    c.Initialize(repo.db, s);
    for (int pair = 0; pair < 3; ++pair) {
        ASSERT_TRUE(c.setBAIND_VALUE(s.START_DBID(pair), s.START_INSTANCE_NUMBER(pair), s.START_SNAP_ID(pair),
                                     s.END_SNAP_ID(pair), "B"));
        ASSERT_TRUE(c.getPGA_AGGR_TARGET_STATS_2_COL(pair));
        c.unsetBAIND_VALUE();
    }
    // Pair 0 begins at snapshot 10, whose '0' target gives nine empty fields.
    EXPECT_EQ(memoryFields(c, 0, 0), std::vector<std::string>(9, ""));
    EXPECT_EQ(memoryFields(c, 1, 1), memoryRow("B", kPga[1]));
    // Pair 2 crosses the restart, yet its begin row still shows snapshot 12's figures.
    EXPECT_EQ(memoryFields(c, 2, 2), memoryRow("B", kPga[2]));
    EXPECT_TRUE(messages.texts().empty());
}
