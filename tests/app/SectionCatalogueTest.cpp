#include <gtest/gtest.h>

#include <set>

#include "tests/support/MessageRecorder.h"
#include "sections/SectionCatalogue.h"
#include "sections/common/SectionWiring.h"

namespace {

std::vector<std::string> offered(const std::string& version, const std::string& parallel)
{
    std::vector<std::string> out;
    for (const auto& e : catalogue::sections()) {
        if (catalogue::isOffered(e.availability(), version, parallel))
            out.emplace_back(e.text);
    }
    return out;
}

bool contains(const std::vector<std::string>& list, const std::string& text)
{
    return std::find(list.begin(), list.end(), text) != list.end();
}

TEST(SectionCatalogue, ListSizesByVersionAndRacFlag)
{
    struct Case {
        const char* version;
        const char* parallel;
        std::size_t size;
    };
    const Case cases[] = {
        {"9", "NO", 46},  {"9", "YES", 46},  {"10", "NO", 69}, {"10", "YES", 86}, {"11", "NO", 76},
        {"11", "YES", 94}, {"11", "yes", 76}, {"11", "Yes", 76}, {"11", "YES ", 76}, {"8", "YES", 0},
        {"10 ", "YES", 0}, {"", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.version) + "/" + c.parallel);
        const auto list = offered(c.version, c.parallel);
        EXPECT_EQ(list.size(), c.size);
        if (c.size) {
            EXPECT_EQ(list.front(), "Snapshot");
        }
    }
}

TEST(SectionCatalogue, SectionsOfOneVersionOrRacOnly)
{
    const auto v10rac = offered("10", "YES");
    const auto v11 = offered("11", "NO");
    const auto v11rac = offered("11", "YES");
    const auto v9 = offered("9", "YES");
    EXPECT_TRUE(contains(v11rac, "Interconnect Ping Stats"));
    EXPECT_FALSE(contains(v11, "Interconnect Ping Stats"));
    EXPECT_FALSE(contains(v10rac, "Interconnect Ping Stats"));
    for (const char* only11 : {"Foreground Wait Events", "OS Statistics - detail", "IO Stat by Function - summary",
                               "IO Stat by Function - detail", "Memory Target Advice", "Memory Dynamic Components",
                               "Memory Resize Operations"}) {
        SCOPED_TRACE(only11);
        EXPECT_TRUE(contains(v11, only11));
        EXPECT_FALSE(contains(v10rac, only11));
    }
    for (const char* not9 : {"SQL ordered by CPU TOTAL", "SQL ordered by CPU EXEC", "SQL ordered by Elapsed TOTAL",
                             "SQL ordered by Elapsed EXEC", "SQL ordered by I/O Wait TOTAL",
                             "SQL ordered by I/O Wait EXEC"})
        EXPECT_FALSE(contains(v9, not9)) << not9;
    for (const char* in9 : {"SQL ordered by Gets TOTAL", "SQL ordered by Gets EXEC", "SQL ordered by Reads TOTAL",
                            "SQL ordered by Reads EXEC", "SQL ordered by Executions", "SQL ordered by Parse Calls",
                            "SQL ordered by Sharable Memory", "SQL ordered by Version Count"})
        EXPECT_TRUE(contains(v9, in9)) << in9;
}

TEST(SectionCatalogue, TextsAndIdsAreUniqueAndInListOrder)
{
    const auto all = catalogue::sections();
    ASSERT_EQ(all.size(), 94u);
    std::set<std::string_view> texts;
    std::set<int> ids;
    int previous = -1;
    for (const auto& e : all) {
        EXPECT_TRUE(texts.insert(e.text).second) << e.text;
        EXPECT_TRUE(ids.insert(e.id).second) << e.id;
        EXPECT_GT(e.id, previous) << e.text;
        previous = e.id;
    }
    EXPECT_EQ(all[74].text, "Segments By CU Blocks Received");
    EXPECT_EQ(all[93].text, "init.ora Parameters");
    EXPECT_EQ(all[93].id, 180);
}

TEST(SectionCatalogue, FindMatchesExactTextOnly)
{
    const auto all = catalogue::sections();
    ASSERT_NE(catalogue::find(all, "Segments By CU Blocks Received"), nullptr);
    for (const char* miss : {"Segments by CU Blocks Received", "Buffer Wait Statistics", "Init.ora Parameters",
                             "Snapshot ", "ListSection", ""})
        EXPECT_EQ(catalogue::find(all, miss), nullptr) << miss;
}

TEST(SectionCatalogue, StatementButtonsOnlyForTheSqlRankings)
{
    int enabled = 0;
    for (const auto& e : catalogue::sections()) {
        const bool ranking = e.text.starts_with("SQL ordered by");
        EXPECT_EQ(e.statementButtons(), ranking) << e.text;
        enabled += e.statementButtons();
    }
    EXPECT_EQ(enabled, 16);
}

TEST(SectionCatalogue, SelectorsPassTheirKeys)
{
    std::vector<std::string> calls;
    auto record = [&](std::string prefix) {
        return [&calls, prefix](const section::DrawContext& ctx, const section::Keys& keys) {
            std::string line = prefix + ctx.version;
            for (const std::string& k : keys)
                line += "|" + k;
            calls.push_back(line);
            return true;
        };
    };
    const std::vector<std::string> cells = {"1", "B", "TS", "OWNER", "", "TABLE"};
    section::ClickedRow row{1, [&](int c) -> std::optional<std::string> {
                                if (c < 0 || c >= static_cast<int>(cells.size()))
                                    return std::nullopt;
                                return cells[static_cast<std::size_t>(c)];
                            }};
    section::DrawContext ctx;
    ctx.version = "10";

    EXPECT_TRUE((section::cellKey<1, 3, 4, 5>(record("key ")).draw(ctx, row)));
    EXPECT_FALSE(section::cellKey<6>(record("missing ")).draw(ctx, row)) << "a column the grid lacks draws nothing";
    EXPECT_TRUE(section::beginEnd<2>(record("begin "), record("end ")).draw(ctx, row));
    section::ClickedRow other{1, [](int c) { return std::optional<std::string>(c == 1 ? "b" : "x"); }};
    EXPECT_FALSE(section::beginEnd<2>(record("begin "), record("end ")).draw(ctx, other)) << "only \"B\" and \"E\"";
    EXPECT_TRUE(section::fixed(record("fixed ")).draw(ctx, other));

    EXPECT_EQ(calls, (std::vector<std::string>{"key 10|B|OWNER||TABLE", "begin 10|B|TS", "fixed 10"}));
}

TEST(SectionCatalogue, UndoSegmentStatsHasNoTimeSeries)
{
    MessageRecorder messages;
    const auto* undo = catalogue::find(catalogue::sections(), "Undo Segment Stats");
    ASSERT_NE(undo, nullptr);
    ASSERT_EQ(undo->entry->series.kind, section::SeriesKind::NotSupported);
    EXPECT_FALSE(undo->entry->series.draw({}, {1, [](int) { return std::optional<std::string>("x"); }}))
        << "nothing drawn: the window stays out of the series mode";
    EXPECT_EQ(messages.entries(),
              std::vector<MessageRecorder::Entry>{exclamation("The time series display is not supported.")});
}

} // namespace
