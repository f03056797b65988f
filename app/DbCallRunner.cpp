#include "DbCallRunner.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QThread>
#include <QWidget>

#include <algorithm>

namespace {

DbCallRunner* g_runner = nullptr;
int g_actionDepth = 0;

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
    g_runner = this;
    oradb::setCallRunner([this](const oradb::BlockingCall& call) { run(call); });
}

DbCallRunner::~DbCallRunner()
{
    oradb::setCallRunner({});
    if (g_runner == this)
        g_runner = nullptr;
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
    releaseBusyCursor();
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

    holdBusyCursor();
    // In front of every other application-wide filter (the main window sees
    // key presses through one), so that no input reaches any of them.
    qApp->installEventFilter(this);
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
    if (g_actionDepth == 0)
        releaseBusyCursor();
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

void DbCallRunner::holdBusyCursor()
{
    if (m_cursorHeld)
        return;
    m_cursorHeld = true;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void DbCallRunner::releaseBusyCursor()
{
    if (!m_cursorHeld || m_waiting > 0)
        return;
    m_cursorHeld = false;
    qApp->removeEventFilter(this);
    for (const QPointer<QWidget>& box : m_boxes) {
        (void)box;
        QGuiApplication::restoreOverrideCursor();
    }
    m_boxes.clear();
    QGuiApplication::restoreOverrideCursor();
}

bool DbCallRunner::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (m_waiting > 0 && isUserInput(type))
        return true;
    if (m_cursorHeld && (type == QEvent::Show || type == QEvent::Hide)) {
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

BusyAction::BusyAction()
{
    ++g_actionDepth;
}

BusyAction::~BusyAction()
{
    if (--g_actionDepth == 0 && g_runner)
        g_runner->releaseBusyCursor();
}
