// The undo, latch and enqueue grids and series as the user sees them, drawn
// into a real grid through the sections' catalogue entries.
#include <sqlite3.h>
#include <gtest/gtest.h>

#include "../GridCells.h"
#include "../SectionTestSupport.h"
#include "platform/ui/FlexGrid.h"
#include "sections/undo_latch/ModuleDispEnqueueActivity.h"
#include "sections/undo_latch/ModuleDispLatchActivity.h"
#include "sections/undo_latch/ModuleDispUndoSegmentStats.h"
#include "sections/undo_latch/ModuleDispUndoSegmentSummary.h"

using namespace sectiontest;
using Table = std::vector<std::vector<std::string>>;

namespace {

// Snapshots 10 (10:00), 11 (11:00), 12 (12:00) and 13 (13:00); the instance
// restarted before 13, so pair 2 is "DB RESTART".
struct Repo {
    fixture::FixtureRepository fx;
    std::shared_ptr<oradb::OraDatabase> db;
    std::unique_ptr<clsSnapId> pairs;
    ui::FlexGrid grid;

    Repo()
    {
        const char* times[] = {"2026-05-01 10:00:00", "2026-05-01 11:00:00", "2026-05-01 12:00:00",
                               "2026-05-01 13:00:00"};
        for (int s = 0; s < 4; ++s) {
            fx.snapshot(1, 1, 10 + s, times[s], s == 3 ? "2026-05-01 12:30:00" : "2026-05-01 08:00:00");
            for (long long k = 0; k < 2; ++k)
                fx.insert("STATS$LATCH", {{"SNAP_ID", 10LL + s},
                                          {"DBID", 1LL},
                                          {"INSTANCE_NUMBER", 1LL},
                                          {"NAME", k ? "library cache" : "cache buffers chains"},
                                          {"LATCH#", k},
                                          {"GETS", (k + 1) * (s + 1) * 100},
                                          {"MISSES", (k + 1) * s},
                                          {"SLEEPS", s},
                                          {"IMMEDIATE_GETS", 0LL},
                                          {"IMMEDIATE_MISSES", 0LL},
                                          {"SPIN_GETS", 0LL},
                                          {"WAIT_TIME", s * 1000000LL}});
        }
        // Two undo tablespaces within pair 0.
        auto undo = [&](const char* begin, const char* end, long long ts, long long blocks) {
            fx.insert("STATS$UNDOSTAT", {{"BEGIN_TIME", begin},
                                         {"END_TIME", end},
                                         {"SNAP_ID", 11LL},
                                         {"DBID", 1LL},
                                         {"INSTANCE_NUMBER", 1LL},
                                         {"UNDOTSN", ts},
                                         {"UNDOBLKS", blocks},
                                         {"TXNCOUNT", 4LL},
                                         {"MAXQUERYLEN", 30LL},
                                         {"MAXCONCURRENCY", 2LL},
                                         {"TUNED_UNDORETENTION", 900LL},
                                         {"SSOLDERRCNT", 0LL},
                                         {"NOSPACEERRCNT", 0LL},
                                         {"UNXPSTEALCNT", 0LL},
                                         {"UNXPBLKRELCNT", 0LL},
                                         {"UNXPBLKREUCNT", 0LL},
                                         {"EXPSTEALCNT", 0LL},
                                         {"EXPBLKRELCNT", 0LL},
                                         {"EXPBLKREUCNT", 0LL}});
        };
        undo("2026-05-01 10:10:00", "2026-05-01 10:20:00", 1, 1500);
        undo("2026-05-01 10:20:00", "2026-05-01 10:30:00", 2, 700);
        db = fx.open();
        pairs = loadPairs(db);
    }

    section::DrawContext at(int pair, const std::string& version) { return {db, pairs.get(), &grid, pair, version}; }

    void fillWithOldContent()
    {
        grid.setRows(5);
        grid.setCols(3);
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 3; ++c)
                grid.setTextMatrix(r, c, QString("old %1/%2").arg(r).arg(c));
    }
};

} // namespace

TEST(ModuleDispLatchActivity, GridSeriesAndTheRestartInterval)
{
    Repo repo;
    const auto& entry = ModuleDispLatchActivity::kSection;
    ASSERT_TRUE(entry.grid(repo.at(0, "10")));
    const Table grid = cellsOf(repo.grid);
    ASSERT_EQ(grid.size(), 3u);
    EXPECT_EQ(grid[0], (std::vector<std::string>{"NO", "LATCH", "GET REQUESTS", "PCT GET MISS", "AVG SLPS MISS",
                                                 "WAIT TIME(S)", "NOWAIT REQUESTS", "PCT NOWAIT MISS"}));
    // 100 gets, 1 miss, 1 sleep, 1 s; no immediate gets.
    EXPECT_EQ(grid[1], (std::vector<std::string>{"1", "cache buffers chains", "100", "1", "1", "1", "0", ""}));

    // "DB RESTART": the header row alone.
    ASSERT_TRUE(entry.grid(repo.at(2, "10")));
    EXPECT_EQ(cellsOf(repo.grid).size(), 1u);

    // The series of "library cache": one line per interval, the restart's empty.
    ASSERT_TRUE(entry.grid(repo.at(1, "10")));
    ui::FlexGrid seriesGrid;
    section::DrawContext ctx = repo.at(1, "10");
    ctx.grid = &seriesGrid;
    ASSERT_TRUE(entry.series.draw(ctx, clickOn(repo.grid, 2)));
    const Table series = cellsOf(seriesGrid);
    ASSERT_EQ(series.size(), 4u);
    EXPECT_EQ(series[0][2], "END TIME");
    EXPECT_EQ(series[0].back(), "STATUS");
    EXPECT_EQ(series[2], (std::vector<std::string>{"2", "library cache", "2026-05-01 12:00:00", "200", "1", ".5", "1",
                                                   "0", "", "OK"}));
    EXPECT_EQ(series[3],
              (std::vector<std::string>{"3", "", "2026-05-01 13:00:00", "", "", "", "", "", "", "DB RESTART"}));
}

TEST(ModuleDispLatchActivity, AStatementThatFailsLeavesTheGrid)
{
    Repo repo;
    // A NULL wait time cannot be stored as text: the getter fails at pair 1.
    ASSERT_EQ(sqlite3_exec(repo.fx.handle(), "UPDATE STATS$LATCH SET WAIT_TIME = NULL WHERE SNAP_ID = 12", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    repo.db = repo.fx.open(); // a row changed under an open connection is a change it refuses
    repo.fillWithOldContent();
    const Table before = cellsOf(repo.grid);
    Messages messages;
    ui::FlexGrid clickedFrom;
    clickedFrom.setRows(2);
    clickedFrom.setCols(2);
    clickedFrom.setTextMatrix(1, 1, "cache buffers chains");
    EXPECT_FALSE(ModuleDispLatchActivity::kSection.series.draw(repo.at(0, "11"), clickOn(clickedFrom, 1)));
    EXPECT_FALSE(ModuleDispLatchActivity::kSection.grid(repo.at(1, "11")));
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{"(clsLatchActivity){getLATCH_ACTIVITY_COL} Error",
                                                          "(clsLatchActivity){getLATCH_ACTIVITY_ALL} Error"}));
    EXPECT_EQ(cellsOf(repo.grid), before);
    EXPECT_TRUE(boundNames(*repo.db).empty());
}

TEST(ModuleDispUndoSegmentSummary, EachRowGivesTheSeriesOfItsTablespace)
{
    Repo repo;
    const auto& entry = ModuleDispUndoSegmentSummary::kSection;
    ASSERT_TRUE(entry.grid(repo.at(0, "9")));
    const Table grid = cellsOf(repo.grid);
    ASSERT_EQ(grid.size(), 3u) << "one row per undo tablespace";
    EXPECT_EQ(grid[0][2], "UNDO BLOCKS");
    EXPECT_EQ(grid[0][5], "MAX TX CONCURCY");

    section::DrawContext ctx = repo.at(0, "10");
    ASSERT_TRUE(entry.grid(ctx));
    const Table tablespaces = cellsOf(repo.grid);
    ASSERT_EQ(tablespaces.size(), 3u);
    for (int r : {1, 2}) {
        SCOPED_TRACE("grid row " + std::to_string(r));
        ui::FlexGrid seriesGrid;
        section::DrawContext at = ctx;
        at.grid = &seriesGrid;
        ASSERT_TRUE(entry.series.draw(at, clickOn(tablespaces, r)));
        const Table series = cellsOf(seriesGrid);
        EXPECT_EQ(series[0], (std::vector<std::string>{"NO", "END TIME", "UNDO TS#", "NUM UNDO BLOCKS(K)",
                                                       "NUMBER OF TRANSACTIONS", "MAX QRY LEN(S)", "MAX TX CONCY",
                                                       "MIN/MAX TR(MINS)", "STO/OOS", "US/UR/UU/ES/ER/EU", "STATUS"}));
        ASSERT_EQ(series.size(), 4u);
        EXPECT_EQ(series[1][1], "2026-05-01 11:00:00");
        // The clicked row's cells, from UNDO TS# on.
        EXPECT_EQ(std::vector<std::string>(series[1].begin() + 2, series[1].end() - 1),
                  std::vector<std::string>(tablespaces[static_cast<std::size_t>(r)].begin() + 1,
                                           tablespaces[static_cast<std::size_t>(r)].end()));
        EXPECT_EQ(series[2][2], "") << "no period overlaps pair 1";
    }
}

TEST(ModuleDispUndoSegmentStats, NoTimeSeries)
{
    Repo repo;
    const auto& entry = ModuleDispUndoSegmentStats::kSection;
    ASSERT_TRUE(entry.grid(repo.at(0, "11")));
    const Table before = cellsOf(repo.grid);
    ASSERT_EQ(before.size(), 3u);
    EXPECT_EQ(before[1][1], "2026-05-01 10:30") << "newest period first, to the minute";
    Messages messages;
    EXPECT_EQ(entry.series.kind, section::SeriesKind::NotSupported);
    EXPECT_FALSE(entry.series.draw(repo.at(0, "11"), clickOn(repo.grid, 1)));
    EXPECT_EQ(messages.entries(),
              std::vector<MessageRecorder::Entry>{exclamation("The time series display is not supported.")});
    EXPECT_EQ(cellsOf(repo.grid), before);
}

TEST(ModuleDispEnqueueActivity, Version9SwapsTheLastTwoColumnsOfItsGridOnly)
{
    Repo repo;
    const auto& entry = ModuleDispEnqueueActivity::kSection;
    repo.fx.insert("STATS$ENQUEUE_STAT", {{"SNAP_ID", 10LL},
                                          {"DBID", 1LL},
                                          {"INSTANCE_NUMBER", 1LL},
                                          {"EQ_TYPE", "TX"},
                                          {"TOTAL_REQ#", 10LL},
                                          {"SUCC_REQ#", 10LL},
                                          {"FAILED_REQ#", 0LL},
                                          {"TOTAL_WAIT#", 1LL},
                                          {"CUM_WAIT_TIME", 100LL}});
    repo.fx.insert("STATS$ENQUEUE_STAT", {{"SNAP_ID", 11LL},
                                          {"DBID", 1LL},
                                          {"INSTANCE_NUMBER", 1LL},
                                          {"EQ_TYPE", "TX"},
                                          {"TOTAL_REQ#", 30LL},
                                          {"SUCC_REQ#", 29LL},
                                          {"FAILED_REQ#", 1LL},
                                          {"TOTAL_WAIT#", 5LL},
                                          {"CUM_WAIT_TIME", 2600LL}});
    repo.db = repo.fx.open(); // rows written under an open connection are a change it refuses
    ASSERT_TRUE(entry.grid(repo.at(0, "9")));
    const Table grid = cellsOf(repo.grid);
    ASSERT_EQ(grid.size(), 2u);
    EXPECT_EQ(grid[0], (std::vector<std::string>{"NO", "EQ", "REQUESTS", "SUCCESS GETS", "FAILED GETS", "WAITS",
                                                 "AVG WAIT TIME(MS)", "WAIT TIME(S)"}));
    // 2500 ms over 4 waits; 2.5 s rounds to 3.
    EXPECT_EQ(grid[1], (std::vector<std::string>{"1", "TX", "20", "19", "1", "4", "625", "3"}));
    ui::FlexGrid seriesGrid;
    section::DrawContext ctx = repo.at(0, "9");
    ctx.grid = &seriesGrid;
    ASSERT_TRUE(entry.series.draw(ctx, clickOn(repo.grid, 1)));
    const Table series = cellsOf(seriesGrid);
    EXPECT_EQ(series[0], (std::vector<std::string>{"NO", "EQ", "END TIME", "REQUESTS", "SUCCESS GETS", "FAILED GETS",
                                                   "WAITS", "WAIT TIME(S)", "AVG WAIT TIME(MS)", "STATUS"}));
    EXPECT_EQ(series[1],
              (std::vector<std::string>{"1", "TX", "2026-05-01 11:00:00", "20", "19", "1", "4", "3", "625", "OK"}));
}
