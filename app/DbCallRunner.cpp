#include "DbCallRunner.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QThread>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

// What the user does to a window: dropped while a call runs.
bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

// The busy period of an action or of a call outside any action: the busy
// cursor (the arrow over a box the action shows), and the user's input
// dropped while a call runs and, when the period ends, whatever input the
// window system queued meanwhile. GUI thread only.
class BusyPeriod : public QObject {
public:
    // Starts the period (busy cursor, this filter) or nests in it.
    void hold()
    {
        if (m_holds++ > 0)
            return;
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        qApp->installEventFilter(this);
    }

    // Ends one hold; the last drops the queued input and the cursor.
    void release()
    {
        if (--m_holds > 0 || m_flushing)
            return;
        // A click, key or wheel made while the window's thread was busy (a
        // local statement, the grid being filled) waits in the window
        // system's queue: delivered now, each is dropped, so nothing the user
        // did during the action runs after it, on the local file as on a
        // live Oracle. Paints and timers run as usual.
        m_flushing = true;
        qApp->installEventFilter(this); // in front of filters added meanwhile
        ++m_dropping;
        QCoreApplication::processEvents(QEventLoop::AllEvents, kFlushMilliseconds);
        --m_dropping;
        m_flushing = false;
        if (m_holds > 0)
            return; // a period began while the queue was emptied
        qApp->removeEventFilter(this);
        for (const QPointer<QWidget>& box : m_boxes) {
            (void)box;
            QGuiApplication::restoreOverrideCursor();
        }
        m_boxes.clear();
        QGuiApplication::restoreOverrideCursor();
    }

    // Input is dropped between startDropping() and stopDropping().
    void startDropping()
    {
        ++m_dropping;
        qApp->installEventFilter(this); // in front of every other filter
    }
    void stopDropping() { --m_dropping; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (m_dropping > 0 && isUserInput(type))
            return true;
        if (m_holds > 0 && (type == QEvent::Show || type == QEvent::Hide)) {
            // A box the action shows takes input: it gets the normal cursor.
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && widget->isWindow() && widget->isModal()) {
                const auto known = std::find(m_boxes.begin(), m_boxes.end(), widget);
                if (type == QEvent::Show && known == m_boxes.end()) {
                    m_boxes.emplace_back(widget);
                    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
                } else if (type == QEvent::Hide && known != m_boxes.end()) {
                    m_boxes.erase(known);
                    QGuiApplication::restoreOverrideCursor();
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The queue is emptied until nothing is left in it, or this long when
    // events keep coming (an animation).
    static constexpr int kFlushMilliseconds = 50;

    int m_holds = 0;
    int m_dropping = 0;
    bool m_flushing = false;
    // Modal boxes shown during the period: each has the arrow.
    std::vector<QPointer<QWidget>> m_boxes;
};

BusyPeriod& busyPeriod()
{
    static BusyPeriod period;
    return period;
}

// Runs a pause (when one is set) as its scope ends.
class PauseAtExit {
public:
    explicit PauseAtExit(const std::function<void()>& pause) : m_pause(pause) {}
    ~PauseAtExit()
    {
        if (m_pause)
            m_pause();
    }
    PauseAtExit(const PauseAtExit&) = delete;
    PauseAtExit& operator=(const PauseAtExit&) = delete;

private:
    const std::function<void()>& m_pause;
};

} // namespace

struct DbCallRunner::Job {
    const oradb::BlockingCall* call = nullptr;
    bool done = false;          // guarded by m_mutex
    QEventLoop* loop = nullptr; // guarded by m_mutex; told to quit when done
};

DbCallRunner::DbCallRunner()
{
    m_thread = std::thread([this] { work(); });
    oradb::setCallRunner([this](const oradb::BlockingCall& call) { run(call); });
}

DbCallRunner::~DbCallRunner()
{
    oradb::setCallRunner({});
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void DbCallRunner::run(const oradb::BlockingCall& call)
{
    if (QThread::currentThread() != thread()) {
        call();
        return;
    }
    Job job;
    job.call = &call;
    QEventLoop loop;
    {
        const std::lock_guard lock(m_mutex);
        job.loop = &loop;
        m_jobs.push_back(&job);
    }
    m_wake.notify_all();

    // Outside any action the call is a busy period of its own. No input
    // reaches any window while it runs, nor any application-wide filter (the
    // main window sees key presses through one).
    BusyPeriod& busy = busyPeriod();
    busy.hold();
    busy.startDropping();
    ++m_waiting;
    for (;;) {
        {
            const std::lock_guard lock(m_mutex);
            if (job.done)
                break;
        }
        // A loop that returns at once (the application is quitting) turns no
        // more: then the call's end is simply waited for.
        if (loop.exec() < 0) {
            std::unique_lock lock(m_mutex);
            m_finished.wait(lock, [&job] { return job.done; });
        }
    }
    --m_waiting;
    ++m_callsRun;
    busy.stopDropping();
    busy.release();
}

void DbCallRunner::work()
{
    for (;;) {
        Job* job = nullptr;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
            if (m_jobs.empty())
                return;
            job = m_jobs.front();
            m_jobs.pop_front();
        }
        try {
            (*job->call)();
        } catch (...) {
            // runBlocking() hands over calls that carry their own exceptions
            // back; nothing may end this thread.
        }
        {
            // The waiting side leaves (and destroys the loop) only once it
            // sees done, so the loop is alive while the quit is posted; a
            // quit it never needed is dropped with the loop. The tests' pause
            // comes as the lock is let go: past it the job may be gone.
            const PauseAtExit pause(m_callEndPause);
            const std::lock_guard lock(m_mutex);
            job->done = true;
            QMetaObject::invokeMethod(job->loop, &QEventLoop::quit, Qt::QueuedConnection);
        }
        m_finished.notify_all();
    }
}

BusyAction::BusyAction()
{
    busyPeriod().hold();
}

BusyAction::~BusyAction()
{
    busyPeriod().release();
}
