// The login window after a log-on attempt that leaves it up (a repository
// without instances, a refused account, a connection that could not be
// saved), driven with the mouse as the window system delivers it, with the
// real main window: the next click on the grid chooses its row, and the main
// window's caption names the connection it shows.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <functional>

#include "ConfigFolder.h"
#include "MainWindows.h"
#include "ShellFixture.h"
#include "WritesFail.h"
#include "app/FormLogin.h"
#include "app/FormMain.h"
#include "tests/support/MessageRecorder.h"

namespace {

QPoint rowCentre(const ui::FlexGrid& grid, int row)
{
    return grid.visualItemRect(grid.item(row, 0)).center();
}

// A click: press and release on the row.
void click(ui::FlexGrid& grid, int row)
{
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, rowCentre(grid, row));
}

// A double-click on the row, each event where the window system delivers it:
// the first press and release (a click), the second press (the double-click),
// and the second release, which the user makes while the action the
// double-click started is running and so waits in the queue behind it.
void doubleClick(ui::FlexGrid& grid, int row)
{
    const QPoint at = rowCentre(grid, row);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, at);
    QCoreApplication::postEvent(grid.viewport(),
                                new QMouseEvent(QEvent::MouseButtonRelease, at, grid.viewport()->mapToGlobal(at),
                                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
}

struct LoginAfterFailedAttempt : ::testing::Test {
    ConfigFolder config;
    fixture::FixtureRepository demo{"PERFSTAT", "Demo1"};
    fixture::FixtureRepository empty{"PERFSTAT", "Empty2"}; // no instance
    QString demoTns = QString::fromStdString(demo.tnsName()).toUpper();
    QString emptyTns = QString::fromStdString(empty.tnsName()).toUpper();
    // Row 1: the repository without instances; row 2: the demo; row 3: an
    // account the demo does not have.
    QByteArray emptyLine = (emptyTns + ",PERFSTAT,Empty2\r\n").toUtf8();
    QByteArray demoLine = (demoTns + ",PERFSTAT,Demo1\r\n").toUtf8();
    QByteArray refusedLine = (demoTns + ",SCOTT,tiger\r\n").toUtf8();
    QByteArray file = emptyLine + demoLine + refusedLine;

    LoginAfterFailedAttempt() { addInstance(demo, 1, 1, "10.2.0.4.0", 1, 3); }

    // The login window over the three saved connections, shown.
    void showLogin(FormLogin& form)
    {
        config.write(file);
        form.Form_Load();
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
    ~LoginAfterFailedAttempt() override
    {
        endTheLogOn();
    }
};

TEST_F(LoginAfterFailedAttempt, TheNextClickChoosesItsRowAndTheCaptionNamesTheConnectionShown)
{
    struct Attempt {
        const char* what;
        std::function<void(FormLogin&)> run;
        std::vector<std::string> messages;
    };
    const Attempt attempts[] = {
        {"a double-click on the repository without instances",
         [](FormLogin& form) { doubleClick(form.MSFlexGridLogin, 1); },
         {"有効なDB_INSTANCE情報が存在しませんでした"}},
        {"a double-click on an account the repository refuses",
         [](FormLogin& form) { doubleClick(form.MSFlexGridLogin, 3); },
         {"(ModuleCommon){OPEN_Conect} Error", "データベースの接続に失敗しました"}},
        {"a double-click whose connection cannot be saved",
         [](FormLogin& form) {
             const WritesFail writesFail;
             doubleClick(form.MSFlexGridLogin, 2);
         },
         {"(clsLoginCommon){gLoginDataWrite} Error", "(ModuleLoginCommon){gDispLoginGrid_Double_Click} Error",
          "接続データの更新に失敗しました"}},
        {"OK with a wrong password typed",
         [this](FormLogin& form) {
             form.TextUSER.setText(QStringLiteral("PERFSTAT"));
             form.TextPASS.setText(QStringLiteral("wrong"));
             form.TextTNS.setText(demoTns);
             QTest::mouseClick(&form.CommandOK, Qt::LeftButton);
         },
         {"(ModuleCommon){OPEN_Conect} Error", "データベースの接続に失敗しました"}},
    };
    for (const Attempt& a : attempts) {
        SCOPED_TRACE(a.what);
        // Then a click on the refused account's row and DELETE.
        {
            FormLogin form;
            ASSERT_NO_FATAL_FAILURE(showLogin(form));
            MessageRecorder messages;
            a.run(form);
            EXPECT_EQ(messages.texts(), a.messages);
            ASSERT_TRUE(form.isVisible());
            ASSERT_EQ(config.read(), file);
            messages.clear();

            click(form.MSFlexGridLogin, 3);
            EXPECT_EQ(form.TextUSER.text(), QStringLiteral("SCOTT"));
            EXPECT_EQ(form.TextPASS.text(), QStringLiteral("tiger"));
            EXPECT_EQ(form.TextTNS.text(), demoTns);
            QTest::mouseClick(&form.CommandDELETE, Qt::LeftButton);
            EXPECT_EQ(config.read(), emptyLine + demoLine);
            EXPECT_TRUE(messages.entries().empty());
        }
        // Then a double-click on the demo's row.
        {
            FormLogin form;
            ASSERT_NO_FATAL_FAILURE(showLogin(form));
            MessageRecorder messages;
            a.run(form);
            ASSERT_TRUE(form.isVisible());
            messages.clear();

            doubleClick(form.MSFlexGridLogin, 2);
            EXPECT_TRUE(messages.entries().empty());
            EXPECT_FALSE(form.isVisible());
            FormMain* main = shownMainWindow();
            ASSERT_NE(main, nullptr);
            EXPECT_EQ(main->windowTitle(), QStringLiteral("Sennavik  [PERFSTAT@") + demoTns + ']');
            EXPECT_EQ(form.TextTNS.text(), demoTns);
            EXPECT_EQ(form.TextUSER.text(), QStringLiteral("PERFSTAT"));
            EXPECT_EQ(config.read(), file) << "saved again in its place";
            main->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

// The second press of a double-click that lands on the next row (the pointer
// moved across the rows' border between the two presses) logs on with that
// row's connection: the caption names it, not the row the first click chose.
TEST_F(LoginAfterFailedAttempt, ADoubleClickEndingOnAnotherRowIsCaptionedWithThatRowsConnection)
{
    FormLogin form;
    ASSERT_NO_FATAL_FAILURE(showLogin(form));
    MessageRecorder messages;
    ui::FlexGrid& grid = form.MSFlexGridLogin;
    click(grid, 3);
    ASSERT_EQ(form.TextUSER.text(), QStringLiteral("SCOTT"));
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, rowCentre(grid, 2));
    EXPECT_TRUE(messages.entries().empty());
    FormMain* main = shownMainWindow();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Sennavik  [PERFSTAT@") + demoTns + ']');
}

} // namespace
