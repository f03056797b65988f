// The main window through its real widgets: the grid's current cell across
// every view switch (the chart pager draws the current column), and the rows
// the lower grids keep in view.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>

#include <functional>

#include "GridInput.h"
#include "PagerRepository.h"
#include "ShellFixture.h"
#include "app/FormMain.h"
#include "tests/support/MessageRecorder.h"

namespace {

using namespace gridinput;

constexpr int kIntervals = 330; // 17 chart pages of 20 points, the last one of 10

// Page p of the column: the title, the labels (the END TIME of each row, ""
// past the last row) and the values (figure(row), 0 past the last row).
void expectPage(const FormMain& form, const QString& header, int page, double axisMax,
                const std::function<double(int row)>& figure)
{
    const ui::Chart& chart = form.MSChartCommon;
    const ui::FlexGrid& grid = form.MSFlexGridMain;
    const int timeCol = columnHeaded(grid, QStringLiteral("END TIME"));
    EXPECT_EQ(chart.TitleText(), QStringLiteral("%1[%2/17]").arg(header).arg(page));
    const QStringList labels = chart.drawnLabels();
    const std::vector<double> values = chart.drawnValues();
    ASSERT_EQ(labels.size(), 20);
    ASSERT_EQ(values.size(), 20u);
    for (int k = 1; k <= 20; ++k) {
        const int row = (page - 1) * 20 + k;
        const bool inTable = row <= kIntervals;
        EXPECT_EQ(labels[k - 1], inTable ? grid.TextMatrix(row, timeCol) : QString()) << "page " << page << " point " << k;
        EXPECT_DOUBLE_EQ(values[static_cast<std::size_t>(k - 1)], inTable ? figure(row) : 0.0)
            << "page " << page << " point " << k;
    }
    EXPECT_FALSE(chart.ValueScaleAuto());
    EXPECT_DOUBLE_EQ(chart.ValueScaleMaximum(), axisMax);
    EXPECT_DOUBLE_EQ(chart.ValueScaleMinimum(), 0.0);
}

class MainWindowViews : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(showFirstInterval(form, QStringLiteral("Load Profile")));
        ASSERT_EQ(grid.TextMatrix(1, 1), QStringLiteral("Redo size:"));
    }

    fixture::FixtureRepository repo;
    Connected session{pagerRepository(repo, kIntervals)};
    MessageRecorder messages;
    FormMain form;
    ui::FlexGrid& grid = form.MSFlexGridMain;
};

TEST_F(MainWindowViews, TheChartPagerDrawsTheClickedColumnOnEveryPage)
{
    doubleClickCell(grid, 1, 1);
    ASSERT_EQ(form.dispMode(), QStringLiteral("Col"));
    ASSERT_EQ(grid.Rows(), kIntervals + 1);
    const int perSecond = columnHeaded(grid, QStringLiteral("PER SECOND"));
    const int perTransaction = columnHeaded(grid, QStringLiteral("PER TRANSACTION"));
    ASSERT_GT(perSecond, 0);
    ASSERT_GT(perTransaction, 0);
    EXPECT_EQ(grid.TextMatrix(7, perSecond), QStringLiteral("7"));

    // The grid has the focus when the chart view hides it.
    doubleClickCell(grid, 1, perSecond);
    ASSERT_TRUE(form.MSChartCommon.isVisible());
    EXPECT_FALSE(grid.isVisible());
    EXPECT_EQ(grid.Col(), perSecond);
    // k per second: the largest, 330, gives the axis 0 to 400 on every page.
    auto second = [](int row) { return static_cast<double>(row); };
    expectPage(form, QStringLiteral("PER SECOND"), 1, 400, second);
    for (int page = 2; page <= 17; ++page) {
        form.ToolbarTop.click(QStringLiteral("GRAPH_RIGHT"));
        expectPage(form, QStringLiteral("PER SECOND"), page, 400, second);
    }
    form.ToolbarTop.click(QStringLiteral("GRAPH_START"));
    expectPage(form, QStringLiteral("PER SECOND"), 1, 400, second);
    form.ToolbarTop.click(QStringLiteral("GRAPH_MAX"));
    expectPage(form, QStringLiteral("PER SECOND"), 17, 400, second);
    form.ToolbarTop.click(QStringLiteral("GRAPH_LEFT"));
    expectPage(form, QStringLiteral("PER SECOND"), 16, 400, second);

    // Back to the list: the current cell is where the user left it, and the
    // next column charts as itself.
    form.ToolbarTop.click(QStringLiteral("LIST"));
    EXPECT_TRUE(grid.isVisible());
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Col(), perSecond);
    doubleClickCell(grid, 1, perTransaction);
    ASSERT_TRUE(form.MSChartCommon.isVisible());
    // 300 * k per transaction: the largest, 99000, gives the axis 0 to 100000.
    auto transaction = [](int row) { return 300.0 * row; };
    expectPage(form, QStringLiteral("PER TRANSACTION"), 1, 100000, transaction);
    form.ToolbarTop.click(QStringLiteral("GRAPH_RIGHT"));
    expectPage(form, QStringLiteral("PER TRANSACTION"), 2, 100000, transaction);
    form.ToolbarTop.click(QStringLiteral("GRAPH_END"));
    expectPage(form, QStringLiteral("PER TRANSACTION"), 17, 100000, transaction);
    form.ToolbarTop.click(QStringLiteral("GRAPH_DISP")); // disabled while a chart is shown
    expectPage(form, QStringLiteral("PER TRANSACTION"), 17, 100000, transaction);

    form.ToolbarTop.click(QStringLiteral("LIST"));
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Col(), perTransaction);
    // GRAPH_DISP charts the same column again.
    form.ToolbarTop.click(QStringLiteral("GRAPH_DISP"));
    expectPage(form, QStringLiteral("PER TRANSACTION"), 1, 100000, transaction);
    EXPECT_TRUE(messages.texts().empty());
}

TEST_F(MainWindowViews, TheCurrentCellSurvivesTheStatementAndPlanViews)
{
    // The last column of a row: a move "to the next cell" would wrap to the
    // next row.
    const int last = grid.Cols() - 1;
    for (auto [row, col] : {std::pair{3, 2}, std::pair{5, last}}) {
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(grid, row, col));
        ASSERT_TRUE(grid.hasFocus());
        ASSERT_EQ(grid.Row(), row);
        ASSERT_EQ(grid.Col(), col);
        for (const char* key : {"SQL", "GRID", "PLAN", "GRID", "SQL", "PLAN", "GRID"}) {
            form.ToolbarTop_ButtonClick(QString::fromLatin1(key));
            EXPECT_EQ(grid.Row(), row) << "after " << key;
            EXPECT_EQ(grid.Col(), col) << "after " << key;
        }
        EXPECT_TRUE(grid.isVisible());
    }
}

// Every row of a grid the wheel does not scroll is in view whole.
void expectAllRowsInView(const ui::FlexGrid& grid)
{
    const int viewBottom = grid.viewport()->rect().bottom();
    for (int r = 1; r < grid.Rows(); ++r) {
        const QRect cell = grid.visualRect(grid.model()->index(r, 1));
        EXPECT_TRUE(cell.top() >= 0 && cell.bottom() <= viewBottom)
            << "row " << r << " of " << grid.Rows() << " at " << cell.top() << ".." << cell.bottom() << ", view to "
            << viewBottom;
    }
    // The header row is as high as the others, or as its text needs.
    EXPECT_EQ(grid.horizontalHeader()->height(), std::max(grid.rowHeightPixels(), grid.headerTextHeight()));
}

TEST_F(MainWindowViews, TheGridsShowEveryRowTheWheelLeavesUnscrolled)
{
    // Load Profile of Oracle 9 and 10: 16 rows and the header, all in view.
    ASSERT_EQ(grid.Rows(), 17);
    EXPECT_EQ(grid.TextMatrix(16, 1), QStringLiteral("Rows per Sort:"));
    QTest::qWait(20);
    EXPECT_FALSE(grid.horizontalScrollBar()->isVisible());
    expectAllRowsInView(grid);

    // A horizontal scroll bar: 17 rows are still in view.
    grid.setColWidth(1, 40000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid.horizontalScrollBar()->isVisible(); }));
    expectAllRowsInView(grid);

    // One row more scrolls, and the wheel reaches the last row.
    grid.setRows(18);
    grid.setTextMatrix(17, 1, QStringLiteral("last"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid.verticalScrollBar()->maximum() > 0; }));
    EXPECT_GT(grid.visualRect(grid.model()->index(17, 1)).bottom(), grid.viewport()->rect().bottom());
    for (int notch = 0; notch < 5; ++notch)
        form.m_CWheel_MouseWheel(-1);
    QTest::qWait(20);
    EXPECT_GT(grid.TopRow(), 1);
    EXPECT_LE(grid.visualRect(grid.model()->index(17, 1)).bottom(), grid.viewport()->rect().bottom());

    for (ui::FlexGrid* other : {&form.MSFlexGridSql, &form.MSFlexGridPlan})
        EXPECT_EQ(other->rowHeightPixels(), grid.rowHeightPixels());
}

} // namespace
