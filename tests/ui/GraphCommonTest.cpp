#include "tests/support/MessageRecorder.h"
#include "app/clsGraphCommon.h"
#include "platform/ui/Chart.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Toolbar.h"

#include <QLocale>
#include <QValueAxis>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace {

const char* const kChartKeys[] = {"GRAPH_START", "GRAPH_LEFT", "GRAPH_DISP", "GRAPH_MAX",
                                  "LIST", "GRAPH_RIGHT", "GRAPH_END"};

QString timeOf(int row) { return QStringLiteral("2026/03/%1 10:00").arg(row, 2, 10, QLatin1Char('0')); }

// A time-series table as the display routines build it:
// NO | NAME | END TIME | PER SECOND | PER TRANSACTION | STATUS.
void fillSeries(ui::FlexGrid& grid, const std::vector<QString>& perSecond, const QString& timeHeader = "END TIME")
{
    const QStringList headers = {"NO", "NAME", timeHeader, "PER SECOND", "PER TRANSACTION", "STATUS"};
    grid.Clear();
    grid.setCols(static_cast<int>(headers.size()));
    grid.setRows(1 + static_cast<int>(perSecond.size()));
    for (int c = 0; c < headers.size(); ++c)
        grid.setTextArray(c, headers[c]);
    for (int r = 1; r < grid.Rows(); ++r) {
        grid.setTextMatrix(r, 0, QString::number(r));
        grid.setTextMatrix(r, 1, "redo size");
        grid.setTextMatrix(r, 2, timeOf(r));
        grid.setTextMatrix(r, 3, perSecond[static_cast<std::size_t>(r - 1)]);
        grid.setTextMatrix(r, 4, "1");
        grid.setTextMatrix(r, 5, "OK");
    }
    grid.setCol(3);
}

std::vector<QString> numbers(int n, int first = 1)
{
    std::vector<QString> v;
    for (int i = 0; i < n; ++i)
        v.push_back(QString::number(first + i));
    return v;
}

struct Pager : ::testing::Test {
    ui::FlexGrid grid;
    ui::Chart chart;
    ui::Toolbar toolbar;
    clsGraphCommon pager;
    MessageRecorder recorder;

    std::map<std::string, bool> buttons() const
    {
        std::map<std::string, bool> on;
        for (const char* k : kChartKeys)
            on[k] = toolbar.buttonEnabled(k);
        return on;
    }
    static std::map<std::string, bool> expect(std::initializer_list<const char*> enabled)
    {
        std::map<std::string, bool> on;
        for (const char* k : kChartKeys)
            on[k] = false;
        for (const char* k : enabled)
            on[k] = true;
        return on;
    }
    bool open()
    {
        return pager.Initialize(grid, chart, toolbar) && pager.StartPage();
    }
};

TEST_F(Pager, TwentyIntervalsMakeOnePageWithOnlyListEnabled)
{
    fillSeries(grid, numbers(20));
    ASSERT_TRUE(open());
    EXPECT_EQ(pager.LastPage(), 1);
    EXPECT_EQ(chart.TitleText(), "PER SECOND[1/1]");
    EXPECT_EQ(chart.RowCount(), 20);
    for (int k = 1; k <= 20; ++k) {
        EXPECT_EQ(chart.RowLabel(k, 1), timeOf(k));
        EXPECT_EQ(chart.value(k, 1), k);
    }
    EXPECT_EQ(buttons(), expect({"LIST"}));
    EXPECT_TRUE(chart.Visible());
    EXPECT_FALSE(chart.ValueScaleAuto());
    EXPECT_EQ(chart.ValueScaleMaximum(), 20);
    EXPECT_EQ(chart.ValueScaleMinimum(), 0);
    // What Refresh handed to the chart itself.
    EXPECT_EQ(chart.drawnValues().size(), 20u);
    EXPECT_EQ(chart.drawnValues()[19], 20);
    EXPECT_EQ(chart.drawnLabels().front(), timeOf(1));
    const auto axes = chart.chart()->axes(Qt::Vertical);
    ASSERT_EQ(axes.size(), 1);
    EXPECT_EQ(static_cast<QValueAxis*>(axes.front())->max(), 20);
    EXPECT_EQ(static_cast<QValueAxis*>(axes.front())->min(), 0);
    EXPECT_TRUE(recorder.entries().empty());
}

TEST_F(Pager, TwentyOneIntervalsMakeTwoPages)
{
    fillSeries(grid, numbers(21, 100));
    ASSERT_TRUE(open());
    EXPECT_EQ(pager.LastPage(), 2);
    EXPECT_EQ(chart.TitleText(), "PER SECOND[1/2]");
    EXPECT_EQ(buttons(), expect({"GRAPH_MAX", "LIST", "GRAPH_RIGHT", "GRAPH_END"}));

    ASSERT_TRUE(pager.AtferPage());
    EXPECT_EQ(pager.CurrentPage(), 2);
    EXPECT_EQ(pager.PageTopRow(), 21);
    EXPECT_EQ(chart.TitleText(), "PER SECOND[2/2]");
    EXPECT_EQ(chart.RowLabel(1, 1), timeOf(21));
    EXPECT_EQ(chart.value(1, 1), 120);
    for (int k = 2; k <= 20; ++k) {
        EXPECT_EQ(chart.RowLabel(k, 1), "");
        EXPECT_EQ(chart.value(k, 1), 0);
    }
    EXPECT_EQ(buttons(), expect({"GRAPH_START", "GRAPH_LEFT", "GRAPH_MAX", "LIST"}));
    EXPECT_EQ(chart.drawnLabels().size(), 20);  // unused points keep their place
}

TEST_F(Pager, MiddlePageEnablesAllButDisp)
{
    fillSeries(grid, numbers(45));
    ASSERT_TRUE(open());
    ASSERT_TRUE(pager.AtferPage());
    EXPECT_EQ(chart.TitleText(), "PER SECOND[2/3]");
    EXPECT_EQ(chart.RowLabel(1, 1), timeOf(21));
    EXPECT_EQ(buttons(), expect({"GRAPH_START", "GRAPH_LEFT", "GRAPH_MAX", "LIST", "GRAPH_RIGHT", "GRAPH_END"}));
    ASSERT_TRUE(pager.EndPage());
    EXPECT_EQ(pager.PageTopRow(), 41);
    EXPECT_EQ(chart.RowLabel(5, 1), timeOf(45));
    EXPECT_EQ(chart.RowLabel(6, 1), "");
    ASSERT_TRUE(pager.BeforePage());
    ASSERT_TRUE(pager.StartPage());
    EXPECT_EQ(chart.TitleText(), "PER SECOND[1/3]");
}

TEST_F(Pager, MovesPastEitherEndChangeNothing)
{
    fillSeries(grid, numbers(30));
    ASSERT_TRUE(open());
    chart.setTitleText("untouched");
    toolbar.setButtonEnabled("GRAPH_DISP", true);
    EXPECT_TRUE(pager.BeforePage());
    EXPECT_EQ(pager.CurrentPage(), 1);
    EXPECT_EQ(chart.TitleText(), "untouched");
    EXPECT_TRUE(toolbar.buttonEnabled("GRAPH_DISP"));

    ASSERT_TRUE(pager.EndPage());
    chart.setTitleText("untouched");
    EXPECT_TRUE(pager.AtferPage());
    EXPECT_EQ(pager.CurrentPage(), 2);
    EXPECT_EQ(chart.TitleText(), "untouched");
}

TEST_F(Pager, MaximumPageIsThePageOfTheFirstLargestValue)
{
    std::vector<QString> v = numbers(50);
    v[24] = "900";  // row 25, page 2
    v[44] = "900";  // row 45, page 3
    v[3] = "-5000";
    fillSeries(grid, v);
    ASSERT_TRUE(open());
    EXPECT_EQ(pager.MaxValue(), 900);
    EXPECT_EQ(pager.MaxRow(), 25);
    EXPECT_EQ(chart.ValueScaleMaximum(), 900);
    EXPECT_EQ(chart.value(4, 1), 0);   // a negative figure is drawn as 0
    ASSERT_TRUE(pager.MaxValuePage());
    EXPECT_EQ(pager.CurrentPage(), 2);
    EXPECT_EQ(pager.PageTopRow(), 21);
    EXPECT_EQ(chart.value(5, 1), 900);
}

// The largest value on either side of each page boundary, on a partial last
// page and in a table of exactly one or two full pages: the page that holds
// it, where it is drawn there, and how many points the last page labels.
TEST_F(Pager, MaximumAtPageBoundariesAndOnThePartialLastPage)
{
    struct Case {
        int rows;      // data rows of the table
        int maxRow;    // the grid row holding the largest value
        int pages;     // 20 rows to a page
        int maxPage;   // the page holding maxRow
        int maxPoint;  // its point on that page
        int lastPoints; // labelled points on the last page
    } cases[] = {
        {45, 20, 3, 1, 20, 5}, {45, 21, 3, 2, 1, 5},  {45, 40, 3, 2, 20, 5}, {45, 41, 3, 3, 1, 5},
        {45, 43, 3, 3, 3, 5},  {45, 45, 3, 3, 5, 5},  {20, 20, 1, 1, 20, 20}, {20, 1, 1, 1, 1, 20},
        {40, 40, 2, 2, 20, 20}, {41, 41, 3, 3, 1, 1}, {21, 20, 2, 1, 20, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows, maximum at row " << c.maxRow);
        std::vector<QString> v = numbers(c.rows);
        v[static_cast<std::size_t>(c.maxRow - 1)] = "5000";
        fillSeries(grid, v);
        ASSERT_TRUE(open());
        EXPECT_EQ(pager.LastPage(), c.pages);
        EXPECT_EQ(pager.MaxRow(), c.maxRow);
        EXPECT_EQ(pager.MaxPage(), c.maxPage);
        EXPECT_EQ(pager.MaxPageTopRow(), (c.maxPage - 1) * 20 + 1);

        ASSERT_TRUE(pager.MaxValuePage());
        EXPECT_EQ(pager.CurrentPage(), c.maxPage);
        EXPECT_EQ(chart.TitleText(), QStringLiteral("PER SECOND[%1/%2]").arg(c.maxPage).arg(c.pages));
        EXPECT_EQ(chart.value(c.maxPoint, 1), 5000);
        EXPECT_EQ(chart.RowLabel(c.maxPoint, 1), timeOf(c.maxRow));
        for (int k = 1; k <= 20; ++k)
            EXPECT_EQ(chart.value(k, 1) == 5000, k == c.maxPoint) << "point " << k;

        // Page by page from the first: each starts 20 rows after the one
        // before, and the walk stops on the last.
        ASSERT_TRUE(pager.StartPage());
        for (int page = 1; page <= c.pages; ++page) {
            EXPECT_EQ(pager.CurrentPage(), page);
            EXPECT_EQ(chart.RowLabel(1, 1), timeOf((page - 1) * 20 + 1));
            ASSERT_TRUE(pager.AtferPage());
        }
        EXPECT_EQ(pager.CurrentPage(), c.pages);

        ASSERT_TRUE(pager.EndPage());
        EXPECT_EQ(pager.PageTopRow(), (c.pages - 1) * 20 + 1);
        for (int k = 1; k <= 20; ++k) {
            SCOPED_TRACE(testing::Message() << "last page, point " << k);
            const int row = (c.pages - 1) * 20 + k;
            EXPECT_EQ(chart.RowLabel(k, 1), k <= c.lastPoints ? timeOf(row) : QString());
            EXPECT_EQ(chart.value(k, 1), k > c.lastPoints ? 0 : row == c.maxRow ? 5000 : row);
        }
        EXPECT_EQ(buttons(), c.pages == 1 ? expect({"LIST"}) : expect({"GRAPH_START", "GRAPH_LEFT", "GRAPH_MAX", "LIST"}));
    }
}

TEST_F(Pager, ColumnWithoutPositiveValuesGetsAxisZeroToOne)
{
    fillSeries(grid, {"0", "-3", "", "-.5", "0"});
    ASSERT_TRUE(open());
    EXPECT_EQ(pager.MaxValue(), 0);
    EXPECT_EQ(chart.ValueScaleMaximum(), 1);
    EXPECT_EQ(chart.ValueScaleMinimum(), 0);
    ASSERT_TRUE(pager.MaxValuePage());
    EXPECT_EQ(pager.CurrentPage(), 1);
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(chart.value(k, 1), 0);
    EXPECT_EQ(chart.RowLabel(3, 1), timeOf(3));  // an empty cell keeps its label
}

TEST_F(Pager, OracleNumberTextIsReadAsNumbers)
{
    fillSeries(grid, {".5", "12.25", "1E+3", "-.25", " 7 "});
    ASSERT_TRUE(open());
    EXPECT_EQ(chart.value(1, 1), 0.5);
    EXPECT_EQ(chart.value(2, 1), 12.25);
    EXPECT_EQ(chart.value(3, 1), 1000);
    EXPECT_EQ(chart.value(4, 1), 0);
    EXPECT_EQ(chart.value(5, 1), 7);
    EXPECT_EQ(pager.MaxRow(), 3);
    EXPECT_EQ(chart.ValueScaleMaximum(), 1000);
}

// The grid's figures are written with a '.' decimal point whatever the
// desktop's locale, and the chart reads them so. This case runs once more
// under a comma-decimal locale (the ctest entry CommaDecimalDesktop.*), where
// a figure read by the desktop's rules would be refused.
TEST_F(Pager, FigureColumnChartsWhateverTheDesktopLocale)
{
    if (qEnvironmentVariable("LC_ALL").startsWith(QLatin1String("de_DE"))) {
        ASSERT_EQ(QLocale::system().decimalPoint(), QStringLiteral(","));
    }
    fillSeries(grid, {"12.5", "3.25", "0.75", "", "7", "1.5E1"});
    ASSERT_TRUE(open());
    EXPECT_TRUE(recorder.entries().empty());
    const double drawn[] = {12.5, 3.25, 0.75, 0, 7, 15};
    for (int k = 1; k <= 6; ++k)
        EXPECT_EQ(chart.value(k, 1), drawn[k - 1]);
    EXPECT_EQ(pager.MaxRow(), 6);
    EXPECT_EQ(chart.ValueScaleMaximum(), 20);
}

TEST_F(Pager, StartTimeTablesAndTablesWithoutTimeColumn)
{
    fillSeries(grid, numbers(3), "START TIME");
    ASSERT_TRUE(open());
    EXPECT_EQ(chart.RowLabel(2, 1), timeOf(2));

    // No time header: every column right of 0 may be charted, labelled by NO.
    fillSeries(grid, numbers(3), "WHEN");
    grid.setCol(1);
    grid.setTextMatrix(1, 1, "4");
    grid.setTextMatrix(2, 1, "5");
    grid.setTextMatrix(3, 1, "6");
    ASSERT_TRUE(open());
    EXPECT_EQ(chart.TitleText(), "NAME[1/1]");
    EXPECT_EQ(chart.RowLabel(1, 1), "1");
    EXPECT_EQ(chart.RowLabel(3, 1), "3");
}

TEST_F(Pager, RefusedColumnsShowOneExclamationAndDrawNothing)
{
    struct Case {
        const char* name;
        int col;
        std::vector<QString> values;
    } cases[] = {
        {"the time column", 2, numbers(5)},
        {"a key column left of the time column", 1, numbers(5)},
        {"the NO column", 0, numbers(5)},
        {"the STATUS column", 5, numbers(5)},
        {"a figure with a unit letter", 3, {"1", "12K", "3"}},
        {"a cell of blanks", 3, {"1", " ", "3"}},
        {"a table without data rows", 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.clear();
        fillSeries(grid, c.values);
        grid.setCol(c.col);
        chart.setTitleText("before");
        chart.setValueScaleMaximum(123);
        EXPECT_FALSE(pager.Initialize(grid, chart, toolbar));
        ASSERT_EQ(recorder.entries().size(), 1u);
        EXPECT_EQ(recorder.entries()[0], exclamation("選択されている項目は不正です"));
        EXPECT_EQ(chart.TitleText(), "before");
        EXPECT_EQ(chart.ValueScaleMaximum(), 123);
    }
}

TEST_F(Pager, OneColumnGridIsRefused)
{
    grid.setCols(1);
    grid.setRows(3);
    grid.setTextMatrix(1, 0, "1");
    EXPECT_FALSE(pager.Initialize(grid, chart, toolbar));
    EXPECT_EQ(recorder.entries().size(), 1u);
}

TEST_F(Pager, AxisMaximumRoundsUpOnTheLeadingDigit)
{
    const std::pair<double, double> cases[] = {
        {1234, 2000}, {95, 100}, {100, 100}, {10, 10}, {9.2, 10},
        {1, 1}, {0.5, 0.5}, {0.034, 0.04}, {0, 1}, {1000001, 2000000},
    };
    for (const auto& [max, axis] : cases) {
        SCOPED_TRACE(max);
        pager.MemoriValues(max);
        EXPECT_DOUBLE_EQ(pager.AxisMax(), axis);
        EXPECT_EQ(pager.AxisMin(), 0);
    }
}

TEST_F(Pager, GridShrunkUnderThePagerIsReportedByGraphDisp)
{
    fillSeries(grid, numbers(30));
    ASSERT_TRUE(open());
    grid.setRows(5);
    EXPECT_TRUE(pager.AtferPage());  // row 21 is gone; the page member carries on
    ASSERT_EQ(recorder.entries().size(), 1u);
    EXPECT_EQ(recorder.entries()[0], critical("(clsGraphCommon){GraphDisp} Error"));
    EXPECT_FALSE(chart.Visible());
}

TEST_F(Pager, PageMembersBeforeAnyInitializeReportTheirOwnError)
{
    EXPECT_FALSE(pager.StartPage());
    EXPECT_FALSE(pager.MaxValuePage());
    ASSERT_EQ(recorder.entries().size(), 2u);
    EXPECT_EQ(recorder.entries()[0], critical("(clsGraphCommon){StartPage} Error"));
    EXPECT_EQ(recorder.entries()[1], critical("(clsGraphCommon){MaxValuePage} Error"));
}

TEST(PagerValues, CellValueAndNumericTest)
{
    struct Case {
        const char* text;
        double value;
        bool numeric;
    } cases[] = {
        {"", 0, false},     {"   ", 0, false},    {"12K", 12, false}, {"1 2", 12, false},
        {"-3.5", -3.5, true}, {".5", 0.5, true},  {"1,234", 1, true}, {"2.5E2", 250, true},
        {"abc", 0, false},  {"12E", 12, false},   {"+4", 4, true},    {"-", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(clsGraphCommon::cellValue(c.text), c.value);
        EXPECT_EQ(clsGraphCommon::isNumeric(c.text), c.numeric);
    }
}

} // namespace
