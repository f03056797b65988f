#pragma once

#include <QObject>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/oradb/BlockingCall.h"

class QEventLoop;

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

private:
    struct Job;

    void work();

    std::mutex m_mutex;
    std::condition_variable m_wake;     // the database thread: a job or the stop
    std::condition_variable m_finished; // a job is done
    std::deque<Job*> m_jobs;
    bool m_stop = false;
    std::thread m_thread;
    std::function<void()> m_callEndPause;

    std::uint64_t m_callsRun = 0;
    int m_waiting = 0;
};

// One user action (a log-on and the main window's start, a section, a series,
// a reload of the intervals), on a live Oracle or on the local file alike: the
// busy cursor is up from the scope's start to its end, so it does not flicker
// per statement; a message box the action shows gets the normal cursor while
// it is up. When the outermost scope ends, the user's input that the window
// system queued during the action (a click, a key, the wheel) is delivered
// and dropped, before any handler sees it: nothing done while the action ran
// runs after it. Scopes nest. GUI thread only.
class BusyAction {
public:
    BusyAction();
    ~BusyAction();
    BusyAction(const BusyAction&) = delete;
    BusyAction& operator=(const BusyAction&) = delete;
};
