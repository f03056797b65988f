// The "SQL ordered by" ranking grids as the user sees them: the columns each
// ordering shows on each version, and one ranking drawn into a real grid.
#include <algorithm>
#include <optional>

#include <gtest/gtest.h>

#include "SQLorderedbyFixture.h"
#include "platform/ui/FlexGrid.h"
#include "sections/sql/ModuleDispSQLorderedby.h"

using namespace sectiontest;
using namespace sectiontest::sqlranking;
using sqlorderedby::Ordering;
using Row = std::vector<std::string>;

namespace {

Row headers(Ordering o, std::string_view version)
{
    Row r;
    for (std::string_view h : ModuleDispSQLorderedby::rankingHeaders(o, version))
        r.emplace_back(h);
    return r;
}

Row slice(const Row& r, std::size_t from, std::size_t n) { return Row(r.begin() + from, r.begin() + from + n); }

struct Screen {
    ui::FlexGrid grid;
    int selected = 0;
    Repo& repo;
    explicit Screen(Repo& r) : repo(r) {}
    bool show(const section::SectionEntry& entry, const std::string& version)
    {
        return entry.grid({repo.db, repo.pairs.get(), &grid, selected, version});
    }
    Row row(int r) const
    {
        Row out;
        for (int c = 0; c < grid.Cols(); ++c)
            out.push_back(grid.TextMatrix(r, c).toStdString());
        return out;
    }
};

} // namespace

TEST(SQLorderedbyGrid, ColumnCountsOfEveryOrderingAndVersion)
{
    struct Case {
        Ordering o;
        std::size_t v11, v10, v9; // 0: no grid
    };
    const Case cases[] = {
        {Ordering::Cpu, 26, 23, 0},           {Ordering::Elapsed, 26, 23, 0},   {Ordering::IoWait, 26, 23, 0},
        {Ordering::Cluster, 29, 26, 0},       {Ordering::Gets, 26, 23, 20},     {Ordering::Reads, 26, 23, 20},
        {Ordering::Executions, 26, 23, 20},   {Ordering::ParseCalls, 26, 23, 20},
        {Ordering::SharableMemory, 26, 23, 20}, {Ordering::VersionCount, 24, 21, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(sqlorderedby::orderingName(c.o)));
        EXPECT_EQ(headers(c.o, "11").size(), c.v11);
        EXPECT_EQ(headers(c.o, "10").size(), c.v10);
        EXPECT_EQ(headers(c.o, "9").size(), c.v9);
        EXPECT_TRUE(headers(c.o, "12").empty());
        for (std::string_view v : {"11", "10", "9"}) {
            const Row h = headers(c.o, v);
            if (h.empty())
                continue;
            EXPECT_EQ(h[0], "NO");
            EXPECT_EQ(h[1], v == "9" ? "HASH_VALUE" : "OLD_HASH_VALUE"); // the statement key
        }
    }
}

TEST(SQLorderedbyGrid, TheOrderingsLeadTheirGrids)
{
    EXPECT_EQ(headers(Ordering::Cluster, "11"),
              (Row{"NO", "OLD_HASH_VALUE", "MODULE", "EXECUTIONS", "TOTAL_DB_TIME(S)", "%TOTAL", "ELAPSED_TIME(S)",
                   "ELAPSED_TIME_PEXEC(S)", "CLUSTER_WAIT_TIME(S)", "CLUSTER_WAIT_%ELAPSED",
                   "CLUSTER_WAIT_TIME_PEXEC(S)", "CPU_TIME(S)", "CPU_TIME_PEXEC(S)", "BUFFER_GETS",
                   "BUFFER_GETS_PEXEC", "DISK_READS", "DISK_READS_PEXEC", "ROWS_PROCESSED", "ROWS_PROCESSED_PEXEC",
                   "IO_WAIT_TIME(S)", "IO_WAIT_TIME_PEXEC(S)", "PARSE_CALLS", "MAX_SHARABLE_MEM", "LAST_SHARABLE_MEM",
                   "MAX_VERSION_COUNT", "LAST_VERSION_COUNT", "DELTA_VERSION_COUNT", "HASH_VALUE", "ADDRESS"}));
    const Row cpu10 = headers(Ordering::Cpu, "10");
    EXPECT_EQ(slice(cpu10, 3, 5), (Row{"EXECUTIONS", "TOTAL_DB_CPU(S)", "%TOTAL", "CPU_TIME(S)", "CPU_TIME_PEXEC(S)"}));
    EXPECT_EQ(slice(cpu10, 18, 5), (Row{"PARSE_CALLS", "SHARABLE_MEM", "VERSION_COUNT", "HASH_VALUE", "ADDRESS"}));
    const Row gets9 = headers(Ordering::Gets, "9");
    EXPECT_EQ(slice(gets9, 1, 3), (Row{"HASH_VALUE", "ADDRESS", "MODULE"}));
    EXPECT_EQ(gets9[5], "TOTAL_LOGICAL_READS");
    EXPECT_EQ(slice(gets9, 17, 3), (Row{"PARSE_CALLS", "SHARABLE_MEM", "VERSION_COUNT"}));
    const Row reads11 = headers(Ordering::Reads, "11");
    EXPECT_EQ(slice(reads11, 4, 7), (Row{"TOTAL_PHYSICAL_READS", "%TOTAL", "DISK_READS", "DISK_READS_PEXEC",
                                         "BUFFER_GETS", "BUFFER_GETS_PEXEC", "CPU_TIME(S)"}));
    EXPECT_EQ(slice(headers(Ordering::Executions, "11"), 3, 6),
              (Row{"TOTAL_EXECUTE_COUNT", "%TOTAL", "EXECUTIONS", "ROWS_PROCESSED", "ROWS_PROCESSED_PEXEC",
                   "CPU_TIME(S)"}));
    const Row parse11 = headers(Ordering::ParseCalls, "11");
    EXPECT_EQ(slice(parse11, 3, 4), (Row{"TOTAL_PARSE_COUNT", "%TOTAL", "PARSE_CALLS", "EXECUTIONS"}));
    EXPECT_EQ(slice(parse11, 15, 2), (Row{"ROWS_PROCESSED", "ROWS_PROCESSED_PEXEC"}));
    EXPECT_EQ(std::count(parse11.begin(), parse11.end(), "PARSE_CALLS"), 1);
    EXPECT_EQ(slice(headers(Ordering::SharableMemory, "10"), 3, 7),
              (Row{"SHARED_POOL_SIZE", "%TOTAL", "SHARABLE_MEM", "EXECUTIONS", "PARSE_CALLS", "VERSION_COUNT",
                   "CPU_TIME(S)"}));
    const Row version11 = headers(Ordering::VersionCount, "11");
    EXPECT_EQ(slice(version11, 3, 7), (Row{"MAX_VERSION_COUNT", "LAST_VERSION_COUNT", "DELTA_VERSION_COUNT",
                                           "EXECUTIONS", "PARSE_CALLS", "MAX_SHARABLE_MEM", "LAST_SHARABLE_MEM"}));
    EXPECT_EQ(std::count(version11.begin(), version11.end(), "%TOTAL"), 0);
    EXPECT_EQ(headers(Ordering::VersionCount, "9").back(), "ROWS_PROCESSED_PEXEC");
}

// "SQL ordered by Gets TOTAL" for interval 0: the numbered ranking with each
// statement's figures from the store; a restart interval shows the headers
// alone; a version without a layout leaves the grid as it was.
TEST(SQLorderedbyGrid, GetsRankingAsTheUserSeesIt)
{
    for (std::string version : {"11", "10", "9"}) {
        SCOPED_TRACE(version);
        Repo repo(version);
        Screen screen(repo);
        EXPECT_TRUE(screen.show(ModuleDispSQLorderedby::kGetsTotal, version));
        const std::size_t rows = version == "11" ? 5 : 4;
        ASSERT_EQ(screen.grid.Rows(), static_cast<int>(rows) + 1);
        EXPECT_EQ(screen.row(0), headers(Ordering::Gets, version));
        const Row first = screen.row(1);
        const std::size_t k = version == "9" ? 1 : 0; // the extra key column of 9
        EXPECT_EQ(first[0], "1");
        EXPECT_EQ(first[1], "400");
        EXPECT_EQ(first[2 + k], "App");
        EXPECT_EQ(first[3 + k], "7");    // EXECUTIONS
        EXPECT_EQ(first[4 + k], "2000"); // TOTAL_LOGICAL_READS: 12000 - 10000
        EXPECT_EQ(first[5 + k], "35");   // %TOTAL: 700 / 2000
        EXPECT_EQ(first[6 + k], "700");  // BUFFER_GETS
        EXPECT_EQ(first[7 + k], "100");  // BUFFER_GETS_PEXEC
        EXPECT_EQ(first[8 + k], "70");   // DISK_READS
        EXPECT_EQ(screen.row(static_cast<int>(rows))[0], std::to_string(rows));

        screen.selected = 2; // across the restart
        screen.show(ModuleDispSQLorderedby::kGetsTotal, version);
        EXPECT_EQ(screen.grid.Rows(), 1);
        EXPECT_EQ(screen.row(0), headers(Ordering::Gets, version));
    }
    Repo repo("9");
    Screen screen(repo);
    EXPECT_TRUE(screen.show(ModuleDispSQLorderedby::kGetsExec, "9"));
    const int before = screen.grid.Rows();
    EXPECT_FALSE(screen.show(ModuleDispSQLorderedby::kCPUExec, "9")); // no CPU grid on 9
    EXPECT_EQ(screen.grid.Rows(), before);
    EXPECT_TRUE(boundNames(*repo.db).empty());
}

// A double-click on a ranking row shows that statement over every interval:
// the key, END TIME, the ranking's columns and STATUS; an empty line where
// it did not run (statement 400 has no row at snapshot 3) and across the
// restart.
TEST(SQLorderedbyGrid, HistoryOfTheClickedStatement)
{
    for (const std::string version : {"11", "10", "9"}) {
        SCOPED_TRACE(version);
        Repo repo(version);
        Screen screen(repo);
        ASSERT_TRUE(screen.show(ModuleDispSQLorderedby::kGetsExec, version));
        const Row clicked = screen.row(2); // EXEC ranking: 400 second (after 200)
        ASSERT_EQ(clicked[1], "400");
        ui::FlexGrid series;
        section::ClickedRow row{2, [&clicked](int c) -> std::optional<std::string> {
                                    return c < static_cast<int>(clicked.size()) ? std::optional(clicked[c])
                                                                                : std::nullopt;
                                }};
        ASSERT_TRUE(ModuleDispSQLorderedby::kGetsExec.series.draw(
            {repo.db, repo.pairs.get(), &series, 0, version}, row));
        const std::size_t keys = version == "9" ? 2 : 1;
        Row shown;
        for (int c = 0; c < series.Cols(); ++c)
            shown.push_back(series.TextMatrix(0, c).toStdString());
        Row want = headers(Ordering::Gets, version);
        want.insert(want.begin() + 1 + static_cast<std::ptrdiff_t>(keys), "END TIME");
        want.push_back("STATUS");
        EXPECT_EQ(shown, want);
        ASSERT_EQ(series.Rows(), 4); // three intervals
        auto cell = [&](int r, const char* h) {
            const auto at = std::find(shown.begin(), shown.end(), h) - shown.begin();
            return series.TextMatrix(r, static_cast<int>(at)).toStdString();
        };
        EXPECT_EQ(cell(1, "BUFFER_GETS"), "700");
        EXPECT_EQ(cell(1, "END TIME").substr(0, 10), "2026-05-01");
        EXPECT_EQ(cell(1, "STATUS"), "OK");
        EXPECT_EQ(cell(2, "BUFFER_GETS"), "");
        EXPECT_EQ(cell(2, "STATUS"), "OK");
        EXPECT_EQ(cell(3, "BUFFER_GETS"), "");
        EXPECT_EQ(cell(3, "STATUS"), "DB RESTART");
    }
}
