/*
 * Checks how ui::Chart draws into Qt Charts: the printf-style label format of its vertical value
 * axis, and that each Refresh rebuilds exactly one bar series on one horizontal and one vertical
 * axis from the data held at that moment. Data goes in through a cursor, where setRow and
 * setColumn pick a 1-based cell, setData writes it and setRowLabel names the row. Refresh is
 * called only after the data is in place.
 */
#include "platform/ui/Chart.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QValueAxis>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Redo sizes run to millions: the value axis must show them in full, and
// fractions (ratios per second) without binary noise.
TEST(ChartAxis, LabelsAreWrittenInFull)
{
    ui::Chart chart;
    chart.setRowCount(2);
    chart.setRow(1);
    chart.setData(3000000);
    chart.setRow(2);
    chart.setData(2500000);
    chart.setRowLabel(1, 1, "a");
    chart.setRowLabel(2, 1, "b");
    chart.Refresh();

    const auto axes = chart.chart()->axes(Qt::Vertical);
    ASSERT_EQ(axes.size(), 1);
    const auto* axis = qobject_cast<const QValueAxis*>(axes.front());
    ASSERT_NE(axis, nullptr);
    // The format is applied through QString::asprintf. 3000000 must print with no exponent, and
    // 0.1 + 0.2 must print as 0.3, without its binary trailing digits.
    const QByteArray format = axis->labelFormat().toLatin1();
    EXPECT_EQ(QString::asprintf(format.constData(), 3000000.0), "3000000");
    EXPECT_EQ(QString::asprintf(format.constData(), 0.1 + 0.2), "0.3");
    EXPECT_EQ(QString::asprintf(format.constData(), 0.25), "0.25");
}

// Each Refresh draws what the chart holds then, on the same pair of axes:
// fewer or more points, or another number of series, leave nothing of the
// drawing before.
TEST(ChartAxis, EachRefreshDrawsOnlyWhatTheChartHoldsThen)
{
    ui::Chart chart;
    // Cell (r, c) holds base + r * 10 + c and row r is labelled base + r; for example, base 100,
    // row 3, column 1 gives 131, labelled 103. drawnValues is expected to hold column 1, the
    // column set last before Refresh.
    auto fill = [&chart](int rows, int columns, double base) {
        chart.setRowCount(rows);
        chart.setColumnCount(columns);
        for (int r = 1; r <= rows; ++r) {
            chart.setRowLabel(r, 1, QString::number(base + r));
            chart.setRow(r);
            for (int c = 1; c <= columns; ++c) {
                chart.setColumn(c);
                chart.setData(base + r * 10 + c);
            }
        }
        chart.setColumn(1);
        chart.Refresh();
    };
    struct Case {
        int rows;
        int columns;
        double base;
    } cases[] = {{3, 1, 100}, {5, 1, 200}, {2, 1, 300}, {2, 2, 400}, {4, 1, 500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " points by " << c.columns << " series");
        fill(c.rows, c.columns, c.base);
        QStringList labels;
        std::vector<double> values;
        for (int r = 1; r <= c.rows; ++r) {
            labels << QString::number(c.base + r);
            values.push_back(c.base + r * 10 + 1);
        }
        EXPECT_EQ(chart.drawnLabels(), labels);
        EXPECT_EQ(chart.drawnValues(), values);
        EXPECT_EQ(chart.chart()->axes(Qt::Horizontal).size(), 1);
        EXPECT_EQ(chart.chart()->axes(Qt::Vertical).size(), 1);
        ASSERT_EQ(chart.chart()->series().size(), 1);
        const auto* bars = qobject_cast<const QBarSeries*>(chart.chart()->series().front());
        ASSERT_NE(bars, nullptr);
        ASSERT_EQ(bars->count(), c.columns);
        for (int col = 1; col <= c.columns; ++col) {
            const QBarSet* set = bars->barSets()[col - 1];
            ASSERT_EQ(set->count(), c.rows);
            for (int r = 1; r <= c.rows; ++r)
                EXPECT_EQ(set->at(r - 1), c.base + r * 10 + col) << "series " << col << " point " << r;
        }
        // Automatic scale: 0 to the largest point.
        const auto* axis = qobject_cast<const QValueAxis*>(chart.chart()->axes(Qt::Vertical).front());
        EXPECT_EQ(axis->min(), 0);
        // The largest point is the last row of the last column, base + rows * 10 + columns; for
        // example, the case {2, 2, 400} expects a maximum of 422.
        EXPECT_EQ(axis->max(), c.base + c.rows * 10 + c.columns);
    }
}

} // namespace
