// The grids and time-series tables as the user sees them, drawn into a real
// grid widget by the sections' display routines.
#include <gtest/gtest.h>

#include "GridCells.h"
#include "LoadProfileFixture.h"
#include "SectionFixtures.h"
#include "ProbeClasses.h"
#include "sections/SectionCatalogue.h"
#include "app/clsGraphCommon.h"
#include "platform/ui/Chart.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/FlexGrid.h"
#include "sections/common/SectionWiring.h"
#include "sections/common/GridRecipes.h"
#include "sections/summary/ModuleDispCacheSize.h"
#include "sections/summary/ModuleDispLoadProfile.h"
#include "sections/summary/ModuleDispSnapshot.h"

using namespace sectiontest;
using Table = std::vector<std::vector<std::string>>;

namespace {

// The main window as the display routines see it: its grid, the selected
// interval, the open database and the interval list.
struct Screen {
    ui::FlexGrid grid;
    int selected = 0;
    std::shared_ptr<oradb::OraDatabase> db;
    std::unique_ptr<clsSnapId> pairs;

    Screen(std::shared_ptr<oradb::OraDatabase> database, std::unique_ptr<clsSnapId> intervals)
        : db(std::move(database)), pairs(std::move(intervals))
    {
    }

    section::DrawContext context(const std::string& version)
    {
        return {db, pairs.get(), &grid, selected, version};
    }

    // The section's grid for the selected interval, as the grid dispatch draws it.
    bool showGrid(const section::SectionEntry& entry, const std::string& version)
    {
        return entry.grid(context(version));
    }

    // The series of data row `row`, as a double-click on it draws it.
    bool showSeries(const section::SectionEntry& entry, const std::string& version, int row)
    {
        return entry.series.draw(context(version), {row, [](int) { return std::optional<std::string>(""); }});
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

    // A grid that some earlier section left: larger than any of these.
    void fillWithOldContent()
    {
        grid.setRows(20);
        grid.setCols(9);
        grid.setFixedRows(1);
        grid.setFixedCols(1);
        for (int r = 0; r < 20; ++r)
            for (int c = 0; c < 9; ++c)
                grid.setTextMatrix(r, c, QString("old %1/%2").arg(r).arg(c));
    }
};

// The Load Profile layouts: label, then the fields under the value columns.
struct LpRow {
    const char* label;
    std::vector<const char*> fields; // "" for an empty cell
};
const LpRow kLayout9and10[] = {
    {"Redo size:", {"REDO_SIZE_S", "REDO_SIZE_T", ""}},
    {"Logical reads:", {"LOGICAL_READS_S", "LOGICAL_READS_T", ""}},
    {"Block changes:", {"DB_BLOCK_CHANGES_S", "DB_BLOCK_CHANGES_T", ""}},
    {"Physical reads:", {"PHYSICAL_READS_S", "PHYSICAL_READS_T", ""}},
    {"Physical writes:", {"PHYSICAL_WRITES_S", "PHYSICAL_WRITES_T", ""}},
    {"User calls:", {"USER_CALLS_S", "USER_CALLS_T", ""}},
    {"Parses:", {"PARSE_S", "PARSE_T", ""}},
    {"Hard parses:", {"PARSE_HARD_S", "PARSE_HARD_T", ""}},
    {"Sorts:", {"SORTS_S", "SORTS_T", ""}},
    {"Logons:", {"LOGONS_S", "LOGONS_T", ""}},
    {"Executes:", {"EXECUTES_S", "EXECUTES_T", ""}},
    {"Transactions:", {"TRANSACTIONS_S", "", ""}},
    {"% Blocks changed per Read:", {"", "", "BLOCKS_CHANGED_P_READ"}},
    {"Rollback per transaction %:", {"", "", "ROLLBACK_P_TRAN"}},
    {"Recursive Call %:", {"", "", "RECURSIVE_CALL"}},
    {"Rows per Sort:", {"", "", "ROWS_P_SORT"}},
};
const LpRow kLayout11[] = {
    {"DB time(s):", {"DB_TIME_S", "DB_TIME_T", "DB_TIME_E", "DB_TIME_C"}},
    {"DB CPU(s):", {"DB_CPU_S", "DB_CPU_T", "DB_CPU_E", "DB_CPU_C"}},
    {"Redo size:", {"REDO_SIZE_S", "REDO_SIZE_T", "", ""}},
    {"Logical reads:", {"LOGICAL_READS_S", "LOGICAL_READS_T", "", ""}},
    {"Block changes:", {"DB_BLOCK_CHANGES_S", "DB_BLOCK_CHANGES_T", "", ""}},
    {"Physical reads:", {"PHYSICAL_READS_S", "PHYSICAL_READS_T", "", ""}},
    {"Physical writes:", {"PHYSICAL_WRITES_S", "PHYSICAL_WRITES_T", "", ""}},
    {"User calls:", {"USER_CALLS_S", "USER_CALLS_T", "", ""}},
    {"Parses:", {"PARSE_S", "PARSE_T", "", ""}},
    {"Hard parses:", {"PARSE_HARD_S", "PARSE_HARD_T", "", ""}},
    {"W/A MB processed:", {"WA_MB_PROCESSED_S", "WA_MB_PROCESSED_T", "", ""}},
    {"Logons:", {"LOGONS_S", "LOGONS_T", "", ""}},
    {"Executes:", {"EXECUTES_S", "EXECUTES_T", "", ""}},
    {"Rollbacks:", {"ROLLBACK_S", "ROLLBACK_T", "", ""}},
    {"Transactions:", {"TRANSACTIONS_S", "", "", ""}},
};

template <std::size_t N>
Table loadProfileGrid(const LpRow (&layout)[N], std::vector<std::string> headers, int pair, bool restart)
{
    const auto figures = loadprofile::expectedFigures(pair);
    Table t{std::move(headers)};
    int n = 1;
    for (const LpRow& row : layout) {
        std::vector<std::string> line{std::to_string(n++), row.label};
        for (const char* f : row.fields)
            line.push_back(*f && !restart ? figures.at(f) : "");
        t.push_back(line);
    }
    return t;
}

const char* const kLpEndTimes[] = {"2026-04-01 10:10:00", "2026-04-01 10:10:00", "2026-04-01 10:20:00",
                                   "2026-04-01 10:30:00"};
const char* const kLpStatus[] = {"OK", "OK", "OK", "DB RESTART"};

// A Load Profile series as it should read: one row per pair.
Table loadProfileSeries(std::vector<std::string> headers, const char* label, std::vector<const char*> fields)
{
    Table t{std::move(headers)};
    for (int j = 0; j < 4; ++j) {
        const auto figures = loadprofile::expectedFigures(j);
        std::vector<std::string> line{std::to_string(j + 1), label, kLpEndTimes[j]};
        for (const char* f : fields)
            line.push_back(j == 3 ? "" : figures.at(f));
        line.push_back(kLpStatus[j]);
        t.push_back(line);
    }
    return t;
}

} // namespace

TEST(ModuleDispLoadProfile, GridOfEachLayout)
{
    loadprofile::Repo repo;
    auto db = repo.db;
    Screen screen(db, std::move(repo.pairs));
    const std::vector<std::string> h910{"NO", "NAME", "PER SECOND", "PER TRANSACTION", "OTHER VALUE"};
    const std::vector<std::string> h11{"NO", "NAME", "PER SECOND", "PER TRANSACTION", "PER EXEC", "PER CALL"};
    struct Case {
        const char* version;
        int pair;
        Table expected;
    };
    const Case cases[] = {
        {"10", 0, loadProfileGrid(kLayout9and10, h910, 0, false)},
        {"9", 2, loadProfileGrid(kLayout9and10, h910, 2, false)},
        {"11", 0, loadProfileGrid(kLayout11, h11, 0, false)},
        {"11", 1, loadProfileGrid(kLayout11, h11, 1, false)},
        {"11", 3, loadProfileGrid(kLayout11, h11, 3, true)},
        {"10", 3, loadProfileGrid(kLayout9and10, h910, 3, true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("version ") + c.version + ", pair " + std::to_string(c.pair));
        Messages messages;
        screen.fillWithOldContent();
        screen.selected = c.pair;
        screen.showGrid(ModuleDispLoadProfile::kSection, c.version);
        EXPECT_EQ(screen.cells(), c.expected);
        EXPECT_EQ(screen.grid.FixedRows(), 1);
        EXPECT_EQ(screen.grid.FixedCols(), 1);
        EXPECT_TRUE(screen.grid.Visible());
        EXPECT_TRUE(messages.texts().empty());
        EXPECT_TRUE(boundNames(*db).empty());
    }
}

TEST(ModuleDispLoadProfile, TimeSeriesTables)
{
    loadprofile::Repo repo;
    Screen screen(repo.db, std::move(repo.pairs));
    using V = std::vector<std::string>;
    const V two{"NO", "NAME", "END TIME", "PER SECOND", "PER TRANSACTION", "STATUS"};
    struct Case {
        const char* name;
        int row;
        const char* version;
        Table expected;
    };
    const Case cases[] = {
        {"redo size", 1, "10",
         loadProfileSeries(two, "Redo size:", {"REDO_SIZE_S", "REDO_SIZE_T"})},
        {"sorts", 9, "9",
         loadProfileSeries(two, "Sorts:", {"SORTS_S", "SORTS_T"})},
        {"transactions: one value column, per second",
         15, "11",
         loadProfileSeries({"NO", "NAME", "END TIME", "PER SECOND", "STATUS"}, "Transactions:", {"TRANSACTIONS_S"})},
        {"a ratio: other value", 15, "10",
         loadProfileSeries({"NO", "NAME", "END TIME", "OTHER VALUE", "STATUS"}, "Recursive Call %:",
                           {"RECURSIVE_CALL"})},
        {"DB time: four value columns", 1, "11",
         loadProfileSeries({"NO", "NAME", "END TIME", "PER SECOND", "PER TRANSACTION", "PER EXEC", "PER CALL",
                            "STATUS"},
                           "DB time(s):", {"DB_TIME_S", "DB_TIME_T", "DB_TIME_E", "DB_TIME_C"})},
        {"rollbacks", 14, "11",
         loadProfileSeries(two, "Rollbacks:", {"ROLLBACK_S", "ROLLBACK_T"})},
        {"work area", 11, "11",
         loadProfileSeries(two, "W/A MB processed:", {"WA_MB_PROCESSED_S", "WA_MB_PROCESSED_T"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screen.fillWithOldContent();
        EXPECT_TRUE(screen.showSeries(ModuleDispLoadProfile::kSection, c.version, c.row));
        EXPECT_EQ(screen.cells(), c.expected);
    }
}

TEST(ModuleDispLoadProfile, AFailureOrAnUnknownVersionLeavesTheGridAsItWas)
{
    loadprofile::Repo repo(3); // no 'DB time' at snapshot 13: pairs 0 and 1 succeed, pair 2 fails
    auto db = repo.db;
    Screen screen(db, std::move(repo.pairs));
    struct Case {
        const char* name;
        std::function<bool()> show;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"grid whose getALL fails", [&] { screen.selected = 2; return screen.showGrid(ModuleDispLoadProfile::kSection, "11"); },
         {"(clsLoadProfile){getDB_TIME} Error"}},
        {"series failing at its third pair", [&] { return screen.showSeries(ModuleDispLoadProfile::kSection, "11", 1); },
         {"(clsLoadProfile){getDB_TIME} Error"}},
        {"a version without a layout", [&] { screen.selected = 0; return screen.showGrid(ModuleDispLoadProfile::kSection, "12"); },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screen.fillWithOldContent();
        const Table before = screen.cells();
        Messages messages;
        EXPECT_FALSE(c.show()) << "reports that it drew nothing";
        EXPECT_EQ(screen.cells(), before);
        EXPECT_EQ(messages.texts(), c.messages);
        EXPECT_TRUE(boundNames(*db).empty());
    }
}

// The chart pager finds the time column and "STATUS" by their headers: a
// value column of a series charts, with its largest value found; "STATUS"
// and the time column do not.
TEST(ModuleDispLoadProfile, SeriesColumnsChart)
{
    loadprofile::Repo repo;
    Screen screen(repo.db, std::move(repo.pairs));
    screen.showSeries(ModuleDispLoadProfile::kSection, "10", 1);
    ui::Chart chart;
    ui::Toolbar toolbar;
    // Pairs 1 (no seconds) and 3 (restart) show empty cells.
    const double largest = std::max(round2(loadprofile::delta("redo size", 0) / 600.0),
                       round2(loadprofile::delta("redo size", 2) / 600.0));

    clsGraphCommon graph;
    screen.grid.setCol(3); // PER SECOND
    {
        Messages messages;
        ASSERT_TRUE(graph.Initialize(screen.grid, chart, toolbar));
        EXPECT_TRUE(messages.texts().empty());
    }
    EXPECT_DOUBLE_EQ(graph.MaxValue(), largest);
    for (int col : {2, 5}) { // END TIME, STATUS
        SCOPED_TRACE(col);
        Messages messages;
        screen.grid.setCol(col);
        EXPECT_FALSE(graph.Initialize(screen.grid, chart, toolbar));
        EXPECT_EQ(messages.texts().size(), 1u);
    }
}

TEST(ModuleDispCacheSize, GridAndSeries)
{
    fixture::FixtureRepository fx;
    fx.snapshot(1, 1, 10, "2026-05-01 10:00:00", "2026-05-01 08:00:00");
    fx.snapshot(1, 1, 11, "2026-05-01 11:00:00", "2026-05-01 08:00:00");
    fx.snapshot(1, 1, 12, "2026-05-01 12:00:00", "2026-05-01 11:30:00");
    const long long MB = 1024 * 1024;
    for (long long snap : {10, 11, 12}) {
        const std::pair<const char*, long long> params[] = {
            {"db_block_size", 8192}, {"db_block_buffers", 0}, {"db_cache_size", 0},
            {"__db_cache_size", 512 * MB}, {"db_keep_cache_size", 0}, {"db_recycle_cache_size", 0},
            {"db_2k_cache_size", 0}, {"db_4k_cache_size", 0}, {"db_8k_cache_size", 0}, {"db_16k_cache_size", 0},
            {"db_32k_cache_size", 0}, {"shared_pool_size", snap == 11 ? 320 * MB : 0},
            {"__shared_pool_size", 256 * MB}, {"log_buffer", snap == 10 ? 5000000 : 1048576}};
        for (auto [name, value] : params)
            fx.insert("STATS$PARAMETER", {{"SNAP_ID", snap}, {"NAME", name}, {"VALUE", std::to_string(value)}});
    }
    auto db = fx.open();
    Screen screen(db, loadPairs(db));

    screen.selected = 0;
    screen.showGrid(ModuleDispCacheSize::kSection, "10");
    // 5,000,000 bytes of log buffer are 4882.8 KB; the buffer cache did not change.
    EXPECT_EQ(screen.cells(), (Table{{"NO", "NAME", "START VALUE", "END VALUE", "OTHER VALUE"},
                                     {"1", "Buffer Cache(MB):", "512", "", ""},
                                     {"2", "Shared Pool(MB):", "256", "320", ""},
                                     {"3", "Std Block Size(KB):", "", "", "8"},
                                     {"4", "Log Buffer(KB):", "", "", "4883"}}));

    screen.selected = 1;
    screen.showGrid(ModuleDispCacheSize::kSection, "11");
    EXPECT_EQ(screen.cells(), (Table{{"NO", "NAME", "START VALUE", "END VALUE", "OTHER VALUE"},
                                     {"1", "Buffer Cache(MB):", "", "", ""},
                                     {"2", "Shared Pool(MB):", "", "", ""},
                                     {"3", "Std Block Size(KB):", "", "", ""},
                                     {"4", "Log Buffer(KB):", "", "", ""}}));

    screen.showSeries(ModuleDispCacheSize::kSection, "9", 4);
    EXPECT_EQ(screen.cells(), (Table{{"NO", "NAME", "END TIME", "OTHER VALUE", "STATUS"},
                                     {"1", "Log Buffer(KB):", "2026-05-01 11:00:00", "4883", "OK"},
                                     {"2", "Log Buffer(KB):", "2026-05-01 12:00:00", "", "DB RESTART"}}));

    screen.showSeries(ModuleDispCacheSize::kSection, "9", 2);
    EXPECT_EQ(screen.cells(), (Table{{"NO", "NAME", "END TIME", "START VALUE", "END VALUE", "STATUS"},
                                     {"1", "Shared Pool(MB):", "2026-05-01 11:00:00", "256", "320", "OK"},
                                     {"2", "Shared Pool(MB):", "2026-05-01 12:00:00", "", "", "DB RESTART"}}));
}

TEST(ModuleDispSnapshot, GridAndSeries)
{
    fixture::FixtureRepository fx;
    fx.snapshot(1, 1, 10, "2026-06-01 10:00:00", "2026-06-01 08:00:00", 5);
    fx.insert("STATS$SNAPSHOT", {{"SNAP_ID", 11LL}, {"SNAP_TIME", "2026-06-01 11:00:00"},
                                 {"STARTUP_TIME", "2026-06-01 08:00:00"}, {"SNAP_LEVEL", 7LL},
                                 {"UCOMMENT", "before patch"}});
    fx.snapshot(1, 1, 12, "2026-06-01 12:00:00", "2026-06-01 11:30:00", 7);
    const long long logons[] = {20, 0, 30}, cursors[] = {150, 10, 31};
    for (int i = 0; i < 3; ++i) {
        sysstat(fx, 10 + i, "logons current", logons[i]);
        sysstat(fx, 10 + i, "opened cursors current", cursors[i]);
    }
    auto db = fx.open();
    Screen screen(db, loadPairs(db));
    const std::vector<std::string> headers{"NO", "NAME", "SNAP TIME", "SNAP ID", "SESSIONS",
                                           "CURS/SESS", "LEVEL", "COMMENT", "OTHER VALUE"};

    screen.selected = 0; // 3600 s, levels 5 and 7
    screen.showGrid(ModuleDispSnapshot::kSection, "11");
    EXPECT_EQ(screen.cells(),
              (Table{headers,
                     {"1", "Begin Snap:", "2026-06-01 10:00:00", "10", "20", "7.5", "5", "", ""},
                     {"2", "End Snap:", "2026-06-01 11:00:00", "11", "0", "", "7", "before patch", ""},
                     {"3", "Elapsed(mins):", "", "", "", "", "", "", "60"}}));

    screen.selected = 1; // across the restart: both snapshots, no elapsed minutes
    screen.showGrid(ModuleDispSnapshot::kSection, "11");
    EXPECT_EQ(screen.cells(),
              (Table{headers,
                     {"1", "Begin Snap:", "2026-06-01 11:00:00", "11", "0", "", "7", "before patch", ""},
                     {"2", "End Snap:", "2026-06-01 12:00:00", "12", "30", "1", "7", "", ""},
                     {"3", "Elapsed(mins):", "", "", "", "", "", "", ""}}));

    screen.showSeries(ModuleDispSnapshot::kSection, "11", 1);
    EXPECT_EQ(screen.cells(),
              (Table{{"NO", "NAME", "START TIME", "SNAP ID", "SESSIONS", "CURS/SESS", "LEVEL", "COMMENT"},
                     {"1", "Begin Snap:", "2026-06-01 10:00:00", "10", "20", "7.5", "5", ""},
                     {"2", "Begin Snap:", "2026-06-01 11:00:00", "11", "0", "", "7", "before patch"}}));

    screen.showSeries(ModuleDispSnapshot::kSection, "11", 2);
    EXPECT_EQ(screen.cells(),
              (Table{{"NO", "NAME", "END TIME", "SNAP ID", "SESSIONS", "CURS/SESS", "LEVEL", "COMMENT"},
                     {"1", "End Snap:", "2026-06-01 11:00:00", "11", "0", "", "7", "before patch"},
                     {"2", "End Snap:", "2026-06-01 12:00:00", "12", "30", "1", "7", ""}}));

    screen.showSeries(ModuleDispSnapshot::kSection, "11", 3);
    EXPECT_EQ(screen.cells(), (Table{{"NO", "NAME", "END TIME", "OTHER VALUE", "STATUS"},
                                     {"1", "Elapsed(mins):", "2026-06-01 11:00:00", "60", "SNAP_LEVEL NG"},
                                     {"2", "Elapsed(mins):", "2026-06-01 12:00:00", "", "DB RESTART"}}));
}

// The list grid and the keyed series of a row-set section, on the probe:
// pair 0 has no rows, pair 1 crosses a restart, pair 2 has two rows.
TEST(SectionRecipes, ListGridAndKeyedSeries)
{
    ProbeRepo repo;
    auto db = repo.fx.open();
    Screen screen(db, std::move(repo.pairs));
    constexpr std::string_view headers[] = {"NO", "NAME", "VALUE"};
    constexpr int fields[] = {0, 1};
    const section::ListLayout list{headers, fields};
    struct Case {
        int pair;
        Table expected;
    };
    const Case cases[] = {
        {2, {{"NO", "NAME", "VALUE"}, {"1", "alpha", "1"}, {"2", "beta", "2"}}},
        {1, {{"NO", "NAME", "VALUE"}}},
        {0, {{"NO", "NAME", "VALUE"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pair);
        screen.fillWithOldContent();
        screen.selected = c.pair;
        EXPECT_TRUE(section::listGrid(&clsProbeList::getPROBE_LIST_ALL,
                                      section::ByVersion<const section::ListLayout*>::all(&list),
                                      section::BoundKeys::blank(1))(screen.context("10")));
        EXPECT_EQ(screen.cells(), c.expected);
        EXPECT_EQ(screen.grid.Rows(), static_cast<int>(c.expected.size()));
        EXPECT_TRUE(boundNames(*db).empty());
    }

    constexpr std::string_view seriesHeaders[] = {"NO", "NAME", "END TIME", "VALUE", "STATUS"};
    constexpr int keys[] = {0};
    constexpr int values[] = {1};
    const section::SeriesLayout series{seriesHeaders, {}, keys, section::TimeColumn::EndSnapTime, -1, values};
    EXPECT_TRUE(section::keyedTable(&clsProbeList::getPROBE_LIST_COL, section::ByVersion<const section::SeriesLayout*>::all(&series))(screen.context("10"), {"beta"}));
    EXPECT_EQ(screen.cells(), (Table{{"NO", "NAME", "END TIME", "VALUE", "STATUS"},
                                     {"1", "", "2026-03-01 10:10:00", "", "OK"},
                                     {"2", "", "2026-03-01 10:20:00", "", "DB RESTART"},
                                     {"3", "beta", "2026-03-01 10:30:00", "2", "OK"}}));
}

// Every getter run by name is looked up once, before any draw: a name its
// class lacks throws then, naming the getter and the class. The catalogue,
// built when the program starts, looks up every one of its sections'; a draw
// after that looks up none.
namespace {
constexpr section::Metric kKnownRows[] = {section::metric("One:", "getV1", "VALUE"),
                                          section::metric("Two:", "getV2", "VALUE")};
constexpr section::Metric kMisspeltRows[] = {section::metric("One:", "getV1", "VALUE"),
                                             section::metric("Two:", "getV22", "VALUE")};
constexpr std::string_view kTwoHeaders[] = {"NO", "NAME", "VALUE"};
constexpr auto kKnownShown = section::metricRows(kKnownRows);
constexpr auto kMisspeltShown = section::metricRows(kMisspeltRows);
constexpr section::IntervalLayout kKnownLayout{kTwoHeaders, kKnownShown.shown()};
constexpr section::IntervalLayout kMisspeltLayout{kTwoHeaders, kMisspeltShown.shown()};

const section::ClassDescriptor& probeDescriptor() { return kProbe; }

// The message of the std::logic_error `run` throws, or "" when it throws none.
template <class F>
std::string logicErrorOf(F run)
{
    try {
        run();
    } catch (const std::logic_error& e) {
        return e.what();
    }
    return {};
}
} // namespace

TEST(SectionRecipes, MetricGettersAreLookedUpOnceBeforeAnyDraw)
{
    using Layouts = section::ByVersion<const section::IntervalLayout*>;
    const section::Series known = section::rowMap<clsProbe>(Layouts::all(&kKnownLayout));
    ASSERT_TRUE(known.lookUpGetters);
    EXPECT_NO_THROW(known.lookUpGetters());

    const section::Series misspelt = section::rowMap<clsProbe>(Layouts{.v10 = &kKnownLayout, .v11 = &kMisspeltLayout});
    EXPECT_EQ(logicErrorOf([&] { misspelt.lookUpGetters(); }), "no getter getV22 in clsProbe");
    // A draw looks them up first: the same failure, before anything is read.
    ui::FlexGrid grid;
    const section::DrawContext ctx{nullptr, nullptr, &grid, 0, "11"};
    section::ClickedRow first;
    first.row = 1;
    EXPECT_THROW(misspelt.draw(ctx, first), std::logic_error);
}

// A registry holding a name its class lacks, as a getter of the class's own
// code or as a row of a metric table getALL runs, fails as it is resolved
// (as the catalogue does when the program starts), naming the getter; one
// whose names all exist resolves, each name looked up there and then.
TEST(SectionRecipes, AGetterRunByNameIsResolvedWhenTheRegistryIs)
{
    {
        section::GetterRegistry registry;
        const section::NamedGetter good{&probeDescriptor, "getV1", registry};
        const section::NamedGetter bad{&probeDescriptor, "getV1_ALL", registry};
        EXPECT_EQ(logicErrorOf([&] { registry.resolveAll(); }), "no getter getV1_ALL in clsProbe");
    }
    {
        section::GetterRegistry registry;
        registry.addTable(&probeDescriptor, kMisspeltRows);
        EXPECT_EQ(logicErrorOf([&] { registry.resolveAll(); }), "no getter getV22 in clsProbe");
    }
    section::GetterRegistry registry;
    const section::NamedGetter one{&probeDescriptor, "getV3_CHECKED", registry};
    registry.addTable(&probeDescriptor, kKnownRows);
    const long before = section::getterLookUps();
    EXPECT_NO_THROW(registry.resolveAll());
    EXPECT_EQ(section::getterLookUps() - before, 3) << "one named getter and a table of two rows";
    // Resolved once: asking again looks nothing up.
    EXPECT_EQ(one.ref().member, "getV3_CHECKED");
    ASSERT_EQ(one.ref().statements.size(), 1u);
    EXPECT_EQ(one.ref().statements[0]->fetch, section::Fetch::MetricChecked);
    const section::TableGetters& rows = registry.table(kProbe, kKnownRows);
    ASSERT_EQ(rows.rows.size(), 2u);
    EXPECT_EQ(rows.rows[1].at(0).member, "getV2");
    registry.resolveAll();
    EXPECT_EQ(section::getterLookUps() - before, 3);
}

// A computed bind parameter whose statement the class lacks is found when
// the catalogue checks its classes, naming the statement it looked for.
TEST(SectionRecipes, AComputedBindWithoutItsStatementIsFoundAtTheCheck)
{
    // B5 of the probe is valued by the class's own getTRAN, not by a getB5.
    EXPECT_EQ(logicErrorOf([] { section::checkComputedBinds(kTran); }),
              "no statement getB5 for the computed bind B5 in clsProbeTran");
    static constexpr section::BindParam named[] = {{"B1", oradb::ORATYPE_NUMBER},
                                                   {"B5", oradb::ORATYPE_NUMBER, section::BindSource::Computed,
                                                    oradb::ORAPARM_INPUT, "getTRAN"}};
    static constexpr section::ClassDescriptor withItsStatement{"clsProbeTran", section::Kind::RowSet, named,
                                                               kProbeRecord, kTranStatements};
    EXPECT_NO_THROW(section::checkComputedBinds(withItsStatement));
    for (const catalogue::SectionRow& row : catalogue::sections())
        for (const section::ClassDescriptor* c : row.entry->classes)
            EXPECT_NO_THROW(section::checkComputedBinds(*c)) << row.text;
}

// Building the catalogue resolves every getter the program's sections run by
// name; after it, drawing every section's grid and the series of its rows,
// on every version it is offered, looks no getter up by its name.
TEST(SectionRecipes, NoDrawLooksAGetterUpByName)
{
    ASSERT_NO_THROW(catalogue::sections());
    EXPECT_GT(section::getterRegistry().namedCount(), 40u) << "the classes' own getters run by name";
    int drawn = 0;
    for (const catalogue::SectionRow& row : catalogue::sections()) {
        for (const std::string version : {"9", "10", "11"}) {
            if (!section::isOffered(row.entry->availability, version, "YES"))
                continue;
            SCOPED_TRACE(std::string(row.text) + " on version " + version);
            CheckRepository repo(row.text, version);
            Messages messages;
            const long before = section::getterLookUps();
            ui::FlexGrid grid;
            const section::DrawContext ctx{repo.db, repo.pairs.get(), &grid, 0, version};
            ASSERT_TRUE(row.entry->grid(ctx));
            const GridCells cells = cellsOf(grid);
            for (std::size_t r = 1; r < cells.size(); ++r) {
                ui::FlexGrid series;
                section::DrawContext seriesContext = ctx;
                seriesContext.grid = &series;
                if (row.entry->series.kind != section::SeriesKind::NotSupported)
                    drawn += row.entry->series.draw(seriesContext, clickOn(cells, static_cast<int>(r)));
            }
            EXPECT_EQ(section::getterLookUps(), before) << "a getter looked up by its name at a draw";
        }
    }
    EXPECT_GT(drawn, 100) << "series drawn";
}

// The catalogue's rows of the three sections: an interval click draws the
// grid, a double-click on a row draws that row's series by the row maps.
TEST(SummarySections, CatalogueEntryPoints)
{
    loadprofile::Repo repo;
    Screen screen(repo.db, std::move(repo.pairs));
    auto entry = [](std::string_view text) {
        const catalogue::SectionRow* e = catalogue::find(catalogue::sections(), text);
        EXPECT_NE(e, nullptr) << text;
        return e->entry;
    };
    auto label = [&] { return screen.grid.Rows() > 1 ? screen.grid.TextMatrix(1, 1).toStdString() : std::string(); };
    auto doubleClick = [&](std::string_view text, const char* version, int row) {
        screen.fillWithOldContent();
        return screen.showSeries(*entry(text), version, row);
    };

    EXPECT_TRUE(screen.showGrid(*entry("Load Profile"), "11"));
    EXPECT_EQ(label(), "DB time(s):");
    EXPECT_EQ(screen.grid.Cols(), 6);

    struct Case {
        std::string_view section;
        const char* version;
        int row;
        std::string label; // "" when nothing is drawn
    };
    const Case cases[] = {
        {"Load Profile", "10", 1, "Redo size:"},   {"Load Profile", "11", 1, "DB time(s):"},
        {"Load Profile", "9", 9, "Sorts:"},        {"Load Profile", "11", 9, "Parses:"},
        {"Load Profile", "10", 16, "Rows per Sort:"}, {"Load Profile", "11", 16, ""},
        {"Load Profile", "11", 11, "W/A MB processed:"}, {"Load Profile", "11", 14, "Rollbacks:"},
        {"Load Profile", "12", 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + " " + c.version + " row " + std::to_string(c.row));
        EXPECT_EQ(doubleClick(c.section, c.version, c.row), !c.label.empty());
        EXPECT_EQ(label(), c.label.empty() ? "old 1/1" : c.label);
    }
}

TEST(SummarySections, CatalogueRowMapsOfSnapshotAndCacheSizes)
{
    fixture::FixtureRepository fx;
    fx.snapshot(1, 1, 10, "2026-06-01 10:00:00", "2026-06-01 08:00:00");
    fx.snapshot(1, 1, 11, "2026-06-01 11:00:00", "2026-06-01 08:00:00");
    for (long long snap : {10, 11}) {
        sysstat(fx, snap, "logons current", 1);
        sysstat(fx, snap, "opened cursors current", 1);
        for (const char* name : {"db_block_size", "db_block_buffers", "db_cache_size", "db_keep_cache_size",
                                 "db_recycle_cache_size", "db_2k_cache_size", "db_4k_cache_size", "db_8k_cache_size",
                                 "db_16k_cache_size", "db_32k_cache_size", "shared_pool_size", "log_buffer"})
            fx.insert("STATS$PARAMETER", {{"SNAP_ID", snap}, {"NAME", name}, {"VALUE", "8192"}});
    }
    auto db = fx.open();
    Screen screen(db, loadPairs(db));
    struct Case {
        std::string_view section;
        int row;
        std::string label;
    };
    const Case cases[] = {
        {"Snapshot", 1, "Begin Snap:"}, {"Snapshot", 2, "End Snap:"}, {"Snapshot", 3, "Elapsed(mins):"},
        {"Snapshot", 4, "old 1/1"},     {"Cache Sizes", 1, "Buffer Cache(MB):"},
        {"Cache Sizes", 2, "Shared Pool(MB):"}, {"Cache Sizes", 3, "Std Block Size(KB):"},
        {"Cache Sizes", 4, "Log Buffer(KB):"},  {"Cache Sizes", 5, "old 1/1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + " row " + std::to_string(c.row));
        screen.fillWithOldContent();
        const catalogue::SectionRow* e = catalogue::find(catalogue::sections(), c.section);
        ASSERT_NE(e, nullptr);
        screen.showSeries(*e->entry, "9", c.row);
        EXPECT_EQ(screen.grid.TextMatrix(1, 1).toStdString(), c.label);
    }
    screen.fillWithOldContent();
    screen.showGrid(*catalogue::find(catalogue::sections(), "Cache Sizes")->entry, "9");
    EXPECT_EQ(screen.grid.TextMatrix(4, 1).toStdString(), "Log Buffer(KB):");
    EXPECT_EQ(screen.grid.TextMatrix(4, 4).toStdString(), "8");
}
