// "SQL Memory Statistics": four figures of STATS$SQL_STATISTICS at a pair's
// two snapshots and their change relative to the end value, computed here.
#include <gtest/gtest.h>

#include "SgaFixture.h"
#include "sections/sga_caches/ModuleDispSQLMemoryStatistics.h"
#include "sections/sga_caches/clsSQLMemoryStatistics.h"

using namespace sgatest;

namespace {

// Per-snapshot figures; StatsRepo stores them unchanged for instance 1 as TOTAL_SQL, TOTAL_SQL_MEM
// and TOTAL_CURSORS.
struct Stats {
    long long totalSql, totalSqlMem, totalCursors;
};

// Snapshots 10..13. Cursors fall from 100 to 80 in pair 0 (-25 %, relative
// to the end); snapshot 12 holds no cursors at all, so every quotient with
// the end cursors as divisor is blank in pair 1.
const Stats kStats[] = {{40, 3000000, 100}, {50, 2500000, 80}, {55, 2600000, 0}, {30, 900000, 60}};

// The three cells of one figure; a zero divisor gives a blank.
std::vector<std::string> figure(int which, int p)
{
    // b is snapshot p and e is snapshot p + 1, so p must lie in 0..2 to stay inside the four
    // entries; which selects 0 average cursor size, 1 cursors per parent, 2 total cursors, and any
    // other value total parents.
    const Stats b = kStats[p], e = kStats[p + 1];
    auto q = [](double x, double y) { return x / y; };
    switch (which) {
    case 0: { // average cursor size in KB
        // Pair 0 begin: 3000000 / 1024 / 100 = 29.296875, rounded to 29.3.
        const std::string bv = b.totalCursors ? round(q(b.totalSqlMem / 1024.0, b.totalCursors), 2) : "";
        const std::string ev = e.totalCursors ? round(q(e.totalSqlMem / 1024.0, e.totalCursors), 2) : "";
        std::string d;
        // The change is taken relative to the end average, so a zero end memory is excluded along
        // with zero cursors; pair 0: end 30.517578125, begin 29.296875, 100 * 1.220703125 /
        // 30.517578125 = 4.
        if (b.totalCursors && e.totalCursors && e.totalSqlMem) {
            const double bs = e.totalSqlMem / 1024.0 / e.totalCursors, bb = b.totalSqlMem / 1024.0 / b.totalCursors;
            d = round(100 * (bs - bb) / bs, 2);
        }
        return {bv, ev, d};
    }
    case 1: { // cursors per parent
        const std::string bv = b.totalSql ? round(q(b.totalCursors, b.totalSql), 2) : "";
        const std::string ev = e.totalSql ? round(q(e.totalCursors, e.totalSql), 2) : "";
        std::string d;
        // Pair 0: begin 100 / 40 = 2.5, end 80 / 50 = 1.6, change 100 * (1.6 - 2.5) / 1.6 =
        // -56.25.
        if (b.totalSql && e.totalSql && e.totalCursors) {
            const double er = double(e.totalCursors) / e.totalSql, br = double(b.totalCursors) / b.totalSql;
            d = round(100 * (er - br) / er, 2);
        }
        return {bv, ev, d};
    }
    case 2:
        // Pair 0 gives 100 * (80 - 100) / 80 = -25; pair 1 ends at zero cursors, so its change is
        // blank.
        return {std::to_string(b.totalCursors), std::to_string(e.totalCursors),
                e.totalCursors ? round(100.0 * (e.totalCursors - b.totalCursors) / e.totalCursors, 2) : ""};
    default:
        // Pair 0 parents: 100 * (50 - 40) / 50 = 20.
        return {std::to_string(b.totalSql), std::to_string(e.totalSql),
                e.totalSql ? round(100.0 * (e.totalSql - b.totalSql) / e.totalSql, 2) : ""};
    }
}

// Instance 2 doubles TOTAL_SQL and adds one cursor while keeping the memory, so any statement that
// mixes the instances returns figures that differ from figure(). The single-use columns are
// constant and enter none of the figures computed here.
struct StatsRepo : Repo {
    StatsRepo()
    {
        for (long long instance : {1LL, 2LL})
            for (int s = 0; s < 4; ++s) {
                const long long k = instance == 1 ? 1 : 2; // instance 2: other figures
                fx.insert("STATS$SQL_STATISTICS",
                          {{"SNAP_ID", kSnaps[s]}, {"DBID", 1LL}, {"INSTANCE_NUMBER", instance},
                           {"TOTAL_SQL", kStats[s].totalSql * k}, {"TOTAL_SQL_MEM", kStats[s].totalSqlMem},
                           {"SINGLE_USE_SQL", 3LL}, {"SINGLE_USE_SQL_MEM", 3000LL},
                           {"TOTAL_CURSORS", kStats[s].totalCursors + k - 1}});
            }
        // Runs only after every insert; it opens the fixture database and loads the interval list
        // that the class reads.
        open();
    }
};

} // namespace

TEST(clsSQLMemoryStatistics, FourFiguresWithGuardedQuotients)
{
    StatsRepo repo;
    // Checks the expected-value helper itself before the class is compared against it.
    ASSERT_EQ(figure(2, 0)[2], "-25");
    ASSERT_EQ(figure(0, 1)[1], "") << "no cursors at the end of pair 1";
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        // A fresh object for each pair; fetch binds pair p, runs getALL and unbinds, returning
        // field 0 of the appended rows.
        clsSQLMemoryStatistics c;
        c.Initialize(repo.db, *repo.pairs);
        const Rows row = fetch(c, repo, p, [&](int i) { return c.getALL(i); }, {}, {0});
        ASSERT_EQ(row.size(), 1u) << "the bind appends the pair's one row";
        for (int f = 0; f < 4; ++f) {
            // Row 0 of pair p holds twelve fields, three per figure in the order begin, end and
            // change, at columns 3f, 3f + 1 and 3f + 2.
            const std::vector<std::string> got{c.value(0, p, 3 * f), c.value(0, p, 3 * f + 1), c.value(0, p, 3 * f + 2)};
            // In the restart pair every cell is blank instead of being computed from snapshots 12
            // and 13.
            EXPECT_EQ(got, p == kRestartPair ? std::vector<std::string>(3, "") : figure(f, p)) << "figure " << f;
        }
    }
}

TEST(clsSQLMemoryStatistics, MissingSnapshotRowFailsTheFirstFigure)
{
    Repo repo;
    // Only snapshot 11 is stored, so a bind of 10 to 11 finds no start row.
    repo.fx.insert("STATS$SQL_STATISTICS", {{"SNAP_ID", 11LL}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL},
                                            {"TOTAL_SQL", 10LL}, {"TOTAL_SQL_MEM", 1000LL}, {"SINGLE_USE_SQL", 1LL},
                                            {"SINGLE_USE_SQL_MEM", 1LL}, {"TOTAL_CURSORS", 10LL}});
    repo.open();
    sectiontest::Messages messages;
    clsSQLMemoryStatistics c;
    c.Initialize(repo.db, *repo.pairs);
    // Binds DBID 1, instance 1 and snapshots 10 and 11 directly, without fetch, because fetch
    // would expect the getter to succeed.
    ASSERT_TRUE(c.setBAIND_VALUE("1", "1", "10", "11"));
    EXPECT_FALSE(c.getALL(0));
    // getALL stops at its first getter and reports exactly one message, naming the average cursor
    // size.
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"(clsSQLMemoryStatistics){getAVG_CURSOR_SIZE_KB} Error"});
    // Even after the failure no bind name is left on the database, although unsetBAIND_VALUE is
    // never called.
    EXPECT_TRUE(sectiontest::boundNames(*repo.db).empty());
}

TEST(ModuleDispSQLMemoryStatistics, LabelledRowsAndTheSeriesOfOneFigure)
{
    StatsRepo repo;
    Screen screen(repo);
    const char* labels[] = {"Avg Cursor Size (KB):", "Cursor to Parent ratio:", "Total Cursors:", "Total Parents:"};
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        ASSERT_TRUE(screen.showGrid(ModuleDispSQLMemoryStatistics::kSection, "10", p));
        // The grid shows a header row, then one numbered row per figure holding its label and its
        // three cells.
        Rows expected{{"NO", "NAME", "BEGIN", "END", "% DIFF"}};
        for (int f = 0; f < 4; ++f) {
            expected.push_back({std::to_string(f + 1), labels[f]});
            for (const std::string& v : p == kRestartPair ? std::vector<std::string>(3, "") : figure(f, p))
                expected.back().push_back(v);
        }
        EXPECT_EQ(screen.cells(), expected) << "a restart shows the labels with empty values";
    }
    // Row 3 counts the header as row 0, so it is the third figure, Total Cursors.
    ASSERT_TRUE(screen.doubleClick(ModuleDispSQLMemoryStatistics::kSection, "10", 3));
    // The series holds one row per pair: number, label, end time, the figure's three cells and the
    // pair's status.
    Rows expected{{"NO", "NAME", "END TIME", "BEGIN", "END", "% DIFF", "STATUS"}};
    for (int p = 0; p < 3; ++p) {
        expected.push_back({std::to_string(p + 1), "Total Cursors:", repo.pairs->END_SNAP_TIME(p)});
        for (const std::string& v : p == kRestartPair ? std::vector<std::string>(3, "") : figure(2, p))
            expected.back().push_back(v);
        expected.back().push_back(repo.pairs->REPORT_STATUS(p));
    }
    EXPECT_EQ(screen.cells(), expected);
}
