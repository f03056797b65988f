/*
 * Wraps QListWidget with list-box members, holding the items in the widget itself and handing
 * selection and events to a ListChoice.
 */
#include "ListBox.h"

#include <QMouseEvent>
#include <stdexcept>
#include <string>

namespace ui {

ListBox::ListBox(QWidget* parent) : QListWidget(parent), m_choice(*this, [this] { emit Click(); })
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    m_choice.follow();
}

void ListBox::AddItem(const QString& text) { addItem(text); }

void ListBox::RemoveItem(int index)
{
    // A bad index throws here rather than reaching takeItem.
    if (index < 0 || index >= count())
        throw std::out_of_range("ListBox: no item " + std::to_string(index));
    // takeItem hands the item over, so it is deleted here; done quietly so losing the selected
    // item raises no Click.
    m_choice.quietly([&] { delete takeItem(index); });
}

void ListBox::Clear()
{
    m_choice.quietly([&] { clear(); });
}

int ListBox::ListCount() const { return count(); }

QString ListBox::List(int index) const
{
    const QListWidgetItem* it = item(index);
    // item() yields null outside the range, which becomes an empty string.
    return it ? it->text() : QString();
}

int ListBox::ListIndex() const { return m_choice.index(); }

// The current count lets ListChoice accept -1 or 0 .. count - 1 and throw for anything else.
void ListBox::setListIndex(int index) { m_choice.select(index, count()); }

QString ListBox::Text() const { return List(ListIndex()); }

bool ListBox::event(QEvent* event)
{
    return m_choice.input([&] { return QListWidget::event(event); });
}

bool ListBox::viewportEvent(QEvent* event)
{
    return m_choice.input([&] { return QListWidget::viewportEvent(event); });
}

void ListBox::mousePressEvent(QMouseEvent* event)
{
    const int before = m_choice.index();
    QListWidget::mousePressEvent(event);
    m_choice.pressed(*event, before);
}

void ListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    QListWidget::mouseDoubleClickEvent(event);
    if (m_choice.doubleClicked(*event))
        emit DblClick();
}

} // namespace ui
