#include <QApplication>

#include "FormLogin.h"
#include "Startup.h"
#include "session/ModuleCommon.h"

int main(int argc, char** argv)
{
    const Startup startup(argc, argv);
    FormLogin login;
    login.Form_Load();
    login.show();
    const int rc = QApplication::exec();
    // The main window's close logs off; should the event loop end another
    // way, the session still ends here, on the database thread, before the
    // program's statics (and the Oracle client's) are torn down.
    ModuleCommon::CLOSE_Connect();
    return rc;
}
