#include "Chart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QValueAxis>
#include <algorithm>
#include <stdexcept>
#include <string>

namespace ui {
namespace {

// The category axis skips repeated and null names, while a page's unused
// points all carry the empty label: zero-width spaces keep them apart.
QStringList distinctCategories(const std::vector<QString>& labels)
{
    QStringList out;
    for (const QString& label : labels) {
        QString name = label.isNull() ? QString(QLatin1String("")) : label;
        while (out.contains(name))
            name += QChar(0x200B);
        out << name;
    }
    return out;
}

} // namespace

Chart::Chart(QWidget* parent) : QChartView(parent)
{
    setRenderHint(QPainter::Antialiasing);
    chart()->legend()->hide();
    setRowCount(5);
}

void Chart::checkRow(int row) const
{
    if (row < 1 || row > m_rowCount)
        throw std::out_of_range("Chart: no row " + std::to_string(row));
}

void Chart::checkColumn(int column) const
{
    if (column < 1 || column > m_columnCount)
        throw std::out_of_range("Chart: no column " + std::to_string(column));
}

int Chart::RowCount() const { return m_rowCount; }

void Chart::setRowCount(int n)
{
    if (n < 1)
        throw std::out_of_range("Chart: RowCount below 1");
    m_rowCount = n;
    m_data.resize(static_cast<std::size_t>(m_rowCount * m_columnCount), 0.0);
    m_labels.resize(static_cast<std::size_t>(m_rowCount));
    m_row = std::min(m_row, m_rowCount);
}

void Chart::setColumnCount(int n)
{
    if (n < 1)
        throw std::out_of_range("Chart: ColumnCount below 1");
    std::vector<double> data(static_cast<std::size_t>(m_rowCount * n), 0.0);
    for (int r = 0; r < m_rowCount; ++r)
        for (int c = 0; c < std::min(n, m_columnCount); ++c)
            data[static_cast<std::size_t>(r * n + c)] = m_data[static_cast<std::size_t>(r * m_columnCount + c)];
    m_columnCount = n;
    m_data = std::move(data);
    m_column = std::min(m_column, m_columnCount);
}

int Chart::Row() const { return m_row; }

void Chart::setRow(int row)
{
    checkRow(row);
    m_row = row;
}

int Chart::Column() const { return m_column; }

void Chart::setColumn(int column)
{
    checkColumn(column);
    m_column = column;
}

double Chart::Data() const { return value(m_row, m_column); }

void Chart::setData(double v)
{
    checkRow(m_row);
    checkColumn(m_column);
    m_data[static_cast<std::size_t>((m_row - 1) * m_columnCount + (m_column - 1))] = v;
}

double Chart::value(int row, int column) const
{
    checkRow(row);
    checkColumn(column);
    return m_data[static_cast<std::size_t>((row - 1) * m_columnCount + (column - 1))];
}

QString Chart::RowLabel(int row, int labelIndex) const
{
    checkRow(row);
    if (labelIndex != 1)
        throw std::out_of_range("Chart: one label level only");
    return m_labels[static_cast<std::size_t>(row - 1)];
}

void Chart::setRowLabel(int row, int labelIndex, const QString& text)
{
    checkRow(row);
    if (labelIndex != 1)
        throw std::out_of_range("Chart: one label level only");
    m_labels[static_cast<std::size_t>(row - 1)] = text;
}

QString Chart::TitleText() const { return m_title; }

void Chart::setTitleText(const QString& text)
{
    m_title = text;
    chart()->setTitle(text);
}

bool Chart::ValueScaleAuto() const { return m_auto; }
void Chart::setValueScaleAuto(bool automatic) { m_auto = automatic; }
double Chart::ValueScaleMaximum() const { return m_max; }
void Chart::setValueScaleMaximum(double value) { m_max = value; }
double Chart::ValueScaleMinimum() const { return m_min; }
void Chart::setValueScaleMinimum(double value) { m_min = value; }

bool Chart::Visible() const { return !isHidden(); }

void Chart::setVisible(bool v) { QChartView::setVisible(v); }

void Chart::Refresh()
{
    // One series and one pair of axes for the chart's life, their contents
    // changed in place. Axes removed from a chart leave their labels in the
    // scene until a deferred deletion runs: a paint before it (the chart
    // shown from a hidden frame inside the action that redraws it) drew the
    // old page's labels over the new ones.
    QChart* c = chart();
    if (!m_series) {
        m_series = new QBarSeries;
        c->addSeries(m_series);
        m_categories = new QBarCategoryAxis;
        m_categories->setLabelsAngle(-90);
        m_categories->setTruncateLabels(false);
        c->addAxis(m_categories, Qt::AlignBottom);
        m_series->attachAxis(m_categories);
        m_values = new QValueAxis;
        // Whole figures in full (a redo size of millions, not "3e+06"); 15
        // digits hide the binary noise of computed tick values.
        m_values->setLabelFormat(QStringLiteral("%.15g"));
        c->addAxis(m_values, Qt::AlignLeft);
        m_series->attachAxis(m_values);
    }

    if (m_series->count() != m_columnCount) {
        m_series->clear();
        for (int col = 1; col <= m_columnCount; ++col)
            m_series->append(new QBarSet(QString::number(col)));
    }
    double top = 0;
    const QList<QBarSet*> sets = m_series->barSets();
    for (int col = 1; col <= m_columnCount; ++col) {
        QBarSet* set = sets[col - 1];
        if (set->count() != m_rowCount)
            set->remove(0, set->count());
        for (int row = 1; row <= m_rowCount; ++row) {
            const double v = value(row, col);
            if (row <= set->count())
                set->replace(row - 1, v);
            else
                set->append(v);
            top = std::max(top, v);
        }
    }

    m_categories->setCategories(distinctCategories(m_labels));
    if (m_auto)
        m_values->setRange(0, top > 0 ? top : 1);
    else
        m_values->setRange(m_min, m_max);
    c->setTitle(m_title);
    update();
}

QStringList Chart::drawnLabels() const
{
    QStringList out;
    for (QAbstractAxis* axis : chart()->axes(Qt::Horizontal))
        if (auto* cat = qobject_cast<QBarCategoryAxis*>(axis))
            for (QString s : cat->categories())
                out << s.remove(QChar(0x200B));
    return out;
}

std::vector<double> Chart::drawnValues() const
{
    std::vector<double> out;
    const auto all = chart()->series();
    if (all.isEmpty())
        return out;
    auto* bars = qobject_cast<QBarSeries*>(all.front());
    if (!bars || bars->barSets().isEmpty())
        return out;
    const QBarSet* set = bars->barSets().front();
    for (int i = 0; i < set->count(); ++i)
        out.push_back(set->at(i));
    return out;
}

} // namespace ui
