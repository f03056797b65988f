// The windows on a live Oracle: the login window logs on to the stand-in
// client library (tests/ociclient) through the Oracle client driver, with the
// driver's calls on the database thread.

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "ConfigFolder.h"
#include "app/DbCallRunner.h"
#include "app/FormLogin.h"
#include "app/FormMain.h"
#include "platform/oradb/ErrorLog.h"
#include "platform/oradb/RepositoryLocator.h"
#include "session/AppGlobals.h"
#include "session/clsDbInstance.h"
#include "session/clsSnapId.h"
#include "tests/ociclient/OciStandin.h"
#include "tests/support/FileText.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TestTime.h"

namespace {

namespace fs = std::filesystem;
using Entries = std::vector<MessageRecorder::Entry>;

StandinResult result(std::string sqlContains, std::vector<StandinColumn> columns,
                     std::vector<std::vector<std::optional<std::string>>> rows, int sleepMs = 0)
{
    StandinResult r;
    r.sqlContains = std::move(sqlContains);
    r.columns = std::move(columns);
    r.rows = std::move(rows);
    r.sleepMs = sleepMs;
    return r;
}

// One 10g instance, the answer to the instance list.
StandinResult instanceList(int sleepMs)
{
    return result("stats$database_instance",
                  {{"DBID", 2, 22}, {"DB_NAME", 1, 9}, {"VERSION", 1, 17}, {"INSTANCE_NUMBER", 2, 22},
                   {"INSTANCE_NAME", 1, 16}, {"HOST_NAME", 1, 64}, {"PARALLEL", 1, 3}},
                  {{"1", "LIVE", "10.2.0.4.0", "1", "live1", "host1", "NO"}}, sleepMs);
}

// The login window, shown, with the stand-in's account typed into its boxes.
void typeLogin(FormLogin& login)
{
    login.Form_Load();
    login.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&login));
    QTest::keyClicks(&login.TextUSER, QStringLiteral("perfstat"));
    QTest::keyClicks(&login.TextPASS, QStringLiteral("secret"));
    QTest::keyClicks(&login.TextTNS, QStringLiteral("live"));
}

class LiveOracle : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folders = oradb::repositoryFolders();
        oradb::setRepositoryFolders({fs::temp_directory_path() / "sennavik-no-repositories"});
        setenv("SENNAVIK_OCI_LIBRARY", SENNAVIK_OCI_STANDIN, 1);
        setenv("SENNAVIK_CALL_TIMEOUT", "0.3", 1);
        m_lib = dlopen(SENNAVIK_OCI_STANDIN, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(m_lib, nullptr) << dlerror();
        auto stateOf = reinterpret_cast<OciStandinStateFn>(dlsym(m_lib, "ociStandinState"));
        ASSERT_NE(stateOf, nullptr);
        state = stateOf();
        *state = StandinState{};
        std::remove(oradb::errorLogPath().c_str());
    }
    void TearDown() override
    {
        // A log-on abandoned at its time-out still runs inside the library.
        auto inFlight = reinterpret_cast<OciStandinLogonsInFlightFn>(dlsym(m_lib, "ociStandinLogonsInFlight"));
        for (int i = 0; inFlight && inFlight() > 0 && i < 500; ++i)
            QTest::qWait(10);
        // Every window is closed by now, and its session with it: nothing
        // here ends one by hand (the library's unload would find one left).
        EXPECT_EQ(state->openSessions, 0);
        if (auto unfreed = reinterpret_cast<OciStandinUnfreedFn>(dlsym(m_lib, "ociStandinUnfreed"))) {
            EXPECT_EQ(unfreed(), std::vector<std::string>{});
        }
        // The driver kept to the client's contract, threads and all.
        if (state) {
            EXPECT_TRUE(state->violations.empty()) << testing::PrintToString(state->violations);
        }
        unsetenv("SENNAVIK_CALL_TIMEOUT");
        unsetenv("SENNAVIK_OCI_LIBRARY");
        oradb::setRepositoryFolders(m_folders);
        if (m_lib)
            dlclose(m_lib);
    }

    ConfigFolder config;
    StandinState* state = nullptr;

private:
    std::vector<fs::path> m_folders;
    void* m_lib = nullptr;
};

} // namespace

// A log-on, or the instance list (the first statement after it), that takes
// far longer than the call time-out: the window stays live and takes no input
// meanwhile, and the time-out fails as any failed log-on or statement does,
// with the windows' own messages; the log keeps Oracle's text.
TEST_F(LiveOracle, CallsPastTheTimeOutFailWithTheWindowsMessagesWhileTheWindowStaysLive)
{
    struct Case {
        const char* what;
        int logonSleepMs;
        int statementSleepMs;
        Entries messages;
        bool loginStaysOpen;
        const char* logged;
    };
    const Case cases[] = {
        {"log-on", 2000, 0,
         {critical("(ModuleCommon){OPEN_Conect} Error"), critical("データベースの接続に失敗しました")}, true,
         "(ModuleCommon){OPEN_Conect} ORA-12170"},
        // The main window closes again, then the login window.
        {"instance list", 0, 10000,
         {critical("(clsDbInstance){getDB_INSTANCE} Error"), critical("DB_INSTANCEの取得に失敗しました")}, false,
         "(clsDbInstance){getDB_INSTANCE} ORA-03156"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        *state = StandinState{};
        state->logonSleepMs = c.logonSleepMs;
        state->results = {instanceList(c.statementSleepMs)};
        std::remove(oradb::errorLogPath().c_str());

        DbCallRunner runner;
        MessageRecorder messages;
        FormLogin login;
        ASSERT_NO_FATAL_FAILURE(typeLogin(login));

        int ticks = 0;
        std::vector<Qt::CursorShape> cursors;
        QTimer timer;
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            ++ticks;
            cursors.push_back(QApplication::overrideCursor() ? QApplication::overrideCursor()->shape()
                                                             : Qt::BlankCursor);
            if (ticks == 1) {
                // Typing, OK once more, CANCEL and the close box: none is taken.
                QTest::keyClicks(&login.TextUSER, QStringLiteral("x"));
                QTest::mouseClick(&login.CommandOK, Qt::LeftButton);
                QTest::mouseClick(&login.CommandCANCEL, Qt::LeftButton);
                login.close();
            }
        });
        timer.start();
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(&login.CommandOK, Qt::LeftButton);
        const qint64 ms = clock.elapsed();
        const int ticksDuringCall = ticks;
        QTest::qWait(50);
        timer.stop();

        // The time-out ended the call, not the call's own end (2 s, 10 s).
        EXPECT_GE(ms, 300);
        EXPECT_LT(ms, testtime::pastTimeout(std::chrono::milliseconds(300), std::chrono::milliseconds(1200)).count());
        // The window's own events went on during the call: the input above
        // came in it, and a tick after that (a busy machine makes them fewer,
        // never none; a call on the window's thread lets none through).
        EXPECT_GE(ticksDuringCall, 2);
        ASSERT_FALSE(cursors.empty());
        EXPECT_EQ(cursors.front(), Qt::WaitCursor);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_GT(runner.callsRun(), 0u);

        EXPECT_EQ(messages.entries(), c.messages);
        EXPECT_EQ(login.isVisible(), c.loginStaysOpen);
        EXPECT_EQ(login.TextUSER.text(), QStringLiteral("perfstat"));
        const std::string log = fileText(oradb::errorLogPath());
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        // The main window that closed after the failed list logged off.
        EXPECT_EQ(state->openSessions, 0);
    }
}

// A log-on that works: the log-on, the lists and the first grid are one busy
// action on the database thread, and the main window opens as on the file.
TEST_F(LiveOracle, LogonOpensTheMainWindowWithItsStatementsOnTheDatabaseThread)
{
    setenv("SENNAVIK_CALL_TIMEOUT", "5", 1);
    auto snapshotRow = [](const char* prefix) {
        const std::string p = prefix;
        return std::vector<StandinColumn>{{p + "SNAP_ID", 2, 22},    {p + "SNAP_TIME", 1, 19},
                                          {p + "SESSIONS", 2, 22},   {p + "CURSOR_PER_SESSION", 1, 40},
                                          {p + "LEVEL", 2, 22},      {p + "COMMENT", 1, 160}};
    };
    state->results = {
        instanceList(0),
        // The section's statements first: they read stats$snapshot too.
        result("AS START_SNAP_ID", snapshotRow("START_"), {{"101", "2026-03-01 00:00:00", "10", "1", "5", " "}}),
        result("AS END_SNAP_ID", snapshotRow("END_"), {{"102", "2026-03-01 01:00:00", "12", "1", "5", " "}}),
        result("AS ELAPSED", {{"ELAPSED", 2, 22}}, {{"60"}}),
        // The interval list takes a while.
        result("from stats$snapshot st where",
               {{"DBID", 2, 22}, {"INSTANCE_NUMBER", 2, 22}, {"SNAP_TIME", 1, 19}, {"SNAP_ID", 2, 22},
                {"SNAP_LEVEL", 2, 22}, {"STARTUP_TIME", 1, 19}},
               {{"1", "1", "2026-03-01 00:00:00", "101", "5", "2026-02-28 00:00:00"},
                {"1", "1", "2026-03-01 01:00:00", "102", "5", "2026-02-28 00:00:00"},
                {"1", "1", "2026-03-01 02:00:00", "103", "5", "2026-02-28 00:00:00"}},
               300),
    };

    DbCallRunner runner;
    std::thread::id databaseThread;
    runner.run([&] { databaseThread = std::this_thread::get_id(); });
    MessageRecorder messages;
    FormLogin login;
    ASSERT_NO_FATAL_FAILURE(typeLogin(login));

    std::vector<Qt::CursorShape> cursors;
    QTimer timer;
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        cursors.push_back(QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::BlankCursor);
    });
    timer.start();
    QTest::mouseClick(&login.CommandOK, Qt::LeftButton);
    timer.stop();

    EXPECT_TRUE(messages.entries().empty());
    EXPECT_FALSE(login.isVisible());
    FormMain* main = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<FormMain*>(w); m && m->isVisible())
            main = m;
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Sennavik  [PERFSTAT@LIVE]"));
    EXPECT_EQ(main->ListSnapId.ListCount(), 2);
    EXPECT_EQ(main->MSFlexGridMain.TextMatrix(1, 1), QStringLiteral("Begin Snap:"));
    EXPECT_EQ(main->MSFlexGridMain.TextMatrix(1, 3), QStringLiteral("101"));
    EXPECT_EQ(main->MSFlexGridMain.TextMatrix(2, 3), QStringLiteral("102"));

    // The interval list was read twice at 300 ms each: the window turned
    // meanwhile (fewer times on a busy machine, never not at all), under
    // the busy cursor only, restored at the end.
    EXPECT_GE(cursors.size(), 2u);
    EXPECT_EQ(std::count(cursors.begin(), cursors.end(), Qt::WaitCursor), static_cast<long>(cursors.size()));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_GE(runner.callsRun(), 5u);
    EXPECT_EQ(state->module, "Sennavik");

    // Closing the window logs the session off, once, on the database
    // thread, before close() returns: the lists keep no hold on it.
    ASSERT_EQ(state->openSessions, 1);
    EXPECT_TRUE(gDbInstance && gSnapId);
    main->close();
    EXPECT_EQ(state->openSessions, 0);
    EXPECT_EQ(state->logoffThreads, std::vector<std::thread::id>{databaseThread});
    QTest::qWait(10);
    EXPECT_EQ(state->logoffThreads.size(), 1u);
}
