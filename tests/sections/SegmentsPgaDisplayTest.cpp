// The segment, buffer pool advisory and PGA sections as the user sees them:
// their entries draw the grid of a pair and, for a double-clicked row, its
// series, into a real grid widget.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "SectionFixtures.h"
#include "SectionTestSupport.h"
#include "platform/ui/FlexGrid.h"
#include "sections/SectionCatalogue.h"
#include "sections/common/SectionEntry.h"
#include "sections/memory/ModuleDispBufferPoolAdvisory.h"
#include "sections/memory/ModuleDispPGAAggrTargetStats.h"
#include "sections/segments/ModuleDispSegmentsby.h"

using namespace sectiontest;
using Table = std::vector<std::vector<std::string>>;

namespace {

struct Screen {
    ui::FlexGrid grid;
    std::shared_ptr<oradb::OraDatabase> db;
    std::unique_ptr<clsSnapId> pairs;

    section::DrawContext context(int selected, const std::string& version)
    {
        return {db, pairs.get(), &grid, selected, version};
    }
    bool showGrid(const section::SectionEntry& e, int pair, const std::string& version = "10")
    {
        return e.grid(context(pair, version));
    }
    // A double-click on data row `row` of what the grid shows.
    bool showSeries(const section::SectionEntry& e, int row, const std::string& version = "10")
    {
        const section::ClickedRow clicked{row, [this, row](int c) -> std::optional<std::string> {
                                              if (c >= grid.Cols())
                                                  return std::nullopt;
                                              return grid.TextMatrix(row, c).toStdString();
                                          }};
        return e.series.draw(context(0, version), clicked);
    }
    Table cells() const
    {
        Table t;
        for (int r = 0; r < grid.Rows(); ++r) {
            t.emplace_back();
            for (int c = 0; c < grid.Cols(); ++c)
                t.back().push_back(grid.TextMatrix(r, c).toStdString());
        }
        return t;
    }
};

// Two segments in pairs 10-11 and 11-12; pair 12-13 crosses a restart.
void segmentRows(fixture::FixtureRepository& fx)
{
    const char* times[] = {"2026-05-01 10:00:00", "2026-05-01 11:00:00", "2026-05-01 12:00:00", "2026-05-01 13:00:00"};
    for (int s = 0; s < 4; ++s)
        fx.snapshot(1, 1, 10 + s, times[s], s < 3 ? "2026-05-01 08:00:00" : "2026-05-01 12:30:00", 7);
    const char* names[] = {"ORDERS", "CUSTOMERS"};
    for (long long k = 0; k < 2; ++k) {
        fx.insert("STATS$SEG_STAT_OBJ", {{"DATAOBJ#", 70 + k}, {"OBJ#", 70 + k}, {"TS#", 5LL}, {"DBID", 1LL},
                                         {"OWNER", "SALES"}, {"OBJECT_NAME", names[k]}, {"OBJECT_TYPE", "TABLE"},
                                         {"TABLESPACE_NAME", "DATA"}});
        for (long long s = 0; s < 4; ++s)
            fx.insert("STATS$SEG_STAT", {{"SNAP_ID", 10 + s}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL}, {"TS#", 5LL},
                                         {"OBJ#", 70 + k}, {"DATAOBJ#", 70 + k}, {"LOGICAL_READS", (k + 1) * 1000 * s * s},
                                         {"DB_BLOCK_CHANGES", 10 * s}, {"PHYSICAL_READS", 100 * s + k},
                                         {"PHYSICAL_WRITES", 5 * s}, {"DIRECT_PHYSICAL_READS", 0LL},
                                         {"DIRECT_PHYSICAL_WRITES", 0LL}, {"BUFFER_BUSY_WAITS", s},
                                         {"ROW_LOCK_WAITS", 0LL}, {"ITL_WAITS", 0LL}});
    }
}

} // namespace

TEST(SegmentsbyDisplay, TopSegmentsOfAPairAndTheSeriesOfOne)
{
    fixture::FixtureRepository fx;
    segmentRows(fx);
    Screen screen;
    screen.db = fx.open();
    screen.pairs = loadPairs(screen.db);
    const section::SectionEntry& e = ModuleDispSegmentsby::kLogicalReadsSection;

    // Pair 11-12: LOGICAL_READS grew by 3000 and 6000 (2000 x (4 - 1) and 1000 x 3).
    ASSERT_TRUE(screen.showGrid(e, 1));
    const std::vector<std::string> headers = {"NO", "OWNER", "TABLESPACE", "OBJECT NAME", "SUB OBJECT NAME",
                                              "OBJECT TYPE", "LOGICAL READS", "PCT TOTAL", "DB BLOCK CHANGES",
                                              "PHYSICAL READS", "PHYSICAL WRITES", "DIRECT READS", "DIRECT WRITES",
                                              "BUFFER BUSY_WAITS", "ROW LOCK WAITS", "ITL WAITS"};
    const Table grid = screen.cells();
    ASSERT_EQ(grid.size(), 3u);
    EXPECT_EQ(grid[0], headers);
    EXPECT_EQ(grid[1], (std::vector<std::string>{"1", "SALES", "DATA", "CUSTOMERS", "", "TABLE", "6000", "66.7", "10",
                                                 "100", "5", "0", "0", "1", "0", "0"}));
    EXPECT_EQ(grid[2], (std::vector<std::string>{"2", "SALES", "DATA", "ORDERS", "", "TABLE", "3000", "33.3", "10",
                                                 "100", "5", "0", "0", "1", "0", "0"}));

    // The restart pair: the headers alone.
    ASSERT_TRUE(screen.showGrid(e, 2));
    EXPECT_EQ(screen.cells(), Table{headers});

    // Back to pair 11-12 and a double-click on CUSTOMERS.
    ASSERT_TRUE(screen.showGrid(e, 1));
    ASSERT_TRUE(screen.showSeries(e, 1));
    const Table series = screen.cells();
    ASSERT_EQ(series.size(), 4u);
    EXPECT_EQ(series[0], (std::vector<std::string>{"NO", "OWNER", "TABLESPACE", "OBJECT NAME", "SUB OBJECT NAME",
                                                   "OBJECT TYPE", "END TIME", "LOGICAL READS", "PCT TOTAL",
                                                   "DB BLOCK CHANGES", "PHYSICAL READS", "PHYSICAL WRITES",
                                                   "DIRECT READS", "DIRECT WRITES", "BUFFER BUSY_WAITS",
                                                   "ROW LOCK WAITS", "ITL WAITS", "STATUS"}));
    EXPECT_EQ(series[1], (std::vector<std::string>{"1", "SALES", "DATA", "CUSTOMERS", "", "TABLE",
                                                   screen.pairs->END_SNAP_TIME(0), "2000", "66.7", "10", "100", "5",
                                                   "0", "0", "1", "0", "0", "OK"}));
    // The series row of the grid's pair shows what the grid showed.
    std::vector<std::string> shown = series[2];
    shown.erase(shown.begin() + 6);
    shown.pop_back();
    std::vector<std::string> gridRow = grid[1];
    gridRow[0] = "2";
    EXPECT_EQ(shown, gridRow);
    std::vector<std::string> restart(18, "");
    restart[0] = "3";
    restart[6] = screen.pairs->END_SNAP_TIME(2);
    restart[17] = "DB RESTART";
    EXPECT_EQ(series[3], restart);
}

TEST(SegmentsbyDisplay, GlobalCacheSectionsOnRacInstancesOf10And11)
{
    using ModuleDispSegmentsby::kCRBlocksReceivedSection;
    using ModuleDispSegmentsby::kLogicalReadsSection;
    EXPECT_EQ(kCRBlocksReceivedSection.availability, section::Availability::Rac10_11);
    EXPECT_EQ(kLogicalReadsSection.availability, section::Availability::All);
    for (const char* name : {"Segments by GC Buffer Busy Waits", "Segments by CR Blocks Received",
                             "Segments By CU Blocks Received"}) {
        const catalogue::SectionRow* row = catalogue::find(catalogue::sections(), name);
        ASSERT_NE(row, nullptr) << name;
        EXPECT_EQ(row->entry->availability, section::Availability::Rac10_11);
        EXPECT_FALSE(section::isOffered(row->availability(), "9", "YES"));
        EXPECT_FALSE(section::isOffered(row->availability(), "11", "NO"));
        EXPECT_TRUE(section::isOffered(row->availability(), "10", "YES"));
    }
}

namespace {

// 'pga_aggregate_target' and PGA figures at snapshots 10, 11 and 12 (after a
// restart).
void pgaRows(fixture::FixtureRepository& fx)
{
    const char* times[] = {"2026-05-01 10:00:00", "2026-05-01 11:00:00", "2026-05-01 12:00:00"};
    const long long MB = 1024 * 1024;
    for (long long s = 0; s < 3; ++s) {
        fx.snapshot(1, 1, 10 + s, times[s], s < 2 ? "2026-05-01 08:00:00" : "2026-05-01 11:30:00", 7);
        fx.insert("STATS$PARAMETER", {{"SNAP_ID", 10 + s}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL},
                                      {"NAME", "pga_aggregate_target"}, {"VALUE", std::to_string(1024 * MB)}});
        const std::pair<const char*, long long> stats[] = {
            {"bytes processed", (s + 1) * 300 * MB}, {"extra bytes read/written", s * 100 * MB},
            {"total PGA allocated", 200 * MB},       {"total PGA used for auto workareas", 50 * MB},
            {"total PGA used for manual workareas", 0}, {"global memory bound", 100 * MB},
            {"aggregate PGA auto target", 700 * MB}};
        for (const auto& [name, v] : stats)
            fx.insert("STATS$PGASTAT", {{"SNAP_ID", 10 + s}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL}, {"NAME", name},
                                        {"VALUE", v}});
    }
}

} // namespace

TEST(PGAAggrTargetStatsDisplay, CacheHitSeriesAndBothSnapshotsOfARestartPair)
{
    fixture::FixtureRepository fx;
    pgaRows(fx);
    Screen screen;
    screen.db = fx.open();
    screen.pairs = loadPairs(screen.db);
    ASSERT_EQ(screen.pairs->REPORT_STATUS(1), "DB RESTART");
    const section::SectionEntry& one = ModuleDispPGAAggrTargetStats::kStats1Section;
    const section::SectionEntry& two = ModuleDispPGAAggrTargetStats::kStats2Section;

    // Pair 10-11: 300 MB processed, 100 MB extra: 75 % hit.
    ASSERT_TRUE(screen.showGrid(one, 0));
    EXPECT_EQ(screen.cells(), (Table{{"NO", "PGA CACHE HIT %", "W/A MB PROCESSED", "EXTRA W/A MB READ/WRITTEN"},
                                     {"1", "75", "300", "100"}}));
    ASSERT_TRUE(screen.showSeries(one, 1));
    EXPECT_EQ(screen.cells(),
              (Table{{"NO", "END TIME", "PGA CACHE HIT %", "W/A MB PROCESSED", "EXTRA W/A MB READ/WRITTEN", "STATUS"},
                     {"1", screen.pairs->END_SNAP_TIME(0), "75", "300", "100", "OK"},
                     {"2", screen.pairs->END_SNAP_TIME(1), "", "", "", "DB RESTART"}}));

    // [2] on the restart pair: both snapshots' rows.
    ASSERT_TRUE(screen.showGrid(two, 1));
    const std::vector<std::string> values = {"1024", "700", "200", "50", "25", "100", "0", "102400"};
    Table expected{{"NO", "SNAP", "PGA AGGR TARGET(MB)", "AUTO PGA TARGET(MB)", "PGA MEM ALLOC(MB)", "W/A PGA USED(MB)",
                    "%PGA W/A MEM", "%AUTO W/A MEM", "%MAN W/A MEM", "GLOBAL MEM BOUND(KB)"},
                   {"1", "B"}, {"2", "E"}};
    for (int r : {1, 2})
        expected[static_cast<std::size_t>(r)].insert(expected[static_cast<std::size_t>(r)].end(), values.begin(),
                                                     values.end());
    EXPECT_EQ(screen.cells(), expected);

    // A double-click on the "E" row: the end snapshot of every pair.
    ASSERT_TRUE(screen.showSeries(two, 2));
    const Table series = screen.cells();
    ASSERT_EQ(series.size(), 3u);
    EXPECT_EQ(series[0][2], "END TIME");
    EXPECT_EQ(series[0].size(), 11u);
    std::vector<std::string> row{"2", "E", screen.pairs->END_SNAP_TIME(1)};
    row.insert(row.end(), values.begin(), values.end());
    EXPECT_EQ(series[2], row);
}

TEST(BufferPoolAdvisoryDisplay, Release9ShowsItsOwnColumns)
{
    fixture::FixtureRepository fx;
    for (long long s = 0; s < 2; ++s) {
        fx.snapshot(1, 1, 10 + s, s ? "2026-05-01 11:00:00" : "2026-05-01 10:00:00", "2026-05-01 08:00:00", 7);
        fx.insert("STATS$PARAMETER", {{"SNAP_ID", 10 + s}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL},
                                      {"NAME", "db_block_size"}, {"VALUE", "8192"}});
        fx.insert("STATS$PARAMETER", {{"SNAP_ID", 10 + s}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL},
                                      {"NAME", "db_cache_size"}, {"VALUE", "104857600"}});
        fx.insert("STATS$DB_CACHE_ADVICE", {{"SNAP_ID", 10 + s}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL}, {"ID", 3LL},
                                            {"NAME", "DEFAULT"}, {"BLOCK_SIZE", 8192LL}, {"SIZE_FOR_ESTIMATE", 100LL},
                                            {"SIZE_FACTOR", fixture::Value()}, {"BUFFERS_FOR_ESTIMATE", 12800LL},
                                            {"ESTD_PHYSICAL_READ_FACTOR", 1.0}, {"ESTD_PHYSICAL_READS", 5000LL}});
    }
    Screen screen;
    screen.db = fx.open();
    screen.pairs = loadPairs(screen.db);
    const section::SectionEntry& e = ModuleDispBufferPoolAdvisory::kSection;
    ASSERT_TRUE(screen.showGrid(e, 0, "9"));
    EXPECT_EQ(screen.cells(), (Table{{"NO", "POOL", "SIZE FOR ESTIMATE(M)", "SIZE FACTR", "BUFFERS FOR ESTIMATE",
                                      "EST PHYSICAL READ FACTOR", "ESTIMATED PHYSICAL READS"},
                                     {"1", "D", "100", "1", "12800", "1", "5000"}}));
    ASSERT_TRUE(screen.showSeries(e, 1, "9"));
    EXPECT_EQ(screen.cells(), (Table{{"NO", "POOL", "SIZE FOR ESTIMATE(M)", "SIZE FACTR", "END TIME",
                                      "BUFFERS FOR ESTIMATE", "EST PHYSICAL READ FACTOR", "ESTIMATED PHYSICAL READS",
                                      "STATUS"},
                                     {"1", "D", "100", "1", screen.pairs->END_SNAP_TIME(0), "12800", "1", "5000", "OK"}}));
}

// ---- figures for the catalogue-wide checks -----------------------------------

namespace {

using sectiontest::kCheckSnaps;

// Three segments whose counters grow differently in each interval; the
// snapshots are taken at level 7 so that the segment statistics count.
void checkSegments(fixture::FixtureRepository& fx, const std::string&)
{
    sqlite3_exec(fx.handle(), "UPDATE STATS$SNAPSHOT SET SNAP_LEVEL = 7", nullptr, nullptr, nullptr);
    const char* names[] = {"ORDERS", "ORDER_ITEMS", "CUSTOMERS"};
    for (long long k = 0; k < 3; ++k) {
        fx.insert("STATS$SEG_STAT_OBJ", {{"DATAOBJ#", 80 + k}, {"OBJ#", 80 + k}, {"TS#", 5LL}, {"DBID", 1LL},
                                         {"OWNER", "SALES"}, {"OBJECT_NAME", names[k]},
                                         {"SUBOBJECT_NAME", k == 1 ? fixture::Value("P1") : fixture::Value()},
                                         {"OBJECT_TYPE", k == 1 ? "TABLE PARTITION" : "TABLE"},
                                         {"TABLESPACE_NAME", "DATA"}});
        for (int s = 0; s < 3; ++s) {
            const long long g = (k + 1) * (s * s * 7 + s) + s * (3 - k) * 5; // grows by a different step
            fx.insert("STATS$SEG_STAT",
                      {{"SNAP_ID", kCheckSnaps[s]}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL}, {"TS#", 5LL},
                       {"OBJ#", 80 + k}, {"DATAOBJ#", 80 + k}, {"LOGICAL_READS", g * 100 + s * k * 1000},
                       {"DB_BLOCK_CHANGES", g * 3}, {"PHYSICAL_READS", g * 7 + s * (3 - k) * 50},
                       {"PHYSICAL_WRITES", g * 2}, {"DIRECT_PHYSICAL_READS", g}, {"DIRECT_PHYSICAL_WRITES", g + s},
                       {"BUFFER_BUSY_WAITS", g * 4 + s * k * k * 30}, {"ROW_LOCK_WAITS", g * 5 + s * (k + 2) * 11},
                       {"ITL_WAITS", g * 6 + s * k * 17}, {"GC_BUFFER_BUSY", g * 8 + s * (2 - k) * (2 - k) * 40},
                       {"GC_CR_BLOCKS_RECEIVED", g * 9 + s * k * 23}, {"GC_CURRENT_BLOCKS_RECEIVED", g * 10 + s * (3 - k) * 31},
                       {"GLOBAL_CACHE_CR_BLOCKS_SERVED", fixture::Value()}, {"GLOBAL_CACHE_CU_BLOCKS_SERVED", g * 11}});
        }
    }
}

const sectiontest::SectionFixture kSegmentFixtures[] = {
    {"Segments by Logical Reads", checkSegments},        {"Segments by Physical Reads", checkSegments},
    {"Segments by Row Lock Waits", checkSegments},       {"Segments by ITL Waits", checkSegments},
    {"Segments by Buffer Busy Waits", checkSegments},    {"Segments by GC Buffer Busy Waits", checkSegments},
    {"Segments by CR Blocks Received", checkSegments},   {"Segments By CU Blocks Received", checkSegments},
};

void parameter(fixture::FixtureRepository& fx, long long snap, const char* name, const std::string& value)
{
    fx.insert("STATS$PARAMETER",
              {{"SNAP_ID", snap}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL}, {"NAME", name}, {"VALUE", value}});
}

const sectiontest::SectionFixture kBufferPoolFixture{
    "Buffer Pool Advisory", [](fixture::FixtureRepository& fx, const std::string& version) {
        for (int s = 0; s < 3; ++s) {
            parameter(fx, kCheckSnaps[s], "db_block_size", "8192");
            parameter(fx, kCheckSnaps[s], version == "9" ? "db_cache_size" : "__db_cache_size",
                      std::to_string(400LL * 1024 * 1024));
            for (long long k = 1; k <= 4; ++k)
                fx.insert("STATS$DB_CACHE_ADVICE",
                          {{"SNAP_ID", kCheckSnaps[s]}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL}, {"ID", 3LL},
                           {"NAME", "DEFAULT"}, {"BLOCK_SIZE", 8192LL}, {"SIZE_FOR_ESTIMATE", 100 * k},
                           {"SIZE_FACTOR", 0.25 * double(k)}, {"BUFFERS_FOR_ESTIMATE", 12800 * k},
                           {"ESTD_PHYSICAL_READ_FACTOR", 2.0 / double(k)},
                           {"ESTD_PHYSICAL_READS", (s + 1) * 90000 / k + 7 * k},
                           {"ESTD_PHYSICAL_READ_TIME", (s + 1) * 500 / k}, {"ESTD_PCT_OF_DB_TIME_FOR_READS", 10.0 / double(k)}});
        }
    }};

const sectiontest::SectionFixture kStats2Fixture{
    "PGA Aggr Target Stats[2]", [](fixture::FixtureRepository& fx, const std::string&) {
        const long long MB = 1024 * 1024;
        for (long long s = 0; s < 3; ++s) {
            parameter(fx, kCheckSnaps[s], "pga_aggregate_target", std::to_string(1024 * MB));
            const std::pair<const char*, long long> stats[] = {
                {"total PGA allocated", (200 + 10 * s) * MB},  {"total PGA used for auto workareas", (40 + 5 * s) * MB},
                {"total PGA used for manual workareas", s * MB}, {"global memory bound", (100 + s) * MB},
                {"aggregate PGA auto target", (700 - 3 * s) * MB}};
            for (const auto& [name, v] : stats)
                fx.insert("STATS$PGASTAT", {{"SNAP_ID", kCheckSnaps[s]}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL},
                                            {"NAME", name}, {"VALUE", v}});
        }
    }};

const sectiontest::SectionFixture kStats1Fixture{
    "PGA Aggr Target Stats[1]", [](fixture::FixtureRepository& fx, const std::string&) {
        const long long MB = 1024 * 1024;
        for (long long s = 0; s < 3; ++s) {
            fx.insert("STATS$PGASTAT", {{"SNAP_ID", kCheckSnaps[s]}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL},
                                        {"NAME", "bytes processed"}, {"VALUE", (1000 + 300 * s * s) * MB}});
            fx.insert("STATS$PGASTAT", {{"SNAP_ID", kCheckSnaps[s]}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL},
                                        {"NAME", "extra bytes read/written"}, {"VALUE", (50 + 20 * s) * MB}});
        }
    }};

const sectiontest::SectionFixture kHistogramFixture{
    "PGA Aggr Target Histogram", [](fixture::FixtureRepository& fx, const std::string&) {
        for (long long s = 0; s < 3; ++s)
            for (long long k = 0; k < 4; ++k)
                fx.insert("STATS$SQL_WORKAREA_HISTOGRAM",
                          {{"SNAP_ID", kCheckSnaps[s]}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL},
                           {"LOW_OPTIMAL_SIZE", 2048LL << (2 * k)}, {"HIGH_OPTIMAL_SIZE", (4096LL << (2 * k)) - 1},
                           {"TOTAL_EXECUTIONS", (k + 1) * (s * s + s) * 10 + s}, {"OPTIMAL_EXECUTIONS", (k + 1) * (s * s + s) * 9},
                           {"ONEPASS_EXECUTIONS", s * k}, {"MULTIPASSES_EXECUTIONS", s}});
    }};

const sectiontest::SectionFixture kAdviceFixture{
    "PGA Memory Advisory", [](fixture::FixtureRepository& fx, const std::string&) {
        const long long MB = 1024 * 1024;
        for (long long s = 0; s < 3; ++s)
            for (long long k = 1; k <= 4; ++k)
                fx.insert("STATS$PGA_TARGET_ADVICE",
                          {{"SNAP_ID", kCheckSnaps[s]}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL},
                           {"PGA_TARGET_FOR_ESTIMATE", 256 * MB * k}, {"PGA_TARGET_FACTOR", 0.5 * double(k)},
                           {"BYTES_PROCESSED", (s + 1) * 1000 * MB}, {"ESTD_EXTRA_BYTES_RW", (s + 1) * 400 * MB / k},
                           {"ESTD_PGA_CACHE_HIT_PERCENTAGE", 100.0 - 20.0 / double(k) - double(s)},
                           {"ESTD_OVERALLOC_COUNT", k == 1 ? s * 3 : 0}});
    }};

} // namespace
