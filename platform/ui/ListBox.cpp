#include "ListBox.h"

#include <QMouseEvent>
#include <stdexcept>
#include <string>

namespace ui {

ListBox::ListBox(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    connect(this, &QListWidget::currentRowChanged, this, &ListBox::onCurrentRowChanged);
}

void ListBox::AddItem(const QString& text) { addItem(text); }

void ListBox::RemoveItem(int index)
{
    if (index < 0 || index >= count())
        throw std::out_of_range("ListBox: no item " + std::to_string(index));
    m_byCode = true;
    delete takeItem(index);
    m_byCode = false;
}

void ListBox::Clear()
{
    m_byCode = true;
    clear();
    m_byCode = false;
}

int ListBox::ListCount() const { return count(); }

QString ListBox::List(int index) const
{
    const QListWidgetItem* it = item(index);
    return it ? it->text() : QString();
}

int ListBox::ListIndex() const { return currentRow(); }

void ListBox::setListIndex(int index)
{
    if (index < -1 || index >= count())
        throw std::out_of_range("ListBox: no item " + std::to_string(index));
    m_byCode = true;
    if (index == -1) {
        setCurrentRow(-1);
        clearSelection();
        m_byCode = false;
        return;
    }
    setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    scrollToItem(item(index));
    m_byCode = false;
    emit Click();
}

QString ListBox::Text() const { return List(ListIndex()); }

void ListBox::onCurrentRowChanged(int row)
{
    // Code that selects raises Click itself, once, after the selection is set.
    if (!m_byCode && row >= 0)
        emit Click();
}

void ListBox::mousePressEvent(QMouseEvent* event)
{
    const int before = currentRow();
    QListWidget::mousePressEvent(event);
    const QListWidgetItem* hit = itemAt(event->position().toPoint());
    // A press on the item already selected changes no row, yet is a choice.
    if (event->button() == Qt::LeftButton && hit && row(hit) == before && currentRow() == before)
        emit Click();
}

void ListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    QListWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && itemAt(event->position().toPoint()))
        emit DblClick();
}

} // namespace ui
