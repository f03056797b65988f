#pragma once

#include <QApplication>

#include <memory>

#include "DbCallRunner.h"

// The program's start, everything before its first window: the application
// object, the C library's numbers given their point back at once, the names
// that place the saved-connection file, the message boxes, the database
// thread, and the section catalogue with its getters looked up (a getter name
// a section class lacks stops the program here). main() makes one, then the
// login window, and runs the event loop; the database thread stops, and the
// application object goes, when it is destroyed.
class Startup {
public:
    Startup(int& argc, char** argv);
    Startup(const Startup&) = delete;
    Startup& operator=(const Startup&) = delete;

private:
    QApplication m_app;
    // Made after the application object and before any database is opened.
    std::unique_ptr<DbCallRunner> m_databaseThread;
};
