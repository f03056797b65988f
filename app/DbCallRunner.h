#pragma once

#include <QObject>
#include <QPointer>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/oradb/BlockingCall.h"

class QEventLoop;
class QWidget;

// Runs the Oracle client's blocking calls (log-on, execute, fetch, log-off) on
// one long-lived database thread, so that a slow statement or a dead network
// never freezes the windows. While a call runs, the GUI thread turns its event
// loop (the windows repaint, timers fire) under the busy cursor, and the
// user's input to every window (mouse, wheel, keys, closing) is dropped: what
// the user does while the database works is not run afterwards either, so no
// click ever lands on a window that has changed under it.
//
// Threads: construct and destroy it on the GUI thread, after the QApplication
// and before any database is opened; it installs itself as the oradb call
// runner and removes itself when destroyed (later calls run in place). A call
// made from any other thread, the database thread included, runs in place.
// Calls are run one at a time, in the order they were handed over, always on
// the same thread. The local repository file never comes here.
class DbCallRunner : public QObject {
public:
    DbCallRunner();
    ~DbCallRunner() override;
    DbCallRunner(const DbCallRunner&) = delete;
    DbCallRunner& operator=(const DbCallRunner&) = delete;

    // Runs call on the database thread and returns when it has finished.
    void run(const oradb::BlockingCall& call);

    // Calls run on the database thread since construction.
    std::uint64_t callsRun() const { return m_callsRun; }
    // True while a handed-over call is running.
    bool waiting() const { return m_waiting > 0; }

    // Tests: runs on the database thread each time it has marked a call done,
    // as it lets go of the lock, standing for that thread being held up there
    // (the waiting side may then see the call done and leave at any moment).
    // Set it before the first call.
    void setCallEndPauseForTest(std::function<void()> pause) { m_callEndPause = std::move(pause); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class BusyAction;
    struct Job;

    void work();
    void holdBusyCursor();
    // Drops the busy cursor and the input filter, unless a call still runs.
    void releaseBusyCursor();

    std::mutex m_mutex;
    std::condition_variable m_wake;     // the database thread: a job or the stop
    std::condition_variable m_finished; // a job is done
    std::deque<Job*> m_jobs;
    bool m_stop = false;
    std::thread m_thread;
    std::function<void()> m_callEndPause;

    std::uint64_t m_callsRun = 0;
    int m_waiting = 0;
    bool m_cursorHeld = false;
    // Modal boxes shown during a busy action: each gets the arrow back.
    std::vector<QPointer<QWidget>> m_boxes;
};

// One user action (a log-on and the main window's start, a section, a series,
// a reload of the intervals): the busy cursor that its first handed-over call
// puts up stays until the scope ends, so it does not flicker per statement;
// a message box the action shows gets the normal cursor while it is up.
// Scopes nest. An action that hands nothing over (the local file) changes
// nothing on screen. GUI thread only.
class BusyAction {
public:
    BusyAction();
    ~BusyAction();
    BusyAction(const BusyAction&) = delete;
    BusyAction& operator=(const BusyAction&) = delete;
};
