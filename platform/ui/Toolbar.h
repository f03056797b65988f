#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QToolBar>

class QAction;

namespace ui {

// The main window's toolbar: fourteen buttons addressed by key, in this order:
// "GRID", "SQL", "PLAN", "GRAPH_START", "GRAPH_LEFT", "GRAPH_DISP",
// "GRAPH_MAX", "LIST", "GRAPH_RIGHT", "GRAPH_END", "START", "END", "COPY",
// "HELP". Every button starts enabled. Icons are drawn in code. A key that
// names no button throws std::invalid_argument.
class Toolbar : public QToolBar {
    Q_OBJECT
public:
    explicit Toolbar(QWidget* parent = nullptr);

    static const QStringList& keys();

    QAction* Button(const QString& key) const;
    bool buttonEnabled(const QString& key) const;
    void setButtonEnabled(const QString& key, bool enabled);
    QString buttonToolTip(const QString& key) const;

    // Presses the button as the user would: nothing when it is disabled.
    void click(const QString& key);

signals:
    // The key of the button the user pressed.
    void ButtonClick(const QString& key);

private:
    QHash<QString, QAction*> m_buttons;
};

} // namespace ui
