#include "platform/ui/Chart.h"

#include <QChart>
#include <QValueAxis>
#include <gtest/gtest.h>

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
    const QByteArray format = axis->labelFormat().toLatin1();
    EXPECT_EQ(QString::asprintf(format.constData(), 3000000.0), "3000000");
    EXPECT_EQ(QString::asprintf(format.constData(), 0.1 + 0.2), "0.3");
    EXPECT_EQ(QString::asprintf(format.constData(), 0.25), "0.25");
}

} // namespace
