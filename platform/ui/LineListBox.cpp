/*
 * Implements a list view over a model that either calls a line function for row i or holds stored
 * strings, while a ListChoice decides when Click fires. Every change of lines resets the whole
 * model inside ListChoice::quietly, so the selection the reset drops raises no Click. Events are
 * routed through ListChoice::input, so a choice is reported only after the view has finished
 * handling it.
 */
#include "LineListBox.h"

#include <QMouseEvent>
#include <stdexcept>
#include <string>

namespace ui {

int LineListBox::Lines::rowCount(const QModelIndex& parent) const
{
    // The list is flat: only the invisible root has rows.
    return parent.isValid() ? 0 : count();
}

QVariant LineListBox::Lines::data(const QModelIndex& index, int role) const
{
    // Only display text is served; other roles get an empty variant, leaving the view's defaults.
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    return line(index.row());
}

QString LineListBox::Lines::line(int row) const
{
    if (row < 0 || row >= count())
        return {};
    // With a line function set, the stored strings are ignored and count() comes from m_count.
    return m_line ? m_line(row) : m_stored.at(row);
}

void LineListBox::Lines::reset(int count, std::function<QString(int)> line, QStringList stored)
{
    // A full model reset rather than row inserts, so the view drops its current item and selection
    // each time.
    beginResetModel();
    m_count = count;
    m_line = std::move(line);
    m_stored = std::move(stored);
    endResetModel();
}

LineListBox::LineListBox(QWidget* parent) : QListView(parent), m_choice(*this, [this] { emit Click(); })
{
    setModel(&m_lines);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Every line is one text line of the same font: the view lays out a
    // million of them without asking for each one's size.
    setUniformItemSizes(true);
    m_choice.follow();
}

void LineListBox::setLines(int count, std::function<QString(int)> line)
{
    m_choice.quietly([&] { m_lines.reset(count, std::move(line), {}); });
}

void LineListBox::AddItem(const QString& text)
{
    // A made list has count above zero and no stored strings; appending would discard its
    // function, so it throws. An empty made list passes and becomes a stored list.
    if (m_lines.count() > 0 && m_lines.stored().isEmpty())
        throw std::logic_error("LineListBox: AddItem to a list of made lines");
    // Each AddItem copies the stored lines and resets the model, so any selection is lost on every
    // add.
    QStringList stored = m_lines.stored();
    stored.append(text);
    m_choice.quietly([&] { m_lines.reset(0, {}, std::move(stored)); });
}

void LineListBox::Clear()
{
    m_choice.quietly([&] { m_lines.reset(0, {}, {}); });
}

int LineListBox::ListCount() const { return m_lines.count(); }

QString LineListBox::List(int index) const { return m_lines.line(index); }

int LineListBox::ListIndex() const { return m_choice.index(); }

void LineListBox::setListIndex(int index) { m_choice.select(index, ListCount()); }

void LineListBox::setListIndexQuietly(int index) { m_choice.selectQuietly(index, ListCount()); }

QString LineListBox::Text() const { return List(ListIndex()); }

bool LineListBox::event(QEvent* event)
{
    // Every event goes through input, so a choice it makes is raised only after the outermost
    // event has been handled.
    return m_choice.input([&] { return QListView::event(event); });
}

bool LineListBox::viewportEvent(QEvent* event)
{
    return m_choice.input([&] { return QListView::viewportEvent(event); });
}

void LineListBox::mousePressEvent(QMouseEvent* event)
{
    // The index is read before the view moves the current item, so pressed can recognise a press
    // on the already-selected line.
    const int before = m_choice.index();
    QListView::mousePressEvent(event);
    m_choice.pressed(*event, before);
}

void LineListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    QListView::mouseDoubleClickEvent(event);
    // Only a left double click that lands on a line gives DblClick; empty space below the lines
    // gives none.
    if (m_choice.doubleClicked(*event))
        emit DblClick();
}

} // namespace ui
