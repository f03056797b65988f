/*
 * Installs a sink that shows each message as a modal box with a critical or warning icon, centred
 * on the given widget while it exists, otherwise on the active window.
 */
#include "MessageBoxSink.h"

#include "MessageService.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

namespace ui {

void installMessageBoxSink(QWidget* parent)
{
    QPointer<QWidget> owner(parent);
    setMessageSink([owner](const std::string& text, MsgIcon icon) {
        QWidget* p = owner ? owner.data() : QApplication::activeWindow();
        QMessageBox box(icon == MsgIcon::Critical ? QMessageBox::Critical : QMessageBox::Warning,
                        QStringLiteral("Sennavik"), QString::fromStdString(text), QMessageBox::Ok, p);
        box.exec();
    });
}

} // namespace ui
