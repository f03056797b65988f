// The twelve activity and I/O sections as the user sees them, drawn through
// their catalogue entries on the shared fixture: the grid of an ordinary
// interval (headers, numbering, cells), a "DB RESTART" interval, an interval
// without rows, and the series of a double-clicked row, whose line for the
// interval shows what the grid showed.
#include <gtest/gtest.h>

#include <optional>

#include "../GridCells.h"
#include "ActivityIoFixture.h"
#include "platform/ui/FlexGrid.h"
#include "sections/activity_io/ModuleDispBufferPoolStatistics.h"
#include "sections/activity_io/ModuleDispFileIOStats.h"
#include "sections/activity_io/ModuleDispFileReadHistogramStats.h"
#include "sections/activity_io/ModuleDispIOStatbyFunctiondetail.h"
#include "sections/activity_io/ModuleDispIOStatbyFunctionsummary.h"
#include "sections/activity_io/ModuleDispInstanceActivityStats.h"
#include "sections/activity_io/ModuleDispInstanceRecoveryStats.h"
#include "sections/activity_io/ModuleDispOSStatistics.h"
#include "sections/activity_io/ModuleDispOSStatisticsdetail.h"
#include "sections/activity_io/ModuleDispTablespaceIOStats.h"

using namespace sectiontest;
using namespace sectiontest::activity;

namespace {

using Table = std::vector<std::vector<std::string>>;

struct Case {
    const char* name;
    // The catalogue entry under test; the loop calls its grid and its series.draw.
    const section::SectionEntry* entry;
    // Passed as the last field of the draw context. File IO Stats appears twice because it has
    // different columns: "MX RD(MS)" shows only under "11", not under "9".
    std::string version;
    std::vector<std::string> headers;     // of the grid, "NO" first
    // An empty row means the cells of the first row are not compared, only the headers and the
    // numbering.
    std::vector<std::string> firstRow;    // pair 0, data row 1, "NO" included
    // The count of data rows in pair 0's grid, header excluded, so the drawn table must have
    // rowsPair0 + 1 rows.
    std::size_t rowsPair0;
    // When true, the restart interval (pair 3) still draws one data row, and the series has no
    // STATUS column.
    bool restartShowsRows;                // "Instance Recovery Stats"
    int emptyPair;                        // a pair whose grid has no row, or -1
    // Empty means the series headers go unchecked. The cells are still matched by header name
    // further down.
    std::vector<std::string> seriesHeaders;
};

} // namespace

TEST(ActivityDisplay, GridsAndSeriesAsShown)
{
    namespace IA = ModuleDispInstanceActivityStats;
    // Versions "9", "10" and "11" pick different column sets for the same section, so each case
    // holds the exact columns its version should produce.
    const Case cases[] = {
        {"Instance Activity Stats[1]", &IA::kSection1, "11",
         {"NO", "STATISTIC", "TOTAL", "PER SECOND", "PER TRANS"},
         {"1", "execute count", "2400", "4", "48"}, 4, false, -1,
         {"NO", "STATISTIC", "END TIME", "TOTAL", "PER SECOND", "PER TRANS", "STATUS"}},
        {"Instance Activity Stats[2]", &IA::kSection2, "11", {"NO", "STATISTIC", "START VALUE", "END VALUE"},
         {}, 3, false, -1, {"NO", "STATISTIC", "END TIME", "START VALUE", "END VALUE", "STATUS"}},
        {"Instance Activity Stats[3]", &IA::kSection3, "10", {"NO", "STATISTIC", "TOTAL", "PER HOUR"},
         {"1", "log switches (derived)", "3", "18"}, 1, false, -1,
         {"NO", "STATISTIC", "END TIME", "TOTAL", "PER HOUR", "STATUS"}},
        {"OS Statistics", &ModuleDispOSStatistics::kSection, "11", {"NO", "STATISTIC", "TOTAL"},
         {"1", "AVG", "1"}, 12, false, -1, {"NO", "STATISTIC", "END TIME", "TOTAL", "STATUS"}},
        {"IO Stat by Function - summary", &ModuleDispIOStatbyFunctionsummary::kSection, "11",
         {"NO", "FUNCTION", "[READ]DATA VOLUME", "[READ]REQUESTS/SEC", "[READ]DATA VOL/SEC", "[WRITE]DATA VOLUME",
          "[WRITE]REQUESTS/SEC", "[WRITE]DATA VOL/SEC", "[WAIT]COUNT", "[WAIT]AVG TM(MS)"},
         {"1", "Direct Reads", " 2048M", "     .0", "    3.4M", "   20G", "     .0", "   34.1M", "   12K", ".1"}, 2,
         false, 2, {}},
        {"IO Stat by Function - detail", &ModuleDispIOStatbyFunctiondetail::kSection, "11",
         {"NO", "FUNCTION", "[READ]SMALL READ REQS", "[READ]LARGE READ REQS", "[READ]SMALL DATA READ",
          "[READ]LARGE DATA READ", "[WRITE]SMALL WRITE REQS", "[WRITE]LARGE WRITE REQS", "[WRITE]SMALL DATA WRITN",
          "[WRITE]LARGE DATA WRITN"},
         {"1", "Direct Reads", "    2", "", "", " 2048M", "    3", "", "", "   20G"}, 2, false, 2, {}},
        {"Tablespace IO Stats", &ModuleDispTablespaceIOStats::kSection, "9",
         {"NO", "TABLESPACE", "READS", "AV READS/S", "AV RD(MS)", "Av BLKS/RD", "WRITES", "AV WRITES/S",
          "BUFFER WAITS", "AV BUF WT(MS)"},
         {"1", "SYSTEM", "1000", "2", "12.3", "1.5", "500", "1", "4", "25"}, 3, false, 2, {}},
        {"File IO Stats", &ModuleDispFileIOStats::kSection, "9",
         {"NO", "TABLESPACE", "FILENAME", "READS", "AV READS/S", "AV RD(MS)", "AV BLKS/RD", "WRITES", "AV WRITES/S",
          "BUFFER WAITS", "AV BUF WT(MS)"},
         {"1", "SYSTEM", "/d/system01.dbf", "1000", "2", "12.3", "1.5", "500", "1", "4", "25"}, 4, false, 2,
         {"NO", "TABLESPACE", "FILENAME", "END TIME", "READS", "AV READS/S", "AV RD(MS)", "AV BLKS/RD", "WRITES",
          "AV WRITES/S", "BUFFER WAITS", "AV BUF WT(MS)", "STATUS"}},
        {"File IO Stats", &ModuleDispFileIOStats::kSection, "11",
         {"NO", "TABLESPACE", "FILENAME", "READS", "AV READS/S", "AV RD(MS)", "MX RD(MS)", "AV BLKS/RD", "WRITES",
          "AV WRITES/S", "BUFFER WAITS", "AV BUF WT(MS)"},
         {"1", "SYSTEM", "/d/system01.dbf", "1000", "2", "12.3", "64", "1.5", "500", "1", "4", "25"}, 4, false, 2,
         {"NO", "TABLESPACE", "FILENAME", "END TIME", "READS", "AV READS/S", "AV RD(MS)", "MX RD(MS)", "AV BLKS/RD",
          "WRITES", "AV WRITES/S", "BUFFER WAITS", "AV BUF WT(MS)", "STATUS"}},
        {"File Read Histogram Stats", &ModuleDispFileReadHistogramStats::kSection, "11",
         {"NO", "TABLESPACE", "FILENAME", "0 - 2 MS", "2 - 4 MS", "4 - 8 MS", "8 - 16 MS", "16 - 32 MS", "32+ MS"},
         {}, 2, false, 1, {}},
        {"Buffer Pool Statistics", &ModuleDispBufferPoolStatistics::kSection, "11",
         {"NO", "POOL NAME", "BUFFERS", "POOL HIT%", "BUFFER GETS", "PHYSICAL READS", "PHYSICAL WRITES",
          "FREE BUFFER WAITS", "WRITE COMPLETE WAITT", "BUFFER BUSY WAITS"},
         {"1", "D", "  8192", "95", "1000", "50", "20", "1", "2", "3"}, 3, false, -1, {}},
        {"Instance Recovery Stats", &ModuleDispInstanceRecoveryStats::kSection, "11",
         {"NO", "SNAP", "TARGT MTTR(S)", "ESTD MTTR(S)", "RECOVERY ESTD IOS", "ACTUAL REDO BLKS", "TARGET REDO BLKS",
          "LOG FILE SIZE_REDO BLKS", "LOG CKPT TIMEOUT REDO BLKS", "LOG CKPT INTERVAL REDO BLKS"},
         {"1", "B", "0", "12", "100", "2000", "184320", "921600", "", ""}, 2, true, -1,
         {"NO", "SNAP", "START TIME", "TARGT MTTR(S)", "ESTD MTTR(S)", "RECOVERY ESTD IOS", "ACTUAL REDO BLKS",
          "TARGET REDO BLKS", "LOG FILE SIZE_REDO BLKS", "LOG CKPT TIMEOUT REDO BLKS", "LOG CKPT INTERVAL REDO BLKS"}},
    };
    // A single fixture serves every case, so every case reads the same four intervals.
    Repo repo;
    for (const Case& c : cases) {
        // Failures carry the case name and version, which tells apart the two File IO Stats cases.
        SCOPED_TRACE(std::string(c.name) + " on " + c.version);
        // Its texts are checked at the end of the case; none of these sections may raise a message
        // box.
        Messages messages;
        ui::FlexGrid grid;
        // The fields are database, pairs, target grid, pair index and version. Index 0 is the
        // ordinary interval; index 3, used below, is the restart.
        const section::DrawContext ctx{repo.db, repo.pairs.get(), &grid, 0, c.version};
        // An ASSERT here ends the whole test, so later cases are not drawn.
        ASSERT_TRUE(c.entry->grid(ctx));
        const Table shown = cellsOf(grid);
        ASSERT_EQ(shown.size(), c.rowsPair0 + 1);
        EXPECT_EQ(shown[0], c.headers);
        // The "NO" column numbers the data rows from 1 in grid order.
        for (std::size_t r = 1; r < shown.size(); ++r)
            EXPECT_EQ(shown[r][0], std::to_string(r));
        if (!c.firstRow.empty()) {
            EXPECT_EQ(shown[1], c.firstRow);
        }

        // The series of the first data row: one line per interval, the line of
        // pair 0 showing the grid's cells under the same headers.
        ui::FlexGrid seriesGrid;
        // The context is copied and only the grid is swapped, so the series is drawn for the same
        // pair and version as the grid it was clicked from.
        section::DrawContext sctx = ctx;
        sctx.grid = &seriesGrid;
        // clickOn stands for a double-click on data row 1 of the grid just drawn.
        ASSERT_TRUE(c.entry->series.draw(sctx, clickOn(shown, 1)));
        const Table series = cellsOf(seriesGrid);
        // One header row plus one line for each of the four intervals, the last of them the
        // restart.
        ASSERT_EQ(series.size(), 5u);
        if (!c.seriesHeaders.empty()) {
            EXPECT_EQ(series[0], c.seriesHeaders);
        }
        // Cells are matched by header name rather than position, because the series inserts
        // columns such as "END TIME". For example, in Instance Activity Stats[1] "TOTAL" is grid
        // column 2 but series column 3, and both must read "2400". Column 0 ("NO") is skipped.
        for (std::size_t h = 1; h < series[0].size(); ++h) {
            for (std::size_t g = 1; g < shown[0].size(); ++g) {
                if (series[0][h] == shown[0][g]) {
                    EXPECT_EQ(series[1][h], shown[1][g]) << series[0][h];
                }
            }
        }
        // Whether the series has a status column is read from its last header. It must be absent
        // exactly for the recovery section.
        const bool status = series[0].back() == "STATUS";
        EXPECT_EQ(status, !c.restartShowsRows);
        if (status) {
            // Series row 4 is the restart interval, and row 1 (pair 0) is an ordinary one.
            EXPECT_EQ(series[4].back(), "DB RESTART");
            EXPECT_EQ(series[1].back(), "OK");
        }

        // "DB RESTART": the header row alone, but for the recovery figures.
        ui::FlexGrid restart;
        // Pair 3 is the "DB RESTART" interval, drawn into a fresh grid through a temporary
        // context.
        ASSERT_TRUE(c.entry->grid({repo.db, repo.pairs.get(), &restart, 3, c.version}));
        // Rows() counts the header, so 1 means the header alone and 2 means one data row.
        EXPECT_EQ(restart.Rows(), c.restartShowsRows ? 2 : 1);
        if (c.emptyPair >= 0) {
            ui::FlexGrid empty;
            ASSERT_TRUE(c.entry->grid({repo.db, repo.pairs.get(), &empty, c.emptyPair, c.version}));
            // An interval without rows must still draw the full header row and nothing more.
            EXPECT_EQ(cellsOf(empty), Table{c.headers});
        }
        EXPECT_TRUE(messages.texts().empty());
        // No bind names may be left on the fixture's database after grid and series drawing.
        EXPECT_TRUE(boundNames(*repo.db).empty());
    }
}

// Any data row of "OS Statistics - detail" draws the end-snapshot row of every
// interval; the "E" row of "Instance Recovery Stats" the end values.
TEST(ActivityDisplay, FixedAndBeginEndSeries)
{
    Repo repo;
    ui::FlexGrid grid;
    const section::DrawContext ctx{repo.db, repo.pairs.get(), &grid, 0, "11"};
    ASSERT_TRUE(ModuleDispOSStatisticsdetail::kSection.grid(ctx));
    const Table detail = cellsOf(grid);
    // The detail grid has two data rows; the second is the end-snapshot row that the series
    // reproduces.
    ASSERT_EQ(detail.size(), 3u);
    // Both rows must yield the same series, since the series does not depend on the clicked row.
    for (int r : {1, 2}) {
        ui::FlexGrid s;
        section::DrawContext sctx = ctx;
        sctx.grid = &s;
        ASSERT_TRUE(ModuleDispOSStatisticsdetail::kSection.series.draw(sctx, clickOn(detail, r)));
        const Table t = cellsOf(s);
        ASSERT_EQ(t.size(), 5u);
        // Column 1 holds the end snapshot of each interval: 11 for pair 0, 12 for pair 1.
        EXPECT_EQ(t[1][1], "11");
        EXPECT_EQ(t[2][1], "12");
        EXPECT_EQ(t[1][2], repo.pairs->END_SNAP_TIME(0));
        EXPECT_EQ(t[1][3], detail[2][2]); // the grid's end-snapshot row
        // The restart line has no snapshot cell; it keeps only its status.
        EXPECT_EQ(t[4][1], "");
        EXPECT_EQ(t[4].back(), "DB RESTART");
    }

    // The same grid and context are reused, so the recovery grid replaces the OS detail cells.
    ASSERT_TRUE(ModuleDispInstanceRecoveryStats::kSection.grid(ctx));
    const Table recovery = cellsOf(grid);
    ui::FlexGrid s;
    section::DrawContext sctx = ctx;
    sctx.grid = &s;
    // Row 2 of the recovery grid is its "E" row (row 1 is "B"), so the series shows "END TIME"
    // where the "B" row's series shows "START TIME".
    ASSERT_TRUE(ModuleDispInstanceRecoveryStats::kSection.series.draw(sctx, clickOn(recovery, 2)));
    const Table end = cellsOf(s);
    EXPECT_EQ(end[0][2], "END TIME");
    EXPECT_EQ(end[1][1], "E");
    // Column 4 is "ESTD MTTR(S)": the end value 14 here, against 12 in the "B" row of the grid.
    EXPECT_EQ(end[1][4], "14");
    EXPECT_EQ(end[2][1], "");        // no row at snapshot 12
    EXPECT_EQ(end[3][1], "E");       // 13
    EXPECT_EQ(end[4][1], "");        // none at 14, restart or not
}

// A failing statement: its boxes, and the grid keeps what it showed.
TEST(ActivityDisplay, FailureLeavesTheGrid)
{
    Repo repo;
    ui::FlexGrid grid;
    // A successful draw first, so the grid has cells that the failing draw must leave in place.
    ASSERT_TRUE(ModuleDispBufferPoolStatistics::kSection.grid({repo.db, repo.pairs.get(), &grid, 0, "11"}));
    const Table before = cellsOf(grid);
    // Created after the successful draw, so the only text it must hold is the one error from the
    // failing draw.
    Messages messages;
    // a version without a form of the statements
    EXPECT_FALSE(ModuleDispFileReadHistogramStats::kSection.grid({repo.db, repo.pairs.get(), &grid, 0, "8"}));
    // The failed draw must not clear the grid or write into it.
    EXPECT_EQ(cellsOf(grid), before);
    // Exactly one box is expected, naming the section's class and statement.
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{"(clsFileReadHistogramStats){getFILE_READ_HISTOGRAM_STATS_ALL} Error"});
    // Bind names must not remain even when the statement fails.
    EXPECT_TRUE(boundNames(*repo.db).empty());
}
