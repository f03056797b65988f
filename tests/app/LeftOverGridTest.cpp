// A double-click on a grid that is not the selected section's own: a series
// left on screen by an interval whose grid failed, and a section's grid left
// after another section was chosen. Either draws the series of the grid's own
// section, the same series its own grid draws, never the selected section's
// series keyed by rows that are not its own.
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "app/FormMain.h"
#include "tests/support/MessageRecorder.h"

namespace {

using Cells = std::vector<std::vector<std::string>>;

const char* const kWorkarea = "workarea memory allocated";

// Snapshots 1..5 of one 10.2 instance. The workarea memory allocated at
// snapshot s is 100 s², which "Instance Activity Stats[2]" lists with its
// begin and end value; the session cursor cache count is 7 but NULL at
// snapshot 3: the grids of the intervals 2-3 and 3-4, which list it, fail,
// while the workarea's series does not read it.
struct ActivityRepo {
    fixture::FixtureRepository fx;
    ActivityRepo()
    {
        addInstance(fx, 1, 1, "10.2.0.4.0", 1, 5);
        for (long long s = 1; s <= 5; ++s) {
            // What every interval's figures per transaction read.
            for (const char* name : {"user commits", "user rollbacks"})
                fx.insert("STATS$SYSSTAT", {{"SNAP_ID", s}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL},
                                            {"NAME", name}, {"VALUE", 10 * s}});
            fx.insert("STATS$SYSSTAT", {{"SNAP_ID", s}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL},
                                        {"NAME", "workarea memory allocated"}, {"VALUE", 100 * s * s}});
            fx.insert("STATS$SYSSTAT", {{"SNAP_ID", s}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL},
                                        {"NAME", "session cursor cache count"},
                                        {"VALUE", s == 3 ? fixture::Value{} : fixture::Value{7LL}}});
        }
    }
};

Cells cells(const ui::FlexGrid& g)
{
    Cells out(static_cast<std::size_t>(g.Rows()));
    for (int r = 0; r < g.Rows(); ++r)
        for (int c = 0; c < g.Cols(); ++c)
            out[static_cast<std::size_t>(r)].push_back(g.TextMatrix(r, c).toStdString());
    return out;
}

void selectSection(FormMain& form, const QString& text)
{
    for (int i = 0; i < form.ListSection.ListCount(); ++i)
        if (form.ListSection.List(i) == text)
            return form.ListSection.setListIndex(i);
    FAIL() << text.toStdString() << " is not offered";
}

// The data row whose cell 1 reads `text`; 0 when none does.
int rowNamed(const ui::FlexGrid& g, const char* text)
{
    for (int r = 1; r < g.Rows(); ++r)
        if (g.TextMatrix(r, 1) == QLatin1String(text))
            return r;
    return 0;
}

bool grey(const ui::FlexGrid& g) { return g.BackColor() == QColor(224, 224, 224); }

struct LeftOverGrid : ::testing::Test {
    ActivityRepo repo;
    Connected session{repo.fx};
    FormMain form;
    ui::FlexGrid& grid = form.MSFlexGridMain;

    void SetUp() override
    {
        ASSERT_TRUE(form.Form_Load("u", "t"));
        selectSection(form, QStringLiteral("Instance Activity Stats[2]"));
        form.ListSnapId.setListIndex(0);
    }

    void doubleClick(int row)
    {
        grid.setRow(row);
        form.MSFlexGridMain_DblClick();
    }

    // The workarea's series as its own grid draws it, checked against the
    // fixture's figures; the window is left showing it.
    Cells workareaSeries()
    {
        const int row = rowNamed(grid, kWorkarea);
        EXPECT_GT(row, 0);
        doubleClick(row);
        EXPECT_EQ(form.dispMode(), QStringLiteral("Col"));
        const Cells shown = cells(grid);
        EXPECT_EQ(shown.size(), 5u);
        EXPECT_EQ(shown.at(0), (std::vector<std::string>{"NO", "STATISTIC", "END TIME", "START VALUE", "END VALUE", "STATUS"}));
        for (int r = 1; r < static_cast<int>(shown.size()); ++r)
            EXPECT_EQ(shown.at(static_cast<std::size_t>(r)),
                      (std::vector<std::string>{std::to_string(r), kWorkarea, hourTime(r + 1),
                                                std::to_string(100 * r * r), std::to_string(100 * (r + 1) * (r + 1)),
                                                "OK"}));
        return shown;
    }
};

TEST_F(LeftOverGrid, ASeriesLeftByAFailedGridIsDrawnAgainFromAnyOfItsRows)
{
    const Cells series = workareaSeries();

    MessageRecorder messages;
    form.ListSnapId.setListIndex(1); // the interval 2-3: a count is NULL
    ASSERT_EQ(messages.entries().size(), 1u) << "the failing getter's box";
    EXPECT_EQ(form.dispMode(), QStringLiteral("All"));
    EXPECT_FALSE(grey(grid));
    ASSERT_EQ(cells(grid), series) << "the series stays";

    for (int row : {3, 1}) {
        SCOPED_TRACE(row);
        form.ListSnapId.setListIndex(2); // fails as well
        messages.clear();
        doubleClick(row);
        EXPECT_TRUE(messages.entries().empty());
        EXPECT_EQ(cells(grid), series);
        EXPECT_EQ(form.dispMode(), QStringLiteral("Col"));
        EXPECT_TRUE(grey(grid));
        EXPECT_TRUE(form.ToolbarTop.buttonEnabled(QStringLiteral("GRAPH_DISP")));
    }
}

TEST_F(LeftOverGrid, AGridLeftAfterAnotherSectionIsChosenKeysItsOwnSectionsSeries)
{
    const Cells series = workareaSeries();
    form.ListSnapId.setListIndex(0); // the grid again
    const Cells activityGrid = cells(grid);
    ASSERT_EQ(activityGrid.at(0).at(2), "START VALUE");

    // Choosing a section draws nothing: the activity rows stay.
    for (const char* other : {"Wait Events", "Instance Activity Stats[1]"}) {
        SCOPED_TRACE(other);
        form.ListSnapId.setListIndex(0);
        selectSection(form, QString::fromLatin1(other));
        ASSERT_EQ(cells(grid), activityGrid);
        MessageRecorder messages;
        doubleClick(rowNamed(grid, kWorkarea));
        EXPECT_TRUE(messages.entries().empty());
        EXPECT_EQ(cells(grid), series);
        EXPECT_EQ(form.dispMode(), QStringLiteral("Col"));
        EXPECT_TRUE(grey(grid));
        selectSection(form, QStringLiteral("Instance Activity Stats[2]"));
    }

    // An interval click shows the section chosen; its rows are its own again.
    selectSection(form, QStringLiteral("Instance Activity Stats[1]"));
    form.ListSnapId.setListIndex(0);
    const int commits = rowNamed(grid, "user commits");
    ASSERT_GT(commits, 0);
    doubleClick(commits);
    EXPECT_EQ(grid.TextMatrix(0, 2), QStringLiteral("END TIME"));
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("user commits"));
}

} // namespace
