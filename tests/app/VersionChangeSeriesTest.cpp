// An instance of another version chosen: the grid the choice draws for its
// first interval is the chosen instance's, and a double-click on one of its
// rows draws that row's series at once, with no interval clicked first.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <string>
#include <vector>

#include "InstanceChoice.h"
#include "ShellFixture.h"
#include "app/FormMain.h"
#include "tests/sections/GridCells.h"
#include "tests/support/MessageRecorder.h"

namespace {

using sectiontest::cellsOf;

int columnHeaded(const ui::FlexGrid& g, const char* header)
{
    for (int c = 0; c < g.Cols(); ++c)
        if (g.TextMatrix(0, c) == QLatin1String(header))
            return c;
    return -1;
}

int rowNamed(const ui::FlexGrid& g, const char* name)
{
    const int col = columnHeaded(g, "NAME");
    for (int r = 1; r < g.Rows(); ++r)
        if (g.TextMatrix(r, col) == QLatin1String(name))
            return r;
    return -1;
}

TEST(VersionChange, ADoubleClickOnTheGridAnInstanceOfAnotherVersionDrewDrawsItsSeries)
{
    struct Case {
        const char* what;
        const char* row;  // the Snapshot grid's row double-clicked
        const char* time; // the series' time column
        long long firstSnap; // the snapshot of the first interval the series shows in that row
    };
    const Case cases[] = {
        {"start snapshot", "Begin Snap:", "START TIME", 11},
        {"end snapshot", "End Snap:", "END TIME", 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An Oracle 11 instance, then an Oracle 9 one with snapshots 11..14.
        fixture::FixtureRepository repo;
        addInstance(repo, 1, 1, "11.2.0.3.0", 1, 4);
        addInstance(repo, 2, 1, "9.2.0.8.0", 11, 14);
        Connected session(repo);
        MessageRecorder messages;
        FormMain form;
        ASSERT_TRUE(form.Form_Load("u", "t"));
        form.show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        ASSERT_EQ(form.version(), "11");

        chooseInstance(form, 1);
        ASSERT_EQ(form.version(), "9");
        ui::FlexGrid& grid = form.MSFlexGridMain;
        ASSERT_TRUE(showsInterval(grid, 11, 12));
        const int row = rowNamed(grid, c.row);
        ASSERT_GT(row, 0);

        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {},
                           grid.visualRect(grid.model()->index(row, columnHeaded(grid, "NAME"))).center());
        EXPECT_TRUE(messages.entries().empty());
        EXPECT_EQ(form.dispMode(), QStringLiteral("Col"));
        EXPECT_EQ(grid.BackColor(), QColor(224, 224, 224));
        // One row for each of the three intervals, the snapshot of the row
        // double-clicked in each: its time and its id.
        ASSERT_EQ(grid.Rows(), 4);
        const int time = columnHeaded(grid, c.time);
        const int id = columnHeaded(grid, "SNAP ID");
        ASSERT_GE(time, 0);
        ASSERT_GE(id, 0);
        for (int r = 1; r <= 3; ++r) {
            EXPECT_EQ(grid.TextMatrix(r, time).toStdString(), hourTime(c.firstSnap + r - 1)) << "row " << r;
            EXPECT_EQ(grid.TextMatrix(r, id).toStdString(), std::to_string(c.firstSnap + r - 1)) << "row " << r;
        }
    }
}

} // namespace
