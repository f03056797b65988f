// The "Segments by" data class on a small repository of two databases whose
// snapshot ids overlap. Every figure is computed here from the counters the
// fixture records. The blanks the statements put for a missing subobject
// name or served count arrive as "" (the access layer keeps no trailing
// blanks), as the grid shows them.
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "SectionTestSupport.h"
#include "sections/segments/clsSegmentsby.h"

using namespace sectiontest;

namespace {

// The fourteen statistics of STATS$SEG_STAT, in the order of the record.
const std::vector<std::string> kStats = {
    "LOGICAL_READS",   "DB_BLOCK_CHANGES",  "PHYSICAL_READS",         "PHYSICAL_WRITES",
    "DIRECT_PHYSICAL_READS", "DIRECT_PHYSICAL_WRITES", "BUFFER_BUSY_WAITS", "ROW_LOCK_WAITS",
    "ITL_WAITS",       "GC_BUFFER_BUSY",    "GC_CR_BLOCKS_RECEIVED",  "GC_CURRENT_BLOCKS_RECEIVED",
    "GLOBAL_CACHE_CR_BLOCKS_SERVED", "GLOBAL_CACHE_CU_BLOCKS_SERVED",
};
constexpr int kServedFirst = 12; // the two served counts, which the statements blank when NULL

// The segments of database 1: the last one has no name row, segment 11 no
// start row in the first pair, segment 3 no served counts.
constexpr int kSegments = 13;
constexpr int kNameless = 12;
constexpr int kNew = 11;
constexpr int kNoServed = 3;

struct Seg {
    std::string owner, name, sub, type, tablespace;
};
Seg segment(int k)
{
    return {k % 3 == 0 ? "HR" : "SALES", "T" + std::to_string(k % 7), k % 7 == k ? "" : "P" + std::to_string(k),
            k % 2 ? "TABLE" : (k % 7 == k ? "INDEX" : "TABLE PARTITION"), k % 2 ? "USERS" : "DATA"};
}

// Growth of statistic j of segment k over pair p (snapshot 10 + p to 11 + p);
// zero for some, with ties straddling the tenth place for some orderings.
long long delta(int k, int j, int p)
{
    if ((k + j + p) % 6 == 0)
        return 0;
    return ((k * 7 + j * 5 + p * 3) % 11) * 10 + (j % 3);
}
long long startValue(int k, int j) { return 100000LL * (k + 1) + j; }

// The counter of statistic j of segment k at snapshot 10 + s (s = 0..3).
std::optional<long long> counter(int k, int j, int s)
{
    if (j >= kServedFirst && k == kNoServed)
        return std::nullopt;
    if (k == kNew && s == 0) // a new segment: no row at snapshot 10, counting from zero at 11
        return std::nullopt;
    long long v = k == kNew ? 0 : startValue(k, j);
    for (int p = 0; p < s; ++p)
        v += delta(k, j, p);
    return v;
}

fixture::Value val(std::optional<long long> v) { return v ? fixture::Value(*v) : fixture::Value(); }

void segStatRow(fixture::FixtureRepository& fx, long long dbid, long long inst, long long snap, int k,
                const std::vector<std::optional<long long>>& c)
{
    fx.insert("STATS$SEG_STAT",
              {{"SNAP_ID", snap}, {"DBID", dbid}, {"INSTANCE_NUMBER", inst}, {"TS#", 4LL + k % 2},
               {"OBJ#", 5000LL + k}, {"DATAOBJ#", 6000LL + k}, {kStats[0], val(c[0])}, {kStats[1], val(c[1])},
               {kStats[2], val(c[2])}, {kStats[3], val(c[3])}, {kStats[4], val(c[4])}, {kStats[5], val(c[5])},
               {kStats[6], val(c[6])}, {kStats[7], val(c[7])}, {kStats[8], val(c[8])}, {kStats[9], val(c[9])},
               {kStats[10], val(c[10])}, {kStats[11], val(c[11])}, {kStats[12], val(c[12])},
               {kStats[13], val(c[13])}});
}

// Database 1, instance 1: snapshots 10 (level 7), 11 (7), 12 (5), 13 (7) and
// 14 after a restart. Database 2 keeps snapshots under the same ids at level
// 7, and instance 2 of database 1 has much larger counters for the same
// segments: neither may leak into database 1's figures.
struct Repo {
    fixture::FixtureRepository fx;
    std::shared_ptr<oradb::OraDatabase> db;
    std::unique_ptr<clsSnapId> pairs;
    Repo()
    {
        const char* times[] = {"2026-05-01 10:00:00", "2026-05-01 11:00:00", "2026-05-01 12:00:00",
                               "2026-05-01 13:00:00", "2026-05-01 14:00:00"};
        const int levels[] = {7, 7, 5, 7, 7};
        for (int s = 0; s < 5; ++s) {
            fx.snapshot(1, 1, 10 + s, times[s], s < 4 ? "2026-05-01 08:00:00" : "2026-05-01 13:30:00", levels[s]);
            fx.snapshot(1, 2, 10 + s, times[s], "2026-05-01 08:00:00", 7);
            fx.snapshot(2, 1, 10 + s, times[s], "2026-05-01 08:00:00", 7);
        }
        for (int k = 0; k < kSegments; ++k) {
            const Seg n = segment(k);
            if (k != kNameless)
                fx.insert("STATS$SEG_STAT_OBJ", {{"DATAOBJ#", 6000LL + k}, {"OBJ#", 5000LL + k}, {"TS#", 4LL + k % 2},
                                                 {"DBID", 1LL}, {"OWNER", n.owner}, {"OBJECT_NAME", n.name},
                                                 {"SUBOBJECT_NAME", n.sub.empty() ? fixture::Value() : n.sub},
                                                 {"OBJECT_TYPE", n.type}, {"TABLESPACE_NAME", n.tablespace}});
            for (int s = 0; s < 4; ++s) {
                std::vector<std::optional<long long>> c, big;
                bool any = false;
                for (int j = 0; j < 14; ++j) {
                    c.push_back(counter(k, j, s));
                    big.push_back(startValue(k, j) * 50 + s * 999999);
                    any = any || c.back().has_value();
                }
                if (any)
                    segStatRow(fx, 1, 1, 10 + s, k, c);
                segStatRow(fx, 1, 2, 10 + s, k, big);
                segStatRow(fx, 2, 1, 10 + s, k, big);
            }
        }
        // A segment with a start row only.
        std::vector<std::optional<long long>> gone(14, 7LL);
        segStatRow(fx, 1, 1, 10, 40, gone);
        db = fx.open();
        pairs = loadPairs(db);
    }
};

struct Ordering {
    const char* stat;
    bool (clsSegmentsby::*all)(int);
    bool (clsSegmentsby::*col)(int);
    bool globalCache;
};
const Ordering kOrderings[] = {
    {"LOGICAL_READS", &clsSegmentsby::getSEGMENTS_BY_LOGICAL_READS_ALL, &clsSegmentsby::getSEGMENTS_BY_LOGICAL_READS_COL, false},
    {"PHYSICAL_READS", &clsSegmentsby::getSEGMENTS_BY_PHYSICAL_READS_ALL, &clsSegmentsby::getSEGMENTS_BY_PHYSICAL_READS_COL, false},
    {"ROW_LOCK_WAITS", &clsSegmentsby::getSEGMENTS_BY_ROW_LOCK_WAITS_ALL, &clsSegmentsby::getSEGMENTS_BY_ROW_LOCK_WAITS_COL, false},
    {"ITL_WAITS", &clsSegmentsby::getSEGMENTS_BY_ITL_WAITS_ALL, &clsSegmentsby::getSEGMENTS_BY_ITL_WAITS_COL, false},
    {"BUFFER_BUSY_WAITS", &clsSegmentsby::getSEGMENTS_BY_BUFFER_BUSY_WAITS_ALL, &clsSegmentsby::getSEGMENTS_BY_BUFFER_BUSY_WAITS_COL, false},
    {"GC_BUFFER_BUSY", &clsSegmentsby::getSEGMENTS_BY_GLOBAL_CACHE_BUFFER_BUSY_WAITS_ALL,
     &clsSegmentsby::getSEGMENTS_BY_GLOBAL_CACHE_BUFFER_BUSY_WAITS_COL, true},
    {"GC_CR_BLOCKS_RECEIVED", &clsSegmentsby::getSEGMENTS_BY_CR_BLOCKS_RECEIVED_ALL,
     &clsSegmentsby::getSEGMENTS_BY_CR_BLOCKS_RECEIVED_COL, true},
    {"GC_CURRENT_BLOCKS_RECEIVED", &clsSegmentsby::getSEGMENTS_BY_CURRENT_BLOCKS_RECEIVED_ALL,
     &clsSegmentsby::getSEGMENTS_BY_CURRENT_BLOCKS_RECEIVED_COL, true},
};

int statIndex(const std::string& name) { return static_cast<int>(std::find(kStats.begin(), kStats.end(), name) - kStats.begin()); }
int F(const std::string& name)
{
    for (std::size_t i = 0; i < std::size(clsSegmentsby::kRecord); ++i)
        if (clsSegmentsby::kRecord[i].name == name)
            return static_cast<int>(i);
    throw std::logic_error(name);
}

// ROUND(x, 1), half away from zero, as Oracle writes it.
std::string round1(double x) { return ora(std::round(x * 10.0) / 10.0); }

// The row the statements give for segment k in pair p under ordering o.
std::map<std::string, std::string> expectedRow(const Ordering& o, int k, int p)
{
    const int s = statIndex(o.stat);
    long long total = 0;
    for (int m = 0; m < kSegments; ++m)
        if (delta(m, s, p) > 0)
            total += delta(m, s, p);
    const Seg n = segment(k);
    std::map<std::string, std::string> r{{"OWNER", n.owner},
                                         {"TABLESPACE", n.tablespace},
                                         {"OBJECT_NAME", n.name},
                                         {"SUBOBJECT_NAME", n.sub},
                                         {"OBJECT_TYPE", n.type},
                                         {"PCT_TOTAL", round1(100.0 * double(delta(k, s, p)) / double(total))}};
    for (int j = 0; j < 14; ++j) {
        if (j >= 9 && !o.globalCache)
            r[kStats[j]] = "";
        else if (j >= kServedFirst && k == kNoServed)
            r[kStats[j]] = "";
        else
            r[kStats[j]] = std::to_string(delta(k, j, p));
    }
    return r;
}

std::map<std::string, std::string> gotRow(const clsSegmentsby& c, int row, int pair)
{
    std::map<std::string, std::string> r;
    for (const section::FieldDef& f : clsSegmentsby::kRecord)
        r[std::string(f.name)] = c.value(row, pair, F(std::string(f.name)));
    return r;
}

bool bindPair(clsSegmentsby& c, const clsSnapId& s, int pair, const Seg& key = {})
{
    return c.setBAIND_VALUE(s.START_DBID(pair), s.START_INSTANCE_NUMBER(pair), s.START_SNAP_ID(pair),
                            s.END_SNAP_ID(pair), key.owner, key.name, key.sub, key.type);
}

} // namespace

// Each ordering's top ten over the two pairs with data: the largest ten by
// the ordering statistic, in descending order, ties at the cut settled by
// the database; the nameless segment is cut after the ten are chosen and
// counts in the total of the shares.
TEST(clsSegmentsby, TopTenOfEveryOrdering)
{
    Repo repo;
    const clsSnapId& s = *repo.pairs;
    ASSERT_EQ(s.rownum(), 4);
    ASSERT_EQ(s.REPORT_STATUS(3), "DB RESTART");
    for (const Ordering& o : kOrderings) {
        for (int pair : {0, 1}) {
            SCOPED_TRACE(std::string(o.stat) + " pair " + std::to_string(pair));
            Messages messages;
            clsSegmentsby c;
            c.Initialize(repo.db, s);
            ASSERT_TRUE(bindPair(c, s, pair));
            ASSERT_TRUE((c.*o.all)(pair));
            EXPECT_TRUE(c.unsetBAIND_VALUE());
            EXPECT_TRUE(messages.texts().empty());

            const int st = statIndex(o.stat);
            std::vector<int> ranked;
            for (int k = 0; k < kSegments; ++k)
                if (delta(k, st, pair) > 0)
                    ranked.push_back(k);
            std::stable_sort(ranked.begin(), ranked.end(),
                             [&](int a, int b) { return delta(a, st, pair) > delta(b, st, pair); });
            if (ranked.size() > 10)
                ranked.resize(10);
            const long long cut = delta(ranked.back(), st, pair);
            std::multiset<long long> above; // the values that must be shown, the tied ones at the cut aside
            int atCut = 0;
            bool namelessIn = false;
            for (int k : ranked) {
                if (k == kNameless) {
                    namelessIn = true;
                    continue;
                }
                if (delta(k, st, pair) == cut)
                    ++atCut;
                else
                    above.insert(delta(k, st, pair));
            }
            ASSERT_EQ(c.rownum(), static_cast<int>(ranked.size()) - (namelessIn ? 1 : 0));
            std::multiset<long long> shownAbove;
            int shownAtCut = 0;
            long long previous = -1;
            for (int row = 0; row < c.rownum(); ++row) {
                const auto got = gotRow(c, row, pair);
                // Find the segment by its key and check every figure of it.
                int k = -1;
                for (int m = 0; m < kSegments; ++m) {
                    const Seg n = segment(m);
                    if (m != kNameless && n.owner == got.at("OWNER") && n.name == got.at("OBJECT_NAME")
                        && n.sub == got.at("SUBOBJECT_NAME") && n.type == got.at("OBJECT_TYPE"))
                        k = m;
                }
                ASSERT_GE(k, 0) << got.at("OBJECT_NAME");
                EXPECT_EQ(got, expectedRow(o, k, pair));
                const long long v = delta(k, st, pair);
                if (previous >= 0) {
                    EXPECT_LE(v, previous);
                }
                previous = v;
                if (v == cut)
                    ++shownAtCut;
                else
                    shownAbove.insert(v);
            }
            EXPECT_EQ(shownAbove, above);
            EXPECT_EQ(shownAtCut, atCut);
        }
    }
}

// The fixture holds what the ranking cases need.
TEST(clsSegmentsby, FixtureHasTiesAtTheCutAndTheNamelessSegmentRanked)
{
    bool tieAtCut = false, namelessRanked = false;
    for (const Ordering& o : kOrderings)
        for (int pair : {0, 1}) {
            const int st = statIndex(o.stat);
            std::vector<long long> v;
            for (int k = 0; k < kSegments; ++k)
                if (delta(k, st, pair) > 0)
                    v.push_back(delta(k, st, pair));
            std::sort(v.rbegin(), v.rend());
            tieAtCut = tieAtCut || (v.size() > 10 && v[9] == v[10]);
            int above = 0;
            for (int k = 0; k < kSegments; ++k)
                above += delta(k, st, pair) > delta(kNameless, st, pair);
            namelessRanked = namelessRanked || (delta(kNameless, st, pair) > 0 && above < 10);
        }
    EXPECT_TRUE(tieAtCut);
    EXPECT_TRUE(namelessRanked);
}

// One segment over every pair: its figures wherever its statistic grew and
// the start snapshot's level is 7 or more, whether or not it made the ten;
// an empty row elsewhere, one row per pair.
TEST(clsSegmentsby, OneSegmentOverEveryPair)
{
    Repo repo;
    const clsSnapId& s = *repo.pairs;
    for (const Ordering& o : kOrderings) {
        for (int k : {0, 3, 5, kNew}) {
            SCOPED_TRACE(std::string(o.stat) + " segment " + std::to_string(k));
            Messages messages;
            clsSegmentsby c;
            c.Initialize(repo.db, s);
            for (int pair = 0; pair < s.rownum(); ++pair) {
                ASSERT_TRUE(bindPair(c, s, pair, segment(k)));
                ASSERT_TRUE((c.*o.col)(pair));
                EXPECT_TRUE(c.unsetBAIND_VALUE());
            }
            EXPECT_TRUE(messages.texts().empty());
            ASSERT_EQ(c.rownum(), s.rownum());
            const int st = statIndex(o.stat);
            for (int pair = 0; pair < s.rownum(); ++pair) {
                SCOPED_TRACE(pair);
                const auto got = gotRow(c, pair, pair);
                // Pair 2 starts at a level-5 snapshot; pair 3 is a restart.
                if (pair < 2 && delta(k, st, pair) > 0)
                    EXPECT_EQ(got, expectedRow(o, k, pair));
                else
                    for (const auto& [field, v] : got)
                        EXPECT_EQ(v, "") << field;
            }
        }
    }
}

// The gate reads the level of the pair's own start snapshot. Snapshot 12 of
// database 1 was taken at level 5 while database 2 and instance 2 keep level-7
// snapshots under the same id: the pair shows nothing. A gate on SNAP_ID alone
// would meet three rows and fail.
TEST(clsSegmentsby, LevelGateReadsTheStartSnapshotOfThePairsOwnInstance)
{
    Repo repo;
    const clsSnapId& s = *repo.pairs;
    ASSERT_EQ(s.START_SNAP_ID(2), "12");
    Messages messages;
    clsSegmentsby c;
    c.Initialize(repo.db, s);
    ASSERT_TRUE(bindPair(c, s, 2));
    ASSERT_TRUE(c.getSEGMENTS_BY_LOGICAL_READS_ALL(2));
    EXPECT_EQ(c.rownum(), 0);
    EXPECT_TRUE(messages.texts().empty());

    // The same text with the gate on SNAP_ID alone.
    const auto& st = clsSegmentsby::descriptor().statements[0];
    std::string unkeyed(st.sql);
    const std::string keyed = " and dbid = :B1 and instance_number = :B2)";
    const auto at = unkeyed.find(keyed);
    ASSERT_NE(at, std::string::npos);
    unkeyed.replace(at, keyed.size(), ")");
    try {
        repo.db->DbCreateDynaset(unkeyed, oradb::ORADYN_DEFAULT_OPTIONS);
        ADD_FAILURE() << "an unkeyed gate ran";
    } catch (const oradb::OraError& e) {
        EXPECT_NE(std::string(e.what()).find("ORA-01427"), std::string::npos) << e.what();
    }
    c.unsetBAIND_VALUE();
}

TEST(clsSegmentsby, RestartPairRunsNothingAndReadsEmpty)
{
    Repo repo;
    const clsSnapId& s = *repo.pairs;
    Messages messages;
    clsSegmentsby c;
    c.Initialize(repo.db, s);
    ASSERT_TRUE(bindPair(c, s, 3));
    ASSERT_TRUE(c.getSEGMENTS_BY_LOGICAL_READS_ALL(3));
    ASSERT_TRUE(c.getSEGMENTS_BY_CR_BLOCKS_RECEIVED_COL(3));
    c.unsetBAIND_VALUE();
    ASSERT_EQ(c.rownum(), 2);
    for (int row = 0; row < 2; ++row)
        for (const section::FieldDef& f : clsSegmentsby::kRecord)
            EXPECT_EQ(c.value(row, 3, F(std::string(f.name))), "");
}

// An empty subobject name is bound as the blank the statements write for a
// missing one; the bind parameters are gone after a failing getter.
TEST(clsSegmentsby, EmptySubobjectBindsABlankAndAFailureRemovesTheBinds)
{
    Repo repo;
    const clsSnapId& s = *repo.pairs;
    {
        clsSegmentsby c;
        c.Initialize(repo.db, s);
        ASSERT_TRUE(bindPair(c, s, 0, segment(1)));
        EXPECT_EQ(repo.db->Parameters()("B7").value(), " ");
        c.unsetBAIND_VALUE();
    }
    // A NULL among the ranked figures cannot be kept as text.
    sqlite3_exec(repo.fx.handle(), "UPDATE STATS$SEG_STAT SET ITL_WAITS = NULL WHERE SNAP_ID = 11 AND DBID = 1 AND "
                                   "INSTANCE_NUMBER = 1 AND \"OBJ#\" = 5001",
                 nullptr, nullptr, nullptr);
    Messages messages;
    clsSegmentsby c;
    c.Initialize(repo.db, s);
    ASSERT_TRUE(bindPair(c, s, 0));
    EXPECT_FALSE(c.getSEGMENTS_BY_LOGICAL_READS_ALL(0));
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"(clsSegmentsby){getSEGMENTS_BY_LOGICAL_READS_ALL} Error"});
    EXPECT_TRUE(boundNames(*repo.db).empty());
}
