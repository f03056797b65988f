#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "ShellFixture.h"
#include "app/DbCallRunner.h"
#include "app/FormMain.h"
#include "sections/SectionCatalogue.h"
#include "platform/oradb/BlockingCall.h"
#include "platform/oradb/ErrorLog.h"
#include "platform/ui/MessageBoxSink.h"
#include "tests/support/FileText.h"
#include "tests/support/MessageRecorder.h"

namespace {

using namespace std::chrono_literals;

// A database whose every statement is a client call that waits and then
// fails as a timed-out Oracle call does, handed over as the client driver
// hands its calls over.
class SleepingBackend : public oradb::Backend {
public:
    explicit SleepingBackend(std::chrono::milliseconds sleep) : m_sleep(sleep) {}
    std::unique_ptr<oradb::OraDynaset> query(std::string_view, const oradb::OraParameters&) override
    {
        ++m_statements;
        oradb::runBlocking([this] {
            m_threads.push_back(std::this_thread::get_id());
            std::this_thread::sleep_for(m_sleep);
            throw oradb::OraError::ora(3156, "OCI call timed out");
        });
        return nullptr;
    }
    int statements() const { return m_statements; }
    const std::vector<std::thread::id>& threads() const { return m_threads; }

private:
    std::chrono::milliseconds m_sleep;
    int m_statements = 0;
    std::vector<std::thread::id> m_threads;
};

// Counts the events of one type an object's filter sees (a widget's, or
// the application's: every object's).
class EventCounter : public QObject {
public:
    EventCounter(QObject* watched, QEvent::Type type) : m_watched(watched), m_type(type)
    {
        m_watched->installEventFilter(this);
    }
    ~EventCounter() override { m_watched->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == m_type)
            ++count;
        return QObject::eventFilter(o, e);
    }

private:
    QObject* m_watched;
    QEvent::Type m_type;
};

QPoint itemCentre(const ui::LineListBox& list, int row)
{
    return list.visualRect(list.model()->index(row, 0)).center();
}

struct Failure {
    std::vector<MessageRecorder::Entry> messages;
    int statements = 0;
};

// Shows the first section for interval 1 by a click, against a database
// whose statements wait for sleep and then time out.
Failure clickIntervalOnSleepingDatabase(FormMain& form, std::chrono::milliseconds sleep, SleepingBackend** backend)
{
    auto owned = std::make_unique<SleepingBackend>(sleep);
    *backend = owned.get();
    gOraDatabase = std::make_shared<oradb::OraDatabase>(std::move(owned));
    MessageRecorder messages;
    QTest::mouseClick(form.ListSnapId.viewport(), Qt::LeftButton, {}, itemCentre(form.ListSnapId, 1));
    return {messages.entries(), (*backend)->statements()};
}

} // namespace

TEST(DbCallRunner, WindowRepaintsTakesNoInputAndFailsAsWithoutTheRunner)
{
    fixture::FixtureRepository repo;
    addInstance(repo, 42, 1, "10.2.0.4.0", 101, 105);
    Connected session(repo);
    FormMain form;
    ASSERT_TRUE(form.Form_Load("u", "t"));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    // What the user sees when the statement fails at once, run in place.
    SleepingBackend* backend = nullptr;
    const Failure inPlace = clickIntervalOnSleepingDatabase(form, 0ms, &backend);
    ASSERT_FALSE(inPlace.messages.empty());
    EXPECT_EQ(inPlace.messages.front(), critical("(clsSnapshot){getSTART_SNAPSHOT} Error"));
    gOraDatabase = repo.open();
    form.ListSnapId.setListIndex(0);
    std::remove(oradb::errorLogPath().c_str());

    DbCallRunner runner;
    int ticks = 0;
    std::vector<Qt::CursorShape> cursors;
    EventCounter paints(&form, QEvent::Paint);
    QTimer timer;
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        ++ticks;
        cursors.push_back(QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::BlankCursor);
        form.update();
        if (ticks == 2) {
            // What the user tries while the database works: another interval
            // by mouse and by key, the wheel, closing the window.
            QTest::mouseClick(form.ListSnapId.viewport(), Qt::LeftButton, {}, itemCentre(form.ListSnapId, 3));
            QTest::keyClick(&form.ListSnapId, Qt::Key_Down);
            QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
            QWheelEvent wheel(QPointF(5, 5), form.MSFlexGridMain.mapToGlobal(QPointF(5, 5)), {}, {0, -120},
                              Qt::NoButton, {}, Qt::NoScrollPhase, false);
            QApplication::sendEvent(form.MSFlexGridMain.viewport(), &wheel);
            form.close();
        }
    });
    timer.start();
    const Failure slow = clickIntervalOnSleepingDatabase(form, 300ms, &backend);
    const int ticksDuringCall = ticks;
    const int paintsDuringCall = paints.count;
    // Nothing tried during the call runs afterwards either.
    QTest::qWait(100);
    timer.stop();

    EXPECT_EQ(slow.messages, inPlace.messages);
    EXPECT_EQ(slow.statements, inPlace.statements);
    EXPECT_EQ(backend->statements(), inPlace.statements);
    // The window's events went on during the call: the input above came in
    // it, then ticks and repaints (fewer on a busy machine, never none; a
    // call on the window's thread lets none through).
    EXPECT_GE(ticksDuringCall, 3);
    EXPECT_GE(paintsDuringCall, 2);
    ASSERT_FALSE(cursors.empty());
    EXPECT_EQ(cursors.front(), Qt::WaitCursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The failed click's highlight back on the interval shown; neither the
    // click on item 3 nor the key down was taken.
    EXPECT_EQ(form.ListSnapId.ListIndex(), 0);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.MSFlexGridMain.isVisibleTo(&form));
    EXPECT_EQ(runner.callsRun(), static_cast<std::uint64_t>(inPlace.statements));
    // Every call on one thread, not the window's.
    ASSERT_FALSE(backend->threads().empty());
    for (std::thread::id id : backend->threads()) {
        EXPECT_EQ(id, backend->threads().front());
        EXPECT_NE(id, std::this_thread::get_id());
    }
    const std::string log = fileText(oradb::errorLogPath());
    EXPECT_NE(log.find("(clsSnapshot){getSTART_SNAPSHOT} ORA-03156: OCI call timed out"), std::string::npos) << log;

    // Input is taken again once the action is over.
    gOraDatabase = repo.open();
    QTest::mouseClick(form.ListSnapId.viewport(), Qt::LeftButton, {}, itemCentre(form.ListSnapId, 3));
    EXPECT_EQ(form.ListSnapId.ListIndex(), 3);
}

TEST(DbCallRunner, ActionKeepsOneBusyCursorAndItsMessageBoxGetsTheArrow)
{
    DbCallRunner runner;
    std::vector<Qt::CursorShape> seen;
    auto shape = [] {
        return QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::BlankCursor;
    };
    ui::installMessageBoxSink();
    {
        const BusyAction action;
        seen.push_back(shape()); // from the action's start, before anything is handed over
        for (int i = 0; i < 3; ++i) {
            oradb::runBlocking([] { std::this_thread::sleep_for(5ms); });
            seen.push_back(shape()); // between the action's statements
        }
        QTimer::singleShot(50, [&] {
            seen.push_back(shape());
            if (QWidget* box = QApplication::activeModalWidget())
                box->close();
        });
        ui::MsgBox("(clsTest){getX} Error");
        seen.push_back(shape());
    }
    ui::setMessageSink({});
    EXPECT_EQ(seen, (std::vector<Qt::CursorShape>{Qt::WaitCursor, Qt::WaitCursor, Qt::WaitCursor, Qt::WaitCursor,
                                                   Qt::ArrowCursor, Qt::WaitCursor}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // A call outside any action is its own busy period; one from another
    // thread runs where it is.
    oradb::runBlocking([] {});
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    std::thread::id ranOn;
    std::thread other([&] { oradb::runBlocking([&] { ranOn = std::this_thread::get_id(); }); });
    const std::thread::id otherId = other.get_id();
    other.join();
    EXPECT_EQ(ranOn, otherId);
    EXPECT_EQ(runner.callsRun(), 4u);
}

// The runner exists from start-up; the main window installs its own
// application-wide filter later (a key press there starts a command: Ctrl+S
// during a call would start a second action inside the first). The runner's
// filter goes in front of every other one on each call, so none of them sees
// the user's input while a call runs.
TEST(DbCallRunner, NoFilterInstalledAfterTheRunnerSeesInputDuringACall)
{
    DbCallRunner runner;
    QWidget window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EventCounter later(qApp, QEvent::KeyPress);
    for (int call = 0; call < 2; ++call) {
        SCOPED_TRACE(call);
        std::atomic<bool> typed{false};
        // Fires in the loop the window turns while the call runs.
        QTimer::singleShot(0, [&] {
            QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
            typed = true;
        });
        oradb::runBlocking([&] {
            for (int i = 0; i < 5000 && !typed; ++i) // ten seconds at most
                std::this_thread::sleep_for(2ms);
        });
        EXPECT_TRUE(typed);
        EXPECT_EQ(later.count, 0);
    }
    // Between calls the key reaches it.
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_GE(later.count, 1);
}

// The window leaves its loop (and the loop is gone) as soon as it sees its
// call done, so the database thread wakes the loop while it marks the call
// done, under the same lock, never after. Held up just after that lock, it
// has already woken the window: the window's call returns meanwhile.
TEST(DbCallRunner, TheWindowIsWokenBeforeItsCallIsSeenDone)
{
    std::atomic<int> returned{0}; // calls returned to the window
    int ended = 0;                 // calls ended on the database thread
    std::atomic<int> returnedWhileHeldUp{0};
    {
        DbCallRunner runner;
        runner.setCallEndPauseForTest([&] {
            ++ended;
            for (int i = 0; i < 2500 && returned < ended; ++i) // ten seconds at most
                std::this_thread::sleep_for(4ms);
            if (returned == ended)
                ++returnedWhileHeldUp;
        });
        for (int call = 0; call < 3; ++call) {
            std::atomic<bool> looping{false};
            QTimer::singleShot(0, [&] { looping = true; });
            // Ends only once the window turns its loop: the wake is then needed.
            oradb::runBlocking([&] {
                for (int i = 0; i < 5000 && !looping; ++i) // ten seconds at most
                    std::this_thread::sleep_for(2ms);
            });
            ++returned;
        }
    } // the database thread has left its last pause
    EXPECT_EQ(returnedWhileHeldUp, 3);
}

TEST(DbCallRunner, ErrorsCrossBackToTheCaller)
{
    DbCallRunner runner;
    try {
        oradb::runBlocking([] { throw oradb::OraError::ora(1013, "user requested cancel of current operation"); });
        FAIL() << "no error";
    } catch (const oradb::OraError& e) {
        EXPECT_NE(std::string(e.what()).find("ORA-01013"), std::string::npos);
    }
}

// A year of hourly intervals on the local file: with the runner installed,
// not one of its statements is handed to the database thread (nor offered to
// the runner), so the local file runs exactly as it does without it. Its speed
// is not timed here: both ways run the same code, and a shared machine's noise
// would be all a timing could show.
TEST(DbCallRunner, LocalYearSeriesStaysOnTheWindowThread)
{
    fixture::FixtureRepository repo;
    addInstance(repo, 42, 1, "10.2.0.4.0", 1, 8761);
    Connected session(repo);
    FormMain form;
    ASSERT_TRUE(form.Form_Load("u", "t"));
    ASSERT_EQ(form.ListSnapId.ListCount(), 8760);

    DbCallRunner runner;
    // Counts every call handed to the runner, also one it would run in place.
    int consulted = 0;
    oradb::setCallRunner([&runner, &consulted](const oradb::BlockingCall& call) {
        ++consulted;
        runner.run(call);
    });
    form.ListSnapId_Click();
    form.MSFlexGridMain.setRow(2); // "End Snap:"
    form.MSFlexGridMain_DblClick();
    oradb::setCallRunner({});
    EXPECT_EQ(form.dispMode(), QStringLiteral("Col"));
    EXPECT_EQ(form.MSFlexGridMain.Rows(), 8761);
    EXPECT_EQ(consulted, 0);
    EXPECT_EQ(runner.callsRun(), 0u);
}

// The local file's statements run on the window's thread: a click, a key or a
// turn of the wheel made meanwhile waits in the window system's queue. Once
// the action (a series over every interval, read from the file) has ended,
// none of them does anything, as on a live Oracle. The input is posted to the
// window as the window system delivers it, while the series is being read.
TEST(DbCallRunner, InputQueuedDuringALocalActionIsDroppedWhenItEnds)
{
    fixture::FixtureRepository repo;
    addInstance(repo, 42, 1, "10.2.0.4.0", 1, 300);
    Connected session(repo);
    DbCallRunner runner; // as the program runs, though the local file never uses it

    const catalogue::SectionRow* real = catalogue::find(catalogue::sections(), "Snapshot");
    ASSERT_TRUE(real);
    section::SectionEntry entry = *real->entry;
    int grids = 0, series = 0;
    std::function<void()> duringSeries;
    std::vector<Qt::CursorShape> cursors;
    entry.grid = [&](const section::DrawContext& ctx) {
        ++grids;
        return real->entry->grid(ctx);
    };
    entry.series.draw = [&](const section::DrawContext& ctx, const section::ClickedRow& row) {
        ++series;
        cursors.push_back(QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::BlankCursor);
        if (duringSeries)
            duringSeries();
        return real->entry->series.draw(ctx, row);
    };
    const catalogue::SectionRow table[] = {{"Snapshot", real->id, &entry}};

    FormMain form;
    form.setSectionTable(table);
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ASSERT_TRUE(form.Form_Load("u", "t"));
    QWindow* window = form.windowHandle();
    ASSERT_TRUE(window);
    const auto inWindow = [&form](const QWidget& w, QPoint p) { return QPointF(w.mapTo(&form, p)); };
    const auto post = [window](QEvent* e) { QCoreApplication::postEvent(window, e); };

    struct Case {
        const char* name;
        std::function<void()> input;
    };
    const Case cases[] = {
        {"click on another interval",
         [&] {
             const QPointF at = inWindow(*form.ListSnapId.viewport(), itemCentre(form.ListSnapId, 4));
             const QPointF global = form.mapToGlobal(at);
             post(new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, {}));
             post(new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, {}));
         }},
        {"key", [&] {
             post(new QKeyEvent(QEvent::KeyPress, Qt::Key_Down, {}));
             post(new QKeyEvent(QEvent::KeyRelease, Qt::Key_Down, {}));
         }},
        // Where the window's wheel hook takes it, once the grid has passed it
        // on to its parents (a posted event is not passed on).
        {"wheel over the grid",
         [&] {
             const QPointF at = inWindow(*form.MSFlexGridMain.viewport(), {20, 20});
             QCoreApplication::postEvent(&form, new QWheelEvent(at, form.mapToGlobal(at), {}, {0, -120}, Qt::NoButton,
                                                                {}, Qt::NoScrollPhase, false));
         }},
    };
    struct State {
        int interval, row, topRow, rows, grids, series;
        QString mode;
        bool operator==(const State&) const = default;
    };
    const auto state = [&] {
        return State{form.ListSnapId.ListIndex(), form.MSFlexGridMain.Row(), form.MSFlexGridMain.TopRow(),
                     form.MSFlexGridMain.Rows(), grids, series, form.dispMode()};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form.ListSnapId.setListIndex(0);
        QTest::qWait(20);
        ASSERT_EQ(form.dispMode(), QStringLiteral("All"));
        form.MSFlexGridMain.setRow(2);
        form.MSFlexGridMain.setCol(1);
        duringSeries = c.input;
        cursors.clear();
        form.MSFlexGridMain_DblClick(); // the series over 299 intervals, read from the file
        duringSeries = nullptr;
        const State after = state();
        ASSERT_EQ(after.mode, QStringLiteral("Col"));
        ASSERT_EQ(after.rows, 300);
        // The event loop turns again, as it does once a handler returns.
        QTest::qWait(50);
        EXPECT_EQ(state(), after) << "input made during the action ran after it";
        EXPECT_EQ(cursors, std::vector<Qt::CursorShape>{Qt::WaitCursor}) << "busy for the whole action";
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(runner.callsRun(), 0u);

    // Input made after the action is taken as always.
    QTest::mouseClick(form.ListSnapId.viewport(), Qt::LeftButton, {}, itemCentre(form.ListSnapId, 4));
    EXPECT_EQ(form.ListSnapId.ListIndex(), 4);
    EXPECT_EQ(form.dispMode(), QStringLiteral("All"));
}
