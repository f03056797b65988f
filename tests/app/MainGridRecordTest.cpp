// The record of what the main grid shows, which a double-click keys its
// series by: it says nothing from the moment any draw starts, is set only by
// a draw that ends well, goes back to what it was when the routine reports
// nothing drawn, and stays empty after a routine that throws (the grid may be
// half-drawn: none of its rows may key a series).
#include <gtest/gtest.h>

#include <stdexcept>

#include "ShellFixture.h"
#include "app/FormMain.h"
#include "app/MainGridContent.h"
#include "sections/common/SectionWiring.h"
#include "tests/support/MessageRecorder.h"

namespace {

using Kind = MainGridContent::Kind;

TEST(MainGridRecord, EmptyWhileADrawRunsAndSetOnlyByOneThatEndsWell)
{
    enum class Ends { Drawn, NothingDrawn, Throws };
    struct Case {
        const char* what;
        Ends ends;
        Kind after;
        int sectionAfter;
    };
    const Case cases[] = {
        {"drawn", Ends::Drawn, Kind::Series, 7},
        {"nothing drawn", Ends::NothingDrawn, Kind::SectionGrid, 3},
        {"thrown", Ends::Throws, Kind::Nothing, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MainGridRecord record;
        record.draw({Kind::SectionGrid, 3, "10", 0, {}}, [] { return true; });
        ASSERT_EQ(record.content().kind, Kind::SectionGrid);

        Kind during = Kind::SectionGrid;
        int sectionDuring = 0;
        const auto routine = [&] {
            during = record.content().kind;
            sectionDuring = record.content().sectionId;
            if (c.ends == Ends::Throws)
                throw std::out_of_range("row");
            return c.ends == Ends::Drawn;
        };
        const MainGridContent drawn{Kind::Series, 7, "10", 2, {std::string("k")}};
        if (c.ends == Ends::Throws)
            EXPECT_THROW(record.draw(drawn, routine), std::out_of_range);
        else
            EXPECT_EQ(record.draw(drawn, routine), c.ends == Ends::Drawn);
        EXPECT_EQ(during, Kind::Nothing);
        EXPECT_EQ(sectionDuring, -1);
        EXPECT_EQ(record.content().kind, c.after);
        EXPECT_EQ(record.content().sectionId, c.sectionAfter);
        if (c.ends == Ends::Drawn) {
            EXPECT_EQ(record.content().fromRow, 2);
            EXPECT_EQ(record.content().fromCells, (std::vector<std::optional<std::string>>{"k"}));
        }
    }
}

// An instance choice keys the grid it drew for the new list's first interval
// on the chosen instance's version; whatever else the grid shows keeps the
// version it was drawn on (a grid of the list before, which no draw of the
// choice replaced, is another instance's).
TEST(MainGridRecord, AnInstanceChoiceKeysOnlyTheGridItDrewOnTheChosenVersion)
{
    struct Case {
        const char* what;
        Kind kind;
        bool listReplacedAfterTheDraw;
        const char* after;
    };
    const Case cases[] = {
        {"the choice's own grid", Kind::SectionGrid, false, "9"},
        {"a grid of the list before", Kind::SectionGrid, true, "11"},
        {"a series", Kind::Series, false, "11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MainGridRecord record;
        record.draw({c.kind, 3, "11", 0, {}}, [] { return true; });
        if (c.listReplacedAfterTheDraw)
            record.intervalListReplaced();
        record.chosenInstanceVersion("9");
        EXPECT_EQ(record.content().version, c.after);
        EXPECT_EQ(record.content().kind, c.kind);
    }
}

// The dispatchers draw through the record: a section's grid routine or its
// series routine that throws, through the main window's handlers, leaves
// rows that key no series, although the grid the routine left has a value in
// every key cell and an earlier draw had recorded a grid.
// One 10.2 instance with snapshots 1..4.
struct FourSnapshots {
    fixture::FixtureRepository fx;
    FourSnapshots() { addInstance(fx, 1, 1, "10.2.0.4.0", 1, 4); }
};

struct ThrowingDraw : ::testing::Test {
    FourSnapshots repo;
    Connected session{repo.fx};
    FormMain form;
    section::SectionEntry entry;
    std::vector<catalogue::SectionRow> table{{"Snapshot", 0, &entry}};
    bool gridThrows = false;
    bool seriesThrows = false;
    std::vector<std::string> calls;
    std::vector<Kind> recordedWhileDrawing;

    // A grid whose rows key a series by cell 1.
    void drawKeyedGrid()
    {
        ui::FlexGrid& g = form.MSFlexGridMain;
        g.setCols(3);
        g.setRows(3);
        for (int r = 1; r < 3; ++r) {
            g.setTextMatrix(r, 1, QStringLiteral("item%1").arg(r));
            g.setCellValue(r, 1, "item" + std::to_string(r));
        }
    }

    void SetUp() override
    {
        ASSERT_TRUE(form.Form_Load("u", "t"));
        entry.grid = [this](const section::DrawContext&) {
            recordedWhileDrawing.push_back(form.mainGridContent().kind);
            calls.push_back("grid");
            drawKeyedGrid();
            if (gridThrows)
                throw std::out_of_range("row");
            return true;
        };
        entry.series = section::cellKey<1>([this](const section::DrawContext&, const section::Keys& k) {
            recordedWhileDrawing.push_back(form.mainGridContent().kind);
            calls.push_back("series " + k[0]);
            drawKeyedGrid();
            if (seriesThrows)
                throw std::out_of_range("row");
            return true;
        });
        form.setSectionTable(table);
        form.ListSnapId.setListIndex(0);
        ASSERT_EQ(form.mainGridContent().kind, Kind::SectionGrid);
    }

    void doubleClick(int row)
    {
        form.MSFlexGridMain.setRow(row);
        form.MSFlexGridMain_DblClick();
    }
};

TEST_F(ThrowingDraw, AGridRoutineThatThrowsLeavesNoRowToKeyAnything)
{
    gridThrows = true;
    MessageRecorder messages;
    form.ListSnapId.setListIndex(1);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"(FormMain){ListSnapId_Click} Error"});
    EXPECT_EQ(form.mainGridContent().kind, Kind::Nothing);
    // What it drew before it threw is nobody's: the header row alone stays.
    EXPECT_EQ(form.MSFlexGridMain.Rows(), form.MSFlexGridMain.FixedRows());
    EXPECT_EQ(calls, (std::vector<std::string>{"grid", "grid"}));
    EXPECT_EQ(recordedWhileDrawing, (std::vector<Kind>{Kind::Nothing, Kind::Nothing}));

    // The next grid that draws keys its rows again.
    gridThrows = false;
    form.ListSnapId.setListIndex(2);
    doubleClick(2);
    EXPECT_EQ(form.dispMode(), QStringLiteral("Col"));
    EXPECT_EQ(calls, (std::vector<std::string>{"grid", "grid", "grid", "series item2"}));
}

TEST_F(ThrowingDraw, ASeriesRoutineThatThrowsLeavesRowsThatKeyNothing)
{
    seriesThrows = true;
    MessageRecorder messages;
    doubleClick(1);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"(FormMain){MSFlexGridMain_DblClick} Error"});
    EXPECT_EQ(form.mainGridContent().kind, Kind::Nothing);
    messages.clear();
    seriesThrows = false;
    doubleClick(2);
    EXPECT_TRUE(messages.entries().empty());
    EXPECT_EQ(form.dispMode(), QStringLiteral("All"));
    EXPECT_EQ(calls, (std::vector<std::string>{"grid", "series item1"}));
    EXPECT_EQ(recordedWhileDrawing, (std::vector<Kind>{Kind::Nothing, Kind::Nothing}));
}

} // namespace
