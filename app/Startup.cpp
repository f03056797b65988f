#include "Startup.h"

#include "CNumbers.h"
#include "platform/ui/MessageBoxSink.h"
#include "sections/SectionCatalogue.h"

Startup::Startup(int& argc, char** argv)
    : m_app(argc, argv)
{
    keepCNumbers();
    // The saved-connection file lives in <config>/Sennavik, with no organisation folder.
    QCoreApplication::setApplicationName(QStringLiteral("Sennavik"));
    QCoreApplication::setOrganizationName(QString());
    ui::installMessageBoxSink();
    // A live Oracle's calls run on the database thread; the windows stay live.
    m_databaseThread = std::make_unique<DbCallRunner>();
    catalogue::sections();
}
