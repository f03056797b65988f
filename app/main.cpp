#include <QApplication>

#include "CNumbers.h"
#include "DbCallRunner.h"
#include "FormLogin.h"
#include "session/ModuleCommon.h"
#include "platform/ui/MessageBoxSink.h"
#include "sections/SectionCatalogue.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    keepCNumbers();
    // The saved-connection file lives in <config>/Sennavik, with no organisation folder.
    QCoreApplication::setApplicationName(QStringLiteral("Sennavik"));
    QCoreApplication::setOrganizationName(QString());
    ui::installMessageBoxSink();
    // A live Oracle's calls run on the database thread; the windows stay live.
    const DbCallRunner databaseThread;
    // The section catalogue, its getters looked up: a getter name a section
    // class lacks stops the program here.
    catalogue::sections();

    FormLogin login;
    login.Form_Load();
    login.show();
    const int rc = app.exec();
    // The main window's close logs off; should the event loop end another
    // way, the session still ends here, on the database thread, before the
    // program's statics (and the Oracle client's) are torn down.
    ModuleCommon::CLOSE_Connect();
    return rc;
}
