#include "ComboBox.h"

#include <QWheelEvent>
#include <stdexcept>
#include <string>

namespace ui {

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // activated comes from the user only, also for the item already shown.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (!m_byCode && index >= 0)
            emit Click();
    });
}

void ComboBox::AddItem(const QString& text)
{
    // Qt shows the first item added to an empty box; the box stays unchosen
    // until code or the user chooses.
    const int before = currentIndex();
    m_byCode = true;
    addItem(text);
    if (before == -1)
        setCurrentIndex(-1);
    m_byCode = false;
}

void ComboBox::RemoveItem(int index)
{
    if (index < 0 || index >= count())
        throw std::out_of_range("ComboBox: no item " + std::to_string(index));
    m_byCode = true;
    removeItem(index);
    m_byCode = false;
}

void ComboBox::Clear()
{
    m_byCode = true;
    clear();
    m_byCode = false;
}

int ComboBox::ListCount() const { return count(); }

QString ComboBox::List(int index) const
{
    return index >= 0 && index < count() ? itemText(index) : QString();
}

int ComboBox::ListIndex() const { return currentIndex(); }

void ComboBox::setListIndex(int index)
{
    if (index < -1 || index >= count())
        throw std::out_of_range("ComboBox: no item " + std::to_string(index));
    m_byCode = true;
    setCurrentIndex(index);
    m_byCode = false;
    if (index >= 0)
        emit Click();
}

QString ComboBox::Text() const { return List(currentIndex()); }

} // namespace ui

namespace ui {

void ComboBox::wheelEvent(QWheelEvent* event)
{
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

} // namespace ui
