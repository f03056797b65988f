#include "LineListBox.h"

#include <QMouseEvent>
#include <stdexcept>
#include <string>

namespace ui {

int LineListBox::Lines::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant LineListBox::Lines::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    return line(index.row());
}

QString LineListBox::Lines::line(int row) const
{
    if (row < 0 || row >= count())
        return {};
    return m_line ? m_line(row) : m_stored.at(row);
}

void LineListBox::Lines::reset(int count, std::function<QString(int)> line, QStringList stored)
{
    beginResetModel();
    m_count = count;
    m_line = std::move(line);
    m_stored = std::move(stored);
    endResetModel();
}

LineListBox::LineListBox(QWidget* parent) : QListView(parent)
{
    setModel(&m_lines);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Every line is one text line of the same font: the view lays out a
    // million of them without asking for each one's size.
    setUniformItemSizes(true);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { onCurrentChanged(current); });
}

void LineListBox::setLines(int count, std::function<QString(int)> line)
{
    m_byCode = true;
    m_lines.reset(count, std::move(line), {});
    m_byCode = false;
}

void LineListBox::AddItem(const QString& text)
{
    if (m_lines.count() > 0 && m_lines.stored().isEmpty())
        throw std::logic_error("LineListBox: AddItem to a list of made lines");
    QStringList stored = m_lines.stored();
    stored.append(text);
    m_byCode = true;
    m_lines.reset(0, {}, std::move(stored));
    m_byCode = false;
}

void LineListBox::Clear()
{
    m_byCode = true;
    m_lines.reset(0, {}, {});
    m_byCode = false;
}

int LineListBox::ListCount() const { return m_lines.count(); }

QString LineListBox::List(int index) const { return m_lines.line(index); }

int LineListBox::ListIndex() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void LineListBox::setListIndex(int index)
{
    if (index < -1 || index >= ListCount())
        throw std::out_of_range("LineListBox: no item " + std::to_string(index));
    m_byCode = true;
    if (index == -1) {
        setCurrentIndex(QModelIndex());
        clearSelection();
        m_byCode = false;
        return;
    }
    const QModelIndex at = m_lines.index(index);
    selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
    scrollTo(at);
    m_byCode = false;
    emit Click();
}

QString LineListBox::Text() const { return List(ListIndex()); }

void LineListBox::onCurrentChanged(const QModelIndex& current)
{
    // Code that selects raises Click itself, once, after the selection is set.
    if (!m_byCode && current.isValid())
        emit Click();
}

void LineListBox::mousePressEvent(QMouseEvent* event)
{
    const int before = ListIndex();
    QListView::mousePressEvent(event);
    const QModelIndex hit = indexAt(event->position().toPoint());
    // A press on the line already selected changes no row, yet is a choice.
    if (event->button() == Qt::LeftButton && hit.isValid() && hit.row() == before && ListIndex() == before)
        emit Click();
}

void LineListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    QListView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid())
        emit DblClick();
}

} // namespace ui
