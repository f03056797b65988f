// A loader holding the repository file (a long commit) while a log-on typed
// into the boxes reads its first lists, the instance list or the first
// instance's intervals: the refused list's boxes, then the login window
// stays with what was typed, no main window, the session let go, and OK
// pressed again once the loader is done opens the main window. Any other
// failure of those lists still ends the program. The loader is the engine's
// own shell, a process of its own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ConfigFolder.h"
#include "MainWindows.h"
#include "InstanceChoice.h"
#include "ShellFixture.h"
#include "ShellHoldingTheFile.h"
#include "app/FormLogin.h"
#include "app/FormMain.h"
#include "platform/oradb/OraDatabase.h"
#include "tests/support/MessageRecorder.h"

namespace {

namespace fs = std::filesystem;

// The database the log-on opened, behind one that, before the first
// statement whose text holds `before`, has the shell take the file (`busy`)
// or fails that statement with an error that is no lock.
class FirstStatementRefused : public oradb::Backend {
public:
    // `shell` and `held` (whether the shell held the file before the
    // statement ran) outlive this: the log-off that ends the attempt
    // destroys it.
    FirstStatementRefused(std::shared_ptr<oradb::OraDatabase> inner, fs::path file, std::string before, bool busy,
                          std::optional<ShellHoldingTheFile>& shell, bool& held)
        : m_inner(std::move(inner))
        , m_file(std::move(file))
        , m_before(std::move(before))
        , m_busy(busy)
        , m_shell(shell)
        , m_held(held)
    {
    }
    std::unique_ptr<oradb::OraDynaset> query(std::string_view sql, const oradb::OraParameters& params) override
    {
        atStatement(sql);
        m_inner->Parameters() = params;
        return m_inner->DbCreateDynaset(sql, oradb::ORADYN_DEFAULT_OPTIONS);
    }
    void forEachRow(std::string_view sql, const oradb::OraParameters& params, const oradb::RowConsumer& each) override
    {
        atStatement(sql);
        m_inner->Parameters() = params;
        m_inner->DbForEachRow(sql, each);
    }
    void beginRead() noexcept override { m_inner->beginRead(); }
    void endRead() noexcept override { m_inner->endRead(); }
    void checkRead() override { m_inner->checkRead(); }

private:
    void atStatement(std::string_view sql)
    {
        if (m_done || sql.find(m_before) == std::string_view::npos)
            return;
        m_done = true;
        if (!m_busy)
            throw oradb::OraError::ora(3113, "end-of-file on communication channel");
        m_shell.emplace(m_file);
        m_held = m_shell->holds();
    }

    std::shared_ptr<oradb::OraDatabase> m_inner;
    fs::path m_file;
    std::string m_before;
    bool m_busy;
    std::optional<ShellHoldingTheFile>& m_shell;
    bool& m_held;
    bool m_done = false;
};

// A click on the button as the program takes it, inside the application's
// event loop (as main() runs it); true when it closed the program's last
// window, which ends the program.
bool clickEndsTheProgram(QPushButton& button)
{
    QSignalSpy lastWindowClosed(qApp, &QGuiApplication::lastWindowClosed);
    QTimer::singleShot(0, qApp, [&button] {
        QTest::mouseClick(&button, Qt::LeftButton);
        QCoreApplication::exit(0);
    });
    QApplication::exec();
    return lastWindowClosed.count() > 0;
}

const std::vector<std::string> kInstancesRefused = {"(clsDbInstance){getDB_INSTANCE} Error",
                                                    "DB_INSTANCEの取得に失敗しました"};
const std::vector<std::string> kIntervalsRefused = {"(clsSnapId){getSNAP_ID} Error",
                                                    "(clsSnapId){getSTART_END_SNAP_ID} Error",
                                                    "SNAP_IDの取得に失敗しました"};

struct Case {
    const char* what;
    const char* statement; // the first statement of the list
    bool busy;             // the shell holds the file; otherwise a failure that is no lock
    std::vector<std::string> boxes;
};

// The run-wide objects a log-on leaves, and any main window, gone after each
// case, whatever it met.
struct AfterTheCase {
    ~AfterTheCase()
    {
        endTheLogOn();
    }
};

// A log-on typed into the boxes, OK pressed, the case's list refused; for a
// busy refusal, OK pressed again once the loader is done.
void logOnRefused(const Case& c)
{
    const AfterTheCase after;
    ConfigFolder config;
    fixture::FixtureRepository repo;
    addInstance(repo, 1, 1, "10.2.0.4.0", 1, 4);
    addInstance(repo, 1, 2, "10.2.0.4.0", 11, 15);
    const QString tns = QString::fromStdString(repo.tnsName()).toLower();

    std::optional<ShellHoldingTheFile> shell;
    bool held = false;
    std::weak_ptr<oradb::OraDatabase> opened;
    bool attempted = false;
    FormLogin login;
    const auto realMainWindow = login.openMainWindow;
    login.openMainWindow = [&](const QString& user, const QString& tnsName) {
        // The first log-on's statements go through the refusing one.
        if (!attempted) {
            attempted = true;
            opened = gOraDatabase;
            gOraDatabase = std::make_shared<oradb::OraDatabase>(std::make_unique<FirstStatementRefused>(
                gOraDatabase, repo.path(), c.statement, c.busy, shell, held));
        }
        return realMainWindow(user, tnsName);
    };
    login.Form_Load();
    login.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&login));
    QTest::keyClicks(&login.TextUSER, QStringLiteral("perfstat"));
    QTest::keyClicks(&login.TextPASS, QStringLiteral("perfstat"));
    QTest::keyClicks(&login.TextTNS, tns);

    MessageRecorder messages;
    const bool ended = clickEndsTheProgram(login.CommandOK);
    ASSERT_TRUE(attempted) << "the log-on did not reach the main window";
    EXPECT_EQ(held, c.busy);
    EXPECT_EQ(messages.texts(), c.boxes);
    if (shell) {
        EXPECT_TRUE(shell->release());
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // No main window, and the session the attempt opened is let go.
    EXPECT_EQ(shownMainWindow(), nullptr);
    EXPECT_TRUE(mainWindows().empty());
    EXPECT_FALSE(gOraDatabase);
    EXPECT_FALSE(gOraSession);
    EXPECT_TRUE(opened.expired()) << "the refused log-on's connection is still open";

    if (!c.busy) {
        // As before: the login window is gone, and with it the program.
        EXPECT_TRUE(ended);
        EXPECT_FALSE(login.isVisible());
        return;
    }
    // The login window stays up with what was typed, the program running.
    EXPECT_FALSE(ended) << "the program was asked to end";
    ASSERT_TRUE(login.isVisible()) << "the login window closed";
    EXPECT_EQ(login.TextUSER.text(), QStringLiteral("perfstat"));
    EXPECT_EQ(login.TextPASS.text(), QStringLiteral("perfstat"));
    EXPECT_EQ(login.TextTNS.text(), tns);
    // Nothing of the attempt holds the file: a writer takes it at once.
    EXPECT_EQ(sqlite3_exec(repo.handle(), "BEGIN EXCLUSIVE; COMMIT;", nullptr, nullptr, nullptr), SQLITE_OK);

    // The loader done, OK again opens the main window on the first instance
    // and its intervals.
    messages.clear();
    EXPECT_FALSE(clickEndsTheProgram(login.CommandOK));
    EXPECT_TRUE(messages.entries().empty());
    EXPECT_FALSE(login.isVisible());
    FormMain* main = shownMainWindow();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Sennavik  [PERFSTAT@") + tns.toUpper() + QLatin1Char(']'));
    EXPECT_EQ(main->ComboDbInstance.ListCount(), 2);
    EXPECT_EQ(main->ComboDbInstance.ListIndex(), 0);
    ASSERT_EQ(main->ListSnapId.ListCount(), 3);
    EXPECT_EQ(gSnapId->START_SNAP_ID(0), "1");
    EXPECT_EQ(gSnapId->END_SNAP_ID(2), "4");
    EXPECT_TRUE(showsInterval(main->MSFlexGridMain, 1, 2));
}

TEST(BusyLogOn, ALockAtTheFirstListsLeavesTheLoginWindowForOKAgain)
{
    const Case cases[] = {
        {"the instance list, the file held", "stats$database_instance", true, kInstancesRefused},
        {"the first instance's intervals, the file held", "stats$snapshot", true, kIntervalsRefused},
        {"the instance list, failed otherwise", "stats$database_instance", false, kInstancesRefused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        logOnRefused(c);
    }
}

} // namespace
