#include <QApplication>

#include "DbCallRunner.h"
#include "frmLogin.h"
#include "platform/ui/MessageBoxSink.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The saved-connection file lives in <config>/Sennavik, with no organisation folder.
    QCoreApplication::setApplicationName(QStringLiteral("Sennavik"));
    QCoreApplication::setOrganizationName(QString());
    ui::installMessageBoxSink();
    // A live Oracle's calls run on the database thread; the windows stay live.
    const DbCallRunner databaseThread;

    frmLogin login;
    login.Form_Load();
    login.show();
    return app.exec();
}
