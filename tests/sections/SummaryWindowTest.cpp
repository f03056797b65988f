// "Load Profile" in the main window: an interval click draws the grid, a
// double-click draws the row's series on a grey background, a further
// double-click charts the column.
#include <gtest/gtest.h>

#include "LoadProfileFixture.h"
#include <sqlite3.h>

#include "app/FormMain.h"
#include "tests/app/ShellFixture.h"

using namespace sectiontest;

namespace {

bool grey(const ui::FlexGrid& g) { return g.BackColor() == QColor(224, 224, 224); }

void showLoadProfile(FormMain& form)
{
    for (int i = 0; i < form.ListSection.ListCount(); ++i)
        if (form.ListSection.List(i) == QStringLiteral("Load Profile"))
            form.ListSection.setListIndex(i);
    form.ListSnapId.setListIndex(0);
}

} // namespace

TEST(SummaryWindow, LoadProfileGridSeriesAndChart)
{
    loadprofile::Repo repo;
    Connected session(repo.fx);
    Messages messages;
    FormMain form;
    form.show();
    ASSERT_TRUE(form.Form_Load("u", "t"));
    showLoadProfile(form);
    ui::FlexGrid& grid = form.MSFlexGridMain;
    ASSERT_EQ(grid.TextMatrix(1, 1), QStringLiteral("Redo size:"));
    EXPECT_FALSE(grey(grid));

    grid.setRow(1);
    form.MSFlexGridMain_DblClick();
    EXPECT_EQ(form.dispMode(), QStringLiteral("Col"));
    EXPECT_TRUE(grey(grid));
    EXPECT_EQ(grid.TextMatrix(0, 2), QStringLiteral("END TIME"));
    EXPECT_EQ(grid.Rows(), 5);
    EXPECT_EQ(grid.TextMatrix(1, 3).toStdString(), loadprofile::expectedFigures(0).at("REDO_SIZE_S"));

    grid.setCol(3);
    form.MSFlexGridMain_DblClick();
    EXPECT_TRUE(form.MSChartCommon.isVisible());
    EXPECT_TRUE(messages.texts().empty());
}

TEST(SummaryWindow, ASeriesThatFailsLeavesTheGridAndItsColour)
{
    loadprofile::Repo repo(3); // 'DB time' is missing at snapshot 13
    sqlite3_exec(repo.fx.handle(), "UPDATE STATS$DATABASE_INSTANCE SET VERSION = '11.2.0.3.0'", nullptr, nullptr,
                 nullptr);
    Connected session(repo.fx);
    Messages messages;
    FormMain form;
    form.show();
    ASSERT_TRUE(form.Form_Load("u", "t"));
    showLoadProfile(form);
    ui::FlexGrid& grid = form.MSFlexGridMain;
    ASSERT_EQ(grid.TextMatrix(1, 1), QStringLiteral("DB time(s):"));

    grid.setRow(1);
    form.MSFlexGridMain_DblClick();
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"(clsLoadProfile){getDB_TIME} Error"});
    EXPECT_EQ(grid.TextMatrix(0, 2), QStringLiteral("PER SECOND"));
    EXPECT_FALSE(grey(grid));
    EXPECT_EQ(form.dispMode(), QStringLiteral("All"));
}
