#pragma once

#include <QString>
#include <QTextBrowser>

namespace ui {

// The program's help viewer: a top-level text browser showing an HTML file,
// opened at its beginning (the contents). Each window belongs to the window
// that opened it, which closes them all when it unloads.
class HelpWindow : public QTextBrowser {
    Q_OBJECT
public:
    // Opens a help window on file for owner and returns it; when the file does
    // not exist, nothing is shown and the result is null.
    static HelpWindow* open(QWidget* owner, const QString& file);
    // Closes every help window that owner opened.
    static void closeAll(QWidget* owner);
    // The help windows owner has open.
    static QList<HelpWindow*> windowsOf(QWidget* owner);

private:
    HelpWindow(QWidget* owner, const QString& file);
    QWidget* m_owner;
};

} // namespace ui
