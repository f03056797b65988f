/*
 * Opens top-level help browsers and keeps them in a process-wide list of guarded pointers, so an
 * owner's windows can be found and closed later. open registers each new window; windowsOf prunes
 * deleted entries, then filters by owner and visibility; closeAll closes that set.
 */
#include "HelpWindow.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QUrl>
#include <vector>

namespace ui {
namespace {

std::vector<QPointer<HelpWindow>>& openWindows()
{
    static std::vector<QPointer<HelpWindow>> windows;
    return windows;
}

} // namespace

// No Qt parent, so the browser is its own top-level window; the owner is kept only for lookup.
HelpWindow::HelpWindow(QWidget* owner, const QString& file) : QTextBrowser(nullptr), m_owner(owner)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Sennavik ヘルプ"));
    setOpenExternalLinks(false);
    resize(760, 600);
    // A path starting with ':' names a Qt resource and becomes a qrc URL; any other path is a
    // local file.
    setSource(file.startsWith(QLatin1Char(':')) ? QUrl(QStringLiteral("qrc") + file) : QUrl::fromLocalFile(file));
}

HelpWindow* HelpWindow::open(QWidget* owner, const QString& file)
{
    if (!QFile::exists(file))
        return nullptr;
    auto* window = new HelpWindow(owner, file);
    openWindows().emplace_back(window);
    window->show();
    window->raise();
    return window;
}

void HelpWindow::closeAll(QWidget* owner)
{
    for (HelpWindow* w : windowsOf(owner))
        w->close();
}

QList<HelpWindow*> HelpWindow::windowsOf(QWidget* owner)
{
    QList<HelpWindow*> result;
    auto& all = openWindows();
    // A QPointer turns null once its window is deleted (WA_DeleteOnClose), so closed windows drop
    // out here.
    std::erase_if(all, [](const QPointer<HelpWindow>& w) { return w.isNull(); });
    for (const auto& w : all)
        if (w->m_owner == owner && w->isVisible())
            result << w.data();
    return result;
}

} // namespace ui
