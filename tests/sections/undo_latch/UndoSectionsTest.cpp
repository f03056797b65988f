// Undo Segment Summary and Undo Segment Stats on a small repository: the
// STATS$UNDOSTAT periods that overlap an interval, summed per undo
// tablespace or listed newest first; every figure is computed here.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include <gtest/gtest.h>

#include "../RowSetSupport.h"
#include "sections/undo_latch/clsUndoSegmentStats.h"
#include "sections/undo_latch/clsUndoSegmentSummary.h"

using namespace sectiontest;

namespace {

std::string n(long long v) { return std::to_string(v); }

struct Period {
    int beginMin, endMin; // minutes after 10:00
    long long ts, blocks, txn, maxq, maxc, retention, ssold, nospace;
    long long steal[6];
};

// Snapshots at 10:00 (10), 11:00 (11) and 12:00 (12).
const Period kPeriods[] = {
    {-10, 0, 1, 999, 99, 99, 99, 900, 9, 9, {9, 9, 9, 9, 9, 9}}, // ends at the begin snapshot: not counted
    {-5, 5, 1, 1000, 10, 30, 4, 900, 0, 0, {0, 0, 0, 0, 0, 0}},  // straddles it: counted whole
    {5, 15, 1, 11345, 25, 60, 7, 1200, 1, 0, {1, 2, 3, 4, 5, 6}},
    {15, 25, 2, 400, 3, 5, 1, 600, 0, 2, {0, 1, 0, 1, 0, 1}}, // a second undo tablespace
    {55, 65, 1, 10, 1, 1, 1, 1830, 0, 0, {0, 0, 0, 0, 0, 0}}, // straddles the end snapshot
    {60, 70, 1, 7, 7, 7, 7, 600, 7, 7, {7, 7, 7, 7, 7, 7}},   // begins at the end snapshot: not counted
};

std::string at(int minutes)
{
    char buf[32];
    const int total = 10 * 60 + minutes;
    std::snprintf(buf, sizeof buf, "2026-05-01 %02d:%02d:00", total / 60, total % 60);
    return buf;
}

struct Repo {
    fixture::FixtureRepository fx;
    std::shared_ptr<oradb::OraDatabase> db;
    std::unique_ptr<clsSnapId> pairs;
    Repo()
    {
        fx.snapshot(1, 1, 10, at(0), "2026-05-01 08:00:00");
        fx.snapshot(1, 1, 11, at(60), "2026-05-01 08:00:00");
        fx.snapshot(1, 1, 12, at(120), "2026-05-01 11:30:00"); // pair 1: DB RESTART
        for (const Period& p : kPeriods)
            for (long long inst : {1LL, 2LL})
                fx.insert("STATS$UNDOSTAT", {{"BEGIN_TIME", at(p.beginMin)},
                                             {"END_TIME", at(p.endMin)},
                                             {"SNAP_ID", 11LL},
                                             {"DBID", 1LL},
                                             {"INSTANCE_NUMBER", inst},
                                             {"UNDOTSN", p.ts},
                                             {"UNDOBLKS", p.blocks},
                                             {"TXNCOUNT", p.txn},
                                             {"MAXQUERYLEN", p.maxq},
                                             {"MAXCONCURRENCY", p.maxc},
                                             {"TUNED_UNDORETENTION", p.retention},
                                             {"SSOLDERRCNT", p.ssold},
                                             {"NOSPACEERRCNT", p.nospace},
                                             {"UNXPSTEALCNT", p.steal[0]},
                                             {"UNXPBLKRELCNT", p.steal[1]},
                                             {"UNXPBLKREUCNT", p.steal[2]},
                                             {"EXPSTEALCNT", p.steal[3]},
                                             {"EXPBLKRELCNT", p.steal[4]},
                                             {"EXPBLKREUCNT", p.steal[5]}});
        db = fx.open();
        pairs = loadPairs(db);
    }
};

bool overlapsFirstPair(const Period& p) { return p.endMin > 0 && p.beginMin < 60; }

long long blocksOf(long long ts)
{
    long long sum = 0;
    for (const Period& p : kPeriods)
        if (overlapsFirstPair(p) && p.ts == ts)
            sum += p.blocks;
    return sum;
}

std::string steals(const long long (&s)[6])
{
    std::string out;
    for (int i = 0; i < 6; ++i)
        out.append(i ? "/" : "").append(n(s[i]));
    return out;
}

// The summary line of one undo tablespace over the first pair, 10/11 form.
std::vector<std::string> summary10(long long ts)
{
    long long blocks = 0, txn = 0, maxq = 0, maxc = 0, ssold = 0, nospace = 0;
    long long st[6] = {};
    double minRet = 1e18, maxRet = 0;
    for (const Period& p : kPeriods) {
        if (!overlapsFirstPair(p) || p.ts != ts)
            continue;
        blocks += p.blocks, txn += p.txn, ssold += p.ssold, nospace += p.nospace;
        maxq = std::max(maxq, p.maxq), maxc = std::max(maxc, p.maxc);
        minRet = std::min(minRet, double(p.retention)), maxRet = std::max(maxRet, double(p.retention));
        for (int i = 0; i < 6; ++i)
            st[i] += p.steal[i];
    }
    auto r1 = [](double x) { return ora(std::round(x * 10) / 10); };
    return {n(ts),
            r1(blocks / 1000.0),
            n(txn),
            n(maxq),
            n(maxc),
            r1(minRet / 60) + "/" + r1(maxRet / 60),
            n(ssold) + "/" + n(nospace),
            steals(st)};
}

} // namespace

TEST(clsUndoSegmentSummary, OverlappingPeriodsSummedPerTablespace)
{
    Repo repo;
    // The cases the fixture is meant to show.
    EXPECT_EQ(summary10(1)[1], "12.4") << "1000 + 11345 + 10 blocks";
    EXPECT_EQ(summary10(1)[5], "15/30.5");

    clsUndoSegmentSummary us;
    us.Initialize(repo.db, *repo.pairs, "10");
    ASSERT_TRUE(fetchPair(us, 0, &clsUndoSegmentSummary::getUNDO_SEGMENT_SUMMARY_ALL, {}));
    Rows got = rowsOf(us, 0);
    for (auto& row : got)
        row.resize(8);                 // the 9 fields stay empty
    std::sort(got.begin(), got.end()); // the database's order
    EXPECT_EQ(got, (Rows{summary10(1), summary10(2)}));
    for (int r = 0; r < us.rownum(); ++r)
        for (int f = 8; f < 16; ++f)
            EXPECT_EQ(us.value(r, 0, f), "");

    // The series of each tablespace keeps that tablespace's row, whichever
    // the database returns first; pair 1 is DB RESTART.
    for (long long ts : {1LL, 2LL}) {
        SCOPED_TRACE("UNDO TS# " + n(ts));
        clsUndoSegmentSummary series;
        series.Initialize(repo.db, *repo.pairs, "11");
        const Rows s = seriesOf(series, &clsUndoSegmentSummary::getUNDO_SEGMENT_SUMMARY_COL, {n(ts)});
        ASSERT_EQ(s.size(), 2u);
        std::vector<std::string> want = summary10(ts);
        want.resize(16);
        EXPECT_EQ(s[0], want);
        EXPECT_EQ(s[1], std::vector<std::string>(16, ""));
    }
    clsUndoSegmentSummary none;
    none.Initialize(repo.db, *repo.pairs, "10");
    EXPECT_EQ(seriesOf(none, &clsUndoSegmentSummary::getUNDO_SEGMENT_SUMMARY_COL, {"7"}),
              Rows(2, std::vector<std::string>(16, "")))
        << "a tablespace without periods";
}

TEST(clsUndoSegmentSummary, Version9LayoutAndAnUnknownVersionRunsNothing)
{
    Repo repo;
    clsUndoSegmentSummary us;
    us.Initialize(repo.db, *repo.pairs, "9");
    ASSERT_TRUE(fetchPair(us, 0, &clsUndoSegmentSummary::getUNDO_SEGMENT_SUMMARY_ALL, {}));
    ASSERT_EQ(us.rownum(), 2);
    for (int r = 0; r < 2; ++r) {
        const auto row = rowsOf(us, 0)[r];
        const auto ten = summary10(std::stoll(row[8]));
        EXPECT_EQ(std::vector<std::string>(row.begin(), row.begin() + 8), std::vector<std::string>(8, ""));
        const auto slash = ten[6].find('/');
        EXPECT_EQ(std::vector<std::string>(row.begin() + 8, row.end()),
                  (std::vector<std::string>{ten[0], n(blocksOf(std::stoll(ten[0]))), ten[2], ten[3], ten[4],
                                            ten[6].substr(0, slash), ten[6].substr(slash + 1), ten[7]}));
    }

    Messages messages;
    clsUndoSegmentSummary none;
    none.Initialize(repo.db, *repo.pairs, "12");
    ASSERT_TRUE(fetchPair(none, 0, &clsUndoSegmentSummary::getUNDO_SEGMENT_SUMMARY_ALL, {}));
    EXPECT_EQ(none.rownum(), 0);
    ASSERT_TRUE(fetchPair(none, 0, &clsUndoSegmentSummary::getUNDO_SEGMENT_SUMMARY_COL, {"1"}));
    EXPECT_EQ(none.rownum(), 1) << "the keyed getter still appends its row";
    EXPECT_TRUE(messages.texts().empty());
}

TEST(clsUndoSegmentStats, PeriodsNewestFirstLimitedByTheBind)
{
    Repo repo;
    clsUndoSegmentStats us;
    us.Initialize(repo.db, *repo.pairs, "10");
    ASSERT_TRUE(fetchPair(us, 0, &clsUndoSegmentStats::getUNDO_SEGMENT_STATS_ALL, {"35"}));
    Rows expected;
    std::vector<Period> shown;
    for (const Period& p : kPeriods)
        if (overlapsFirstPair(p))
            shown.push_back(p);
    std::sort(shown.begin(), shown.end(), [](auto& a, auto& b) { return a.beginMin > b.beginMin; });
    for (const Period& p : shown)
        expected.push_back({at(p.endMin).substr(0, 16), n(p.blocks), n(p.txn), n(p.maxq), n(p.maxc),
                            n(std::llround(p.retention / 60.0)), n(p.ssold) + "/" + n(p.nospace), steals(p.steal), "",
                            "", "", "", "", "", "", ""});
    EXPECT_EQ(rowsOf(us, 0), expected);

    clsUndoSegmentStats two;
    two.Initialize(repo.db, *repo.pairs, "9");
    ASSERT_TRUE(fetchPair(two, 0, &clsUndoSegmentStats::getUNDO_SEGMENT_STATS_ALL, {"3"}));
    ASSERT_EQ(two.rownum(), 2) << "rows whose ROWNUM is below 3";
    EXPECT_EQ(rowsOf(two, 0)[0][8], expected[0][0]);
    EXPECT_EQ(rowsOf(two, 0)[1][13], n(shown[1].ssold));

    clsUndoSegmentStats restart;
    restart.Initialize(repo.db, *repo.pairs, "11");
    ASSERT_TRUE(fetchPair(restart, 1, &clsUndoSegmentStats::getUNDO_SEGMENT_STATS_ALL, {"35"}));
    EXPECT_EQ(rowsOf(restart, 1), Rows(1, std::vector<std::string>(16, "")));
}
