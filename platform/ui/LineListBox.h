#pragma once

#include <QAbstractListModel>
#include <QListView>
#include <QString>
#include <QStringList>

#include <functional>

#include "ListChoice.h"

namespace ui {

// A list box whose lines are made when they are shown: a list of a million
// lines holds its count and the function that makes line i, not a million
// items. Members as ListBox's, Click and DblClick as ListChoice raises them.
// AddItem adds a stored line to a list that has no line function.
class LineListBox : public QListView {
    Q_OBJECT
public:
    explicit LineListBox(QWidget* parent = nullptr);

    // Replaces the lines with `count` lines made by `line`; no selection.
    void setLines(int count, std::function<QString(int)> line);
    void AddItem(const QString& text);
    void Clear();
    int ListCount() const;
    QString List(int index) const;     // "" for an index naming no line
    int ListIndex() const;             // -1 when nothing is selected
    void setListIndex(int index);      // out of range throws std::out_of_range
    void setListIndexQuietly(int index); // the same, raising no Click
    QString Text() const;              // text of the selected line, "" for none

signals:
    void Click();
    void DblClick();

protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    class Lines : public QAbstractListModel {
    public:
        int rowCount(const QModelIndex& parent = QModelIndex()) const override;
        QVariant data(const QModelIndex& index, int role) const override;
        void reset(int count, std::function<QString(int)> line, QStringList stored);
        QString line(int row) const;
        QStringList& stored() { return m_stored; }
        int count() const { return m_line ? m_count : static_cast<int>(m_stored.size()); }

    private:
        int m_count = 0;
        std::function<QString(int)> m_line;
        QStringList m_stored;
    };

    Lines m_lines;
    ListChoice m_choice;
};

} // namespace ui
