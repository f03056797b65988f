#pragma once

#include <QListWidget>
#include <QString>

#include "ListChoice.h"

namespace ui {

// A list box with the members the windows use; Click and DblClick as
// ListChoice raises them.
class ListBox : public QListWidget {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);

    void AddItem(const QString& text);
    void RemoveItem(int index);
    void Clear();
    int ListCount() const;
    QString List(int index) const;     // "" for an index naming no item
    int ListIndex() const;             // -1 when nothing is selected
    void setListIndex(int index);      // out of range throws std::out_of_range
    QString Text() const;              // text of the selected item, "" for none

signals:
    void Click();
    void DblClick();

protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    ListChoice m_choice;
};

} // namespace ui
