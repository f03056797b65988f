// The process-memory and memory-target grids and series as the user sees
// them, drawn into a real grid through the sections' catalogue entries.
#include <gtest/gtest.h>

#include "../GridCells.h"
#include "../SectionTestSupport.h"
#include "platform/ui/FlexGrid.h"
#include "sections/memory/ModuleDispMemoryResizeOperations.h"
#include "sections/memory/ModuleDispProcessMemorySummaryStats.h"

using namespace sectiontest;
using Table = std::vector<std::vector<std::string>>;

namespace {

// Byte count of one megabyte for the memory columns.
const long long MB = 1024 * 1024;

// Snapshots 10 (10:00), 11 (11:00) and 12 (12:00); the instance restarted
// before 11, so pair 0 is "DB RESTART".
struct Repo {
    fixture::FixtureRepository fx;
    std::shared_ptr<oradb::OraDatabase> db;
    std::unique_ptr<clsSnapId> pairs;
    ui::FlexGrid grid;

    // Snapshot 11's startup lies after snapshot 10's time, so pair 0 crosses a restart. Snapshots
    // 11 and 12 share a startup, so pair 1 does not.
    Repo()
    {
        fx.snapshot(1, 1, 10, "2026-05-01 10:00:00", "2026-05-01 08:00:00");
        fx.snapshot(1, 1, 11, "2026-05-01 11:00:00", "2026-05-01 10:30:00");
        fx.snapshot(1, 1, 12, "2026-05-01 12:00:00", "2026-05-01 10:30:00");
    }
    // Must run after the test's inserts, since loadPairs reads the opened database.
    void open()
    {
        db = fx.open();
        pairs = loadPairs(db);
    }
    // Draw context for one pair with version "11", drawing into the given grid.
    section::DrawContext at(int pair, ui::FlexGrid& g) { return {db, pairs.get(), &g, pair, "11"}; }
};

} // namespace

TEST(ModuleDispProcessMemorySummaryStats, ARestartShowsItsLinesAndTheMarkPicksTheSeries)
{
    // PGA_ALLOC_MEM equals the snapshot id in MB, so the grid cells show 10, 11 and 12;
    // NUM_PROCESSES also equals the id.
    Repo repo;
    for (long long snap : {10LL, 11LL, 12LL})
        repo.fx.insert("STATS$PROCESS_ROLLUP", {{"SNAP_ID", snap},
                                                {"DBID", 1LL},
                                                {"INSTANCE_NUMBER", 1LL},
                                                {"PID", -9LL},
                                                {"SERIAL#", -9LL},
                                                {"PGA_ALLOC_MEM", snap * MB},
                                                {"PGA_USED_MEM", MB},
                                                {"PGA_FREEABLE_MEM", 0LL},
                                                {"MAX_PGA_ALLOC_MEM", MB},
                                                {"MAX_PGA_MAX_MEM", MB},
                                                {"AVG_PGA_ALLOC_MEM", MB},
                                                {"STDDEV_PGA_ALLOC_MEM", 0LL},
                                                {"NUM_PROCESSES", snap}});
    repo.open();
    // Confirms the startup change makes pair 0 a restart before anything is drawn.
    ASSERT_EQ(repo.pairs->REPORT_STATUS(0), "DB RESTART");
    const auto& entry = ModuleDispProcessMemorySummaryStats::kSection;
    ASSERT_TRUE(entry.grid(repo.at(0, repo.grid)));
    const Table grid = cellsOf(repo.grid);
    // A header plus the B and E lines.
    ASSERT_EQ(grid.size(), 3u) << "both snapshots' totals, across the restart";
    // The B line carries snapshot 10's figures: 10 MB allocated, 1 MB used, 0 freeable, and 10
    // processes.
    EXPECT_EQ(grid[1], (std::vector<std::string>{"1", "B", "---------", "10", "1", "0", "1", "0", "1", "1", "10"}));
    EXPECT_EQ(grid[2][1], "E");

    // "B": each interval's begin snapshot, under "START TIME", no "STATUS".
    ui::FlexGrid series;
    // Clicking the B line lists each pair's begin snapshot: snapshot 10 (10 MB), then snapshot 11
    // (11 MB).
    ASSERT_TRUE(entry.series.draw(repo.at(0, series), clickOn(repo.grid, 1)));
    Table t = cellsOf(series);
    EXPECT_EQ(t[0], (std::vector<std::string>{"NO", "SNAP", "CATEGORY", "START TIME", "ALLOC(MB)", "USED(MB)",
                                              "FREEABL(MB)", "AVG ALLOC(MB)", "STD DEV ALLOC(MB)", "MAX ALLOC(MB)",
                                              "HIST MAX ALLOC(MB)", "NUM PROCS OR ALLOCS"}));
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ((std::vector<std::string>{t[1][3], t[1][4], t[2][3], t[2][4]}),
              (std::vector<std::string>{"2026-05-01 10:00:00", "10", "2026-05-01 11:00:00", "11"}));
    // "E": the end snapshots.
    ASSERT_TRUE(entry.series.draw(repo.at(0, series), clickOn(repo.grid, 2)));
    // The E line lists end snapshots 11 and 12, under END TIME.
    t = cellsOf(series);
    EXPECT_EQ(t[0][3], "END TIME");
    EXPECT_EQ((std::vector<std::string>{t[1][4], t[2][4]}), (std::vector<std::string>{"11", "12"}));
    // Any other mark draws nothing.
    repo.grid.setTextMatrix(1, 1, "b");
    // Lowercase "b" matches neither mark, so draw returns false.
    EXPECT_FALSE(entry.series.draw(repo.at(0, series), clickOn(repo.grid, 1)));
}

TEST(ModuleDispMemoryResizeOperations, TheSeriesShowsTheComponentsLatestOperationBesideTwoStatuses)
{
    Repo repo;
    // Every operation is stored under snapshot 12.
    auto op = [&](const char* comp, const char* type, const char* start, const char* end, long long from,
                  long long to) {
        repo.fx.insert("STATS$MEMORY_RESIZE_OPS", {{"SNAP_ID", 12LL},
                                                   {"DBID", 1LL},
                                                   {"INSTANCE_NUMBER", 1LL},
                                                   {"COMPONENT", comp},
                                                   {"OPER_TYPE", type},
                                                   {"OPER_MODE", "IMMEDIATE"},
                                                   {"START_TIME", start},
                                                   {"END_TIME", end},
                                                   {"INITIAL_SIZE", from * MB},
                                                   {"TARGET_SIZE", to * MB},
                                                   {"FINAL_SIZE", to * MB},
                                                   {"STATUS", "COMPLETE"},
                                                   {"NUM_OPS", 1LL}});
    };
    // Two shared pool grows in pair 1; the later one (272→288) is the component's latest
    // operation.
    op("shared pool", "GROW", "2026-05-01 11:10:00", "2026-05-01 11:10:02", 256, 272);
    op("shared pool", "GROW", "2026-05-01 11:40:00", "2026-05-01 11:40:01", 272, 288);
    // Same start time as the second grow, which orders the two by operation type.
    op("DEFAULT buffer cache", "SHRINK", "2026-05-01 11:40:00", "2026-05-01 11:40:01", 512, 480);
    repo.open();
    const auto& entry = ModuleDispMemoryResizeOperations::kSection;
    // Only pairs 0 and 1 exist, so pair 5 draws nothing.
    ASSERT_FALSE(entry.grid(repo.at(5, repo.grid))) << "no interval selected";
    ASSERT_TRUE(entry.grid(repo.at(1, repo.grid)));
    const Table grid = cellsOf(repo.grid);
    // A header plus the three operations of pair 1.
    ASSERT_EQ(grid.size(), 4u);
    // Delta 272 − 256 = +16, right-aligned in five characters and followed by the mode's first
    // three letters.
    EXPECT_EQ(grid[1], (std::vector<std::string>{"1", "2026/05/01 11:10:00", "2", "shared pool", "256", "  +16 IMM",
                                                 "272", "COMPLETE", "1"}));
    EXPECT_EQ(grid[2][3], "D:buffer cache") << "SHRINK before GROW at one start time";
    ui::FlexGrid series;
    // Row 1 is the shared pool. Pair 0 has no operation and shows only its end time and DB
    // RESTART; pair 1 shows the later grow with status OK.
    ASSERT_TRUE(entry.series.draw(repo.at(1, series), clickOn(repo.grid, 1)));
    const Table t = cellsOf(series);
    EXPECT_EQ(t[0], (std::vector<std::string>{"NO", "OPERATION TIME", "ELAP(S)", "CACHE", "END TIME", "INIT SIZE(M)",
                                              "DELTA(M) & MODE", "FINAL SIZE(M)", "STATUS", "NUM OPS", "STATUS"}));
    EXPECT_EQ(t[1],
              (std::vector<std::string>{"1", "", "", "", "2026-05-01 11:00:00", "", "", "", "", "", "DB RESTART"}));
    EXPECT_EQ(t[2], (std::vector<std::string>{"2", "2026/05/01 11:40:00", "1", "shared pool", "2026-05-01 12:00:00",
                                              "272", "  +16 IMM", "288", "COMPLETE", "1", "OK"}));
}
