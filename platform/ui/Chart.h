#pragma once

#include <QString>
#include <QtCharts/QChartView>
#include <vector>

QT_BEGIN_NAMESPACE
class QBarCategoryAxis;
class QBarSeries;
class QValueAxis;
QT_END_NAMESPACE

namespace ui {

// A bar chart with the members the chart pager uses: a data grid of RowCount
// points by ColumnCount series, a current Row and Column (from 1) that Data
// reads and writes, a label per point, a title and the value axis scale.
// Setting a point or a label changes the data only; Refresh draws it, on one
// series and one pair of axes that the chart keeps.
// Row, Column or label indices outside their range throw std::out_of_range.
class Chart : public QChartView {
    Q_OBJECT
public:
    explicit Chart(QWidget* parent = nullptr);

    int RowCount() const;
    void setRowCount(int n);
    void setColumnCount(int n);
    int Row() const;
    void setRow(int row);
    int Column() const;
    void setColumn(int column);
    double Data() const;                  // the point at Row, Column
    void setData(double value);

    QString RowLabel(int row, int labelIndex) const;
    void setRowLabel(int row, int labelIndex, const QString& text);

    QString TitleText() const;
    void setTitleText(const QString& text);

    // Value axis (the pager's axis 1).
    bool ValueScaleAuto() const;
    void setValueScaleAuto(bool automatic);
    double ValueScaleMaximum() const;
    void setValueScaleMaximum(double value);
    double ValueScaleMinimum() const;
    void setValueScaleMinimum(double value);

    bool Visible() const;
    void setVisible(bool v) override;
    void Refresh();

    // The value of point row in series column (both from 1).
    double value(int row, int column) const;
    // What the last Refresh drew, for checks: the labels and the values of the
    // first series as the chart holds them.
    QStringList drawnLabels() const;
    std::vector<double> drawnValues() const;

private:
    void checkRow(int row) const;
    void checkColumn(int column) const;

    int m_rowCount = 0;
    int m_columnCount = 1;
    int m_row = 1;
    int m_column = 1;
    std::vector<double> m_data;           // row-major, RowCount x ColumnCount
    std::vector<QString> m_labels;
    QString m_title;
    bool m_auto = true;
    double m_max = 0;
    double m_min = 0;
    // Made by the first Refresh, owned by the chart.
    QBarSeries* m_series = nullptr;
    QBarCategoryAxis* m_categories = nullptr;
    QValueAxis* m_values = nullptr;
};

} // namespace ui
