/*
 * Turns a view's current-item changes, presses on the selected item and code selections into one
 * Click each. Code paths set m_byCode through quietly, so the currentChanged handler ignores them.
 * A user choice seen while an event is being delivered only sets m_chosen, and input() raises it
 * once the outermost delivery returns.
 */
#include "ListChoice.h"

#include <QItemSelectionModel>

#include <stdexcept>
#include <string>
#include <utility>

namespace ui {

ListChoice::ListChoice(QAbstractItemView& view, std::function<void()> click)
    : m_view(view), m_click(std::move(click))
{
}

void ListChoice::follow()
{
    QObject::connect(m_view.selectionModel(), &QItemSelectionModel::currentChanged, &m_view,
                     [this](const QModelIndex& current) {
                         // Code that selects raises Click itself, once, after the selection is set.
                         if (!m_byCode && current.isValid())
                             chosen();
                     });
}

void ListChoice::chosen()
{
    // Inside event delivery the choice waits for raiseChosen; otherwise Click fires at once.
    if (m_inInput > 0)
        m_chosen = true;
    else
        m_click();
}

void ListChoice::raiseChosen()
{
    // The flag is cleared before calling out, so a Click handler that delivers further events
    // cannot raise the same choice twice.
    if (!std::exchange(m_chosen, false))
        return;
    // Items cleared by the same input leave nothing chosen.
    if (index() >= 0)
        m_click();
}

int ListChoice::index() const
{
    const QModelIndex current = m_view.currentIndex();
    return current.isValid() ? current.row() : -1;
}

void ListChoice::select(int index, int count)
{
    selectQuietly(index, count);
    // Click follows even when the index equals the current one; -1 clears the selection and stays
    // silent.
    if (index >= 0)
        m_click();
}

void ListChoice::selectQuietly(int index, int count)
{
    // With count 3, indices -1 through 2 pass and 3 or -2 throws.
    if (index < -1 || index >= count)
        throw std::out_of_range("ListBox: no item " + std::to_string(index));
    if (index == -1) {
        quietly([&] {
            // Both the current index and the selection are cleared; clearing only one would leave
            // a highlight or a current row behind.
            m_view.selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
            m_view.clearSelection();
        });
        return;
    }
    const QModelIndex at = m_view.model()->index(index, 0);
    quietly([&] {
        m_view.selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
        m_view.scrollTo(at);
    });
}

void ListChoice::pressed(const QMouseEvent& event, int before)
{
    const QModelIndex hit = m_view.indexAt(event.position().toPoint());
    // A press on the item already selected changes no row, yet is a choice.
    if (event.button() == Qt::LeftButton && hit.isValid() && hit.row() == before && index() == before)
        chosen();
}

bool ListChoice::doubleClicked(const QMouseEvent& event) const
{
    return event.button() == Qt::LeftButton && m_view.indexAt(event.position().toPoint()).isValid();
}

} // namespace ui
