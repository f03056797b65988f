#pragma once

#include <QComboBox>
#include <QString>

namespace ui {

// A drop-down list (no typing) with the members the windows use. Click is
// raised synchronously whenever an item is chosen: by the user, also when the
// item chosen is the one already shown, and by code setting ListIndex, even to
// the index already set. Setting ListIndex to -1 empties the box and raises
// nothing.
class ComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBox(QWidget* parent = nullptr);

    void AddItem(const QString& text);  // keeps the choice (-1 stays -1)
    void RemoveItem(int index);
    void Clear();
    int ListCount() const;
    QString List(int index) const;     // "" for an index naming no item
    int ListIndex() const;             // -1 when nothing is chosen
    void setListIndex(int index);      // out of range throws std::out_of_range
    QString Text() const;

signals:
    void Click();

protected:
    // The wheel chooses only in a box that has the focus, so that turning it
    // over the window never reloads a choice by accident.
    void wheelEvent(QWheelEvent* event) override;

private:
    bool m_byCode = false;
};

} // namespace ui
