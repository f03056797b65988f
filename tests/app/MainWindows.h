#pragma once

// The main windows a log-on made, and the end of a log-on's case: its main
// windows closed and the run-wide objects it left cleared.

#include <QApplication>
#include <vector>

#include "app/FormMain.h"
#include "platform/oradb/OraDatabase.h"
#include "session/AppGlobals.h"
#include "session/clsDbInstance.h"
#include "session/clsSnapId.h"
#include "session/clsSnapRange.h"

inline std::vector<FormMain*> mainWindows()
{
    std::vector<FormMain*> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<FormMain*>(w))
            windows.push_back(m);
    return windows;
}

inline FormMain* shownMainWindow()
{
    for (FormMain* m : mainWindows())
        if (m->isVisible())
            return m;
    return nullptr;
}

inline void endTheLogOn()
{
    for (FormMain* m : mainWindows())
        m->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    gSnapId.reset();
    gSnapRange.reset();
    gDbInstance.reset();
    gOraDatabase.reset();
    gOraSession.reset();
}
