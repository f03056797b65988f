/*
 * Drives FormLogin through its handlers and through simulated keys and mouse clicks, with a
 * ConfigFolder login file and fixture repositories that a typed or saved connection really logs on
 * to. LoginWindow replaces openMainWindow with a recorder, so a log-on that gets through shows up
 * as a (user, TNS) pair and a hidden form. Many cases rewrite the file after the grid was built,
 * to check that each grid command reads the file again and acts only when the row still holds the
 * connection it shows. LoginTest's destructor resets the global database and session so a
 * connection does not carry into the next test.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "ConfigFolder.h"
#include "tests/support/MessageRecorder.h"
#include "ShellFixture.h"
#include "WritesFail.h"
#include "app/FormLogin.h"

namespace {

using Entries = std::vector<MessageRecorder::Entry>;

// The login window with the main window replaced by a recorder of its caption names.
struct LoginWindow {
    // The login window under test, built and loaded by the constructor below.
    FormLogin form;
    // One (user, TNS) pair for each call to openMainWindow, in the case the form passed them.
    std::vector<std::pair<QString, QString>> opened;
    LoginWindow()
    {
        // Returning true lets the form go on as if the main window opened, so tests find it
        // hidden; the multi-row test below returns false to keep it open.
        form.openMainWindow = [this](const QString& user, const QString& tns) {
            opened.emplace_back(user, tns);
            return true;
        };
        // The grid is built from the login file as the file stands when Form_Load runs; a later
        // change to the file does not reach it.
        form.show();
        form.Form_Load();
    }
    // Row 0 is the header row, so saved connections start at row 1. Sets the current row and then
    // calls the click handler, as a mouse click on that row would.
    void clickRow(int row)
    {
        form.MSFlexGridLogin.setRow(row);
        form.MSFlexGridLogin_Click();
    }
    void doubleClickRow(int row)
    {
        // The click comes first so the boxes hold the row's connection before the double-click
        // handler logs on.
        clickRow(row);
        form.MSFlexGridLogin_DblClick();
    }
    // A connection put into the three boxes, as typed.
    void type(const char* user, const char* password, const QByteArray& tns)
    {
        // setText fills the boxes without key events, unlike QTest::keyClicks; OK then reads them
        // as they stand.
        form.TextUSER.setText(QString::fromUtf8(user));
        form.TextPASS.setText(QString::fromUtf8(password));
        form.TextTNS.setText(QString::fromUtf8(tns));
    }
    // Each grid row, the header included, as "TNS|USER"; the grid has no password column.
    QStringList gridRows() const
    {
        QStringList out;
        for (int r = 0; r < form.MSFlexGridLogin.Rows(); ++r)
            out << form.MSFlexGridLogin.TextMatrix(r, 0) + QLatin1Char('|') + form.MSFlexGridLogin.TextMatrix(r, 1);
        return out;
    }
};

// Each test gets a new ConfigFolder and a fixture repository that PERFSTAT logs on to; tns is that
// repository's connect name.
struct LoginTest : ::testing::Test {
    ConfigFolder config;
    fixture::FixtureRepository repo{"PERFSTAT", "Secret9"};
    QByteArray tns = QByteArray::fromStdString(repo.tnsName());
    ~LoginTest() override
    {
        gOraDatabase.reset();
        gOraSession.reset();
    }
};

// The grid shows names only. Clicking row 2 (ORCL, SCOTT) fills all three boxes, and the password
// box masks what it holds.
TEST_F(LoginTest, SavedConnectionsAreListedWithoutPasswords)
{
    config.write(tns + ",PERFSTAT,Secret9\r\nORCL,SCOTT,tiger\r\n");
    LoginWindow w;
    EXPECT_EQ(w.form.windowTitle(), QStringLiteral("Login"));
    EXPECT_EQ(w.gridRows(), (QStringList{QStringLiteral("TNS NAME|USER NAME"), QString::fromUtf8(tns) + "|PERFSTAT",
                                         QStringLiteral("ORCL|SCOTT")}));
    w.clickRow(2);
    EXPECT_EQ(w.form.TextUSER.text(), QStringLiteral("SCOTT"));
    EXPECT_EQ(w.form.TextPASS.text(), QStringLiteral("tiger"));
    EXPECT_EQ(w.form.TextTNS.text(), QStringLiteral("ORCL"));
    EXPECT_EQ(w.form.TextPASS.echoMode(), QLineEdit::Password);
    EXPECT_NE(w.form.TextPASS.displayText(), QStringLiteral("tiger"));
}

// The double-click uses row 1's saved connection and ignores the "someone"/"else" already in the
// boxes. Since the pair is already in the file, the save leaves the bytes unchanged.
TEST_F(LoginTest, DoubleClickLogsInWithTheSavedConnection)
{
    const QByteArray file = tns + ",PERFSTAT,Secret9\r\nORCL,SCOTT,tiger\r\n";
    config.write(file);
    LoginWindow w;
    MessageRecorder messages;
    w.form.TextUSER.setText(QStringLiteral("someone"));
    w.form.TextPASS.setText(QStringLiteral("else"));
    w.doubleClickRow(1);
    EXPECT_TRUE(messages.entries().empty());
    ASSERT_TRUE(gOraDatabase);
    ASSERT_EQ(w.opened.size(), 1u);
    EXPECT_EQ(w.opened[0].first.toUpper(), QStringLiteral("PERFSTAT"));
    EXPECT_EQ(w.opened[0].second.toUpper(), QString::fromUtf8(tns).toUpper());
    EXPECT_FALSE(w.form.isVisible());
    EXPECT_EQ(config.read(), file);
}

// The typed TNS and user are saved upper-cased, and the new pair goes before ORCL; the password
// keeps the case it was typed in.
TEST_F(LoginTest, TypedConnectionIsUpperCasedAndSavedFirst)
{
    config.write("ORCL,SCOTT,tiger\r\n");
    LoginWindow w;
    QTest::keyClicks(&w.form.TextUSER, QStringLiteral("perfstat"));
    QTest::keyClicks(&w.form.TextPASS, QStringLiteral("Secret9"));
    QTest::keyClicks(&w.form.TextTNS, QString::fromUtf8(tns).toLower());
    QTest::mouseClick(&w.form.CommandOK, Qt::LeftButton);
    ASSERT_TRUE(gOraDatabase);
    EXPECT_EQ(config.read(), tns.toUpper() + ",PERFSTAT,Secret9\r\nORCL,SCOTT,tiger\r\n");
    ASSERT_EQ(w.opened.size(), 1u);
    EXPECT_FALSE(w.form.isVisible());
}

// A wrong password gives two critical boxes, the connect error and then the form's message. No
// main window opens, the form stays with the typed password, and the file is untouched.
TEST_F(LoginTest, FailedLogonShowsBothMessagesAndSavesNothing)
{
    config.write("ORCL,SCOTT,tiger\r\n");
    LoginWindow w;
    MessageRecorder messages;
    w.type("PERFSTAT", "wrong", tns);
    QTest::mouseClick(&w.form.CommandOK, Qt::LeftButton);
    EXPECT_EQ(messages.entries(), (Entries{critical("(ModuleCommon){OPEN_Conect} Error"),
                                           critical("データベースの接続に失敗しました")}));
    EXPECT_TRUE(w.opened.empty());
    EXPECT_TRUE(w.form.isVisible());
    EXPECT_EQ(w.form.TextPASS.text(), QStringLiteral("wrong"));
    EXPECT_EQ(config.read(), "ORCL,SCOTT,tiger\r\n");

    // The next attempt opens normally.
    messages.clear();
    // The same window, with only the password corrected, logs on with no message.
    w.form.TextPASS.setText(QStringLiteral("Secret9"));
    QTest::mouseClick(&w.form.CommandOK, Qt::LeftButton);
    EXPECT_TRUE(messages.entries().empty());
    EXPECT_EQ(w.opened.size(), 1u);
}

// A file read well whose rewrite fails (a full disk): the typed log-on
// stays in the login window, the file as it was.
TEST_F(LoginTest, SaveFailureKeepsTheWindowOpen)
{
    config.write("ORCL,SCOTT,tiger\r\n");
    LoginWindow w;
    MessageRecorder messages;
    w.type("PERFSTAT", "Secret9", tns);
    {
        // Only the save inside the OK click fails; the connection itself opens before it.
        const WritesFail writesFail;
        QTest::mouseClick(&w.form.CommandOK, Qt::LeftButton);
    }
    EXPECT_EQ(messages.entries(), (Entries{critical("(clsLoginCommon){gLoginDataWrite} Error"),
                                           critical("(ModuleLoginCommon){gDispLoginGrid_OK_Click} Error"),
                                           critical("接続データの更新に失敗しました")}));
    EXPECT_TRUE(w.opened.empty());
    EXPECT_TRUE(w.form.isVisible());
    EXPECT_EQ(config.read(), "ORCL,SCOTT,tiger\r\n");
    // 2 rows: the header and ORCL, read again from the file the failed write left as it was.
    EXPECT_EQ(w.form.MSFlexGridLogin.Rows(), 2) << "the grid built again from the file";
}

// A file broken by hand since the window opened: the typed log-on goes on to
// the main window, and the file is not touched.
TEST_F(LoginTest, AFileBrokenSinceTheWindowOpenedLetsATypedLogOnThrough)
{
    config.write("ORCL,SCOTT,tiger\r\n");
    LoginWindow w;
    // The file is broken after the grid was built, so only the read that OK makes finds it broken.
    config.write("broken\r\n");
    MessageRecorder messages;
    w.type("PERFSTAT", "Secret9", tns);
    QTest::mouseClick(&w.form.CommandOK, Qt::LeftButton);
    EXPECT_EQ(messages.entries(), (Entries{critical("(clsLoginCommon){gLoginDataRead} Error"),
                                           critical("(ModuleLoginCommon){gDispLoginGrid_OK_Click} Error"),
                                           critical("接続データの更新に失敗しました")}));
    // The TNS name is upper-cased even though the save was skipped.
    EXPECT_EQ(w.opened, (std::vector<std::pair<QString, QString>>{{QStringLiteral("PERFSTAT"), QString::fromUtf8(tns).toUpper()}}));
    EXPECT_FALSE(w.form.isVisible());
    EXPECT_EQ(config.read(), "broken\r\n");
}

// After load the only row loses its password field. Each grid command reads the file again, fails
// with three messages, opens no connection, and leaves the grid as built (header plus one row).
TEST_F(LoginTest, FileBrokenAfterLoadFailsEachGridCommand)
{
    struct Case {
        const char* name;
        std::function<void(LoginWindow&)> act;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"click", [](LoginWindow& w) { w.clickRow(1); },
         {"(clsLoginCommon){gLoginDataRead} Error", "(ModuleLoginCommon){gDispLoginGrid_Click} Error",
          "接続データの取得に失敗しました"}},
        {"double-click", [](LoginWindow& w) { w.form.MSFlexGridLogin.setRow(1); w.form.MSFlexGridLogin_DblClick(); },
         {"(clsLoginCommon){gLoginDataRead} Error", "(ModuleLoginCommon){gGet_Connection_Data} Error",
          "接続データの取得に失敗しました"}},
        {"delete",
         [](LoginWindow& w) {
             // Marks a row as chosen without a click, because a click would read the file and
             // report before DELETE is ever pressed.
             w.form.setRowChosen(true);
             QTest::mouseClick(&w.form.CommandDELETE, Qt::LeftButton);
         },
         {"(clsLoginCommon){gLoginDataRead} Error", "(ModuleLoginCommon){gDispLoginGrid_Delete_Click} Error",
          "接続データの削除に失敗しました"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        config.write(tns + ",PERFSTAT,Secret9\r\n");
        LoginWindow w;
        config.write(tns + ",PERFSTAT\r\n");
        MessageRecorder messages;
        c.act(w);
        EXPECT_EQ(messages.texts(), c.messages);
        EXPECT_TRUE(w.opened.empty());
        EXPECT_FALSE(gOraDatabase);
        EXPECT_EQ(w.form.MSFlexGridLogin.Rows(), 2);
    }
}

// The file was edited by hand after the grid was built: the second row's
// connection is gone, or no longer at its place. Each command on that row says
// so instead of acting on stale boxes or on another connection.
TEST_F(LoginTest, RowWhoseEntryIsNoLongerAtItsPlaceIsReported)
{
    struct Edit {
        const char* name;
        QByteArray file;
    };
    const Edit edits[] = {
        {"second line removed", "ORCL,SCOTT,tiger\r\n"},
        {"a line put before", "NEW,ADAMS,wood\r\nORCL,SCOTT,tiger\r\nPROD,SYSTEM,manager\r\n"},
    };
    struct Case {
        const char* name;
        std::function<void(LoginWindow&)> act;
        std::vector<std::string> messages;
    };
    // The file itself reads well here, so no read error is expected; only DELETE adds its own
    // gLoginDataDelete error.
    const Case cases[] = {
        {"click", [](LoginWindow& w) { w.clickRow(2); },
         {"(ModuleLoginCommon){gDispLoginGrid_Click} Error", "接続データの取得に失敗しました"}},
        {"double-click", [](LoginWindow& w) { w.form.MSFlexGridLogin.setRow(2); w.form.MSFlexGridLogin_DblClick(); },
         {"(ModuleLoginCommon){gGet_Connection_Data} Error", "接続データの取得に失敗しました"}},
        {"delete",
         [](LoginWindow& w) {
             // setRow and setRowChosen instead of clickRow, because a click on this row would
             // itself report first.
             w.form.MSFlexGridLogin.setRow(2);
             w.form.setRowChosen(true);
             QTest::mouseClick(&w.form.CommandDELETE, Qt::LeftButton);
         },
         {"(clsLoginCommon){gLoginDataDelete} Error", "(ModuleLoginCommon){gDispLoginGrid_Delete_Click} Error",
          "接続データの削除に失敗しました"}},
    };
    for (const auto& e : edits) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(e.name) + ", " + c.name);
            config.write("ORCL,SCOTT,tiger\r\nPROD,SYSTEM,manager\r\n");
            LoginWindow w;
            w.form.TextUSER.setText(QStringLiteral("typed"));
            config.write(e.file);
            MessageRecorder messages;
            c.act(w);
            EXPECT_EQ(messages.texts(), c.messages);
            // "typed" remaining shows the failed command filled no box.
            EXPECT_EQ(w.form.TextUSER.text(), QStringLiteral("typed"));
            EXPECT_TRUE(w.opened.empty());
            EXPECT_EQ(config.read(), e.file);
        }
    }
}

// Two saved connections, then a log-on typed by hand to a repository without
// instances: the main window sends the user back, and the file now holds the
// new connection first. The grid shows the file as it is, and a click, a
// double-click and DELETE on each row act on the connection that row shows.
TEST_F(LoginTest, AfterAReturnToTheLoginWindowEachRowActsOnItsOwnConnection)
{
    // Three repositories; empty is given no instance, so the real main window finds none for it.
    fixture::FixtureRepository demo{"PERFSTAT", "Demo1"};
    fixture::FixtureRepository longer{"SCOTT", "Long2"};
    fixture::FixtureRepository empty{"SYSTEM", "Empty3"};
    demo.instance(1, 1, "11.2.0.3.0", "2026-03-01 00:00:00", "NO", "DEMODB");
    longer.instance(2, 1, "10.2.0.4.0", "2026-03-01 00:00:00", "NO", "LONGDB");
    struct Connection {
        QString tns, user, password, dbName;
    };
    const auto upper = [](const fixture::FixtureRepository& r) { return QString::fromStdString(r.tnsName()).toUpper(); };
    // The empty repository's connection has no DB_NAME to expect.
    const Connection emptyConn{upper(empty), "SYSTEM", "Empty3", ""};
    const Connection demoConn{upper(demo), "PERFSTAT", "Demo1", "DEMODB"};
    const Connection longConn{upper(longer), "SCOTT", "Long2", "LONGDB"};
    const auto line = [](const Connection& c) { return (c.tns + ',' + c.user + ',' + c.password + "\r\n").toUtf8(); };
    config.write(line(demoConn) + line(longConn));

    FormLogin form;
    // The form's own opener is kept so the empty repository can go through the real main window.
    const auto realMainWindow = form.openMainWindow;
    std::vector<QString> opened; // the DB_NAME of each database the main window was opened on
    // Reads DB_NAME from the database just connected. For the empty repository it records "" and
    // calls the real window, which sends the user back; otherwise it records the name and returns
    // false so the form stays for the next row.
    form.openMainWindow = [&](const QString& user, const QString& tns) {
        std::unique_ptr<oradb::OraDynaset> rows =
            gOraDatabase->DbCreateDynaset("select DB_NAME from stats$database_instance", oradb::ORADB_DEFAULT);
        if (rows->IsEOF()) {
            opened.emplace_back();
            return realMainWindow(user, tns); // the real window, which finds no instance
        }
        opened.push_back(QString::fromStdString(rows->Fields("DB_NAME").value()));
        return false; // stay, so that every row can be tried
    };
    form.show();
    form.Form_Load();
    MessageRecorder messages;
    // A lower-case log-on to the empty repository. It is saved upper-cased before the two saved
    // rows even though the main window refuses it.
    form.TextUSER.setText(QStringLiteral("system"));
    form.TextPASS.setText(QStringLiteral("Empty3"));
    form.TextTNS.setText(emptyConn.tns.toLower());
    QTest::mouseClick(&form.CommandOK, Qt::LeftButton);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"有効なDB_INSTANCE情報が存在しませんでした"});
    ASSERT_TRUE(form.isVisible());
    ASSERT_EQ(config.read(), line(emptyConn) + line(demoConn) + line(longConn));

    const Connection rows[] = {emptyConn, demoConn, longConn};
    const auto gridRow = [&form](int r) {
        return form.MSFlexGridLogin.TextMatrix(r, 0) + '|' + form.MSFlexGridLogin.TextMatrix(r, 1);
    };
    // The header plus the three rows; grid row r must show the file's row r.
    ASSERT_EQ(form.MSFlexGridLogin.Rows(), 4);
    for (int r = 1; r <= 3; ++r) {
        const Connection& c = rows[r - 1];
        SCOPED_TRACE(c.user.toStdString());
        EXPECT_EQ(gridRow(r), c.tns + '|' + c.user);

        form.MSFlexGridLogin.setRow(r);
        form.MSFlexGridLogin_Click();
        EXPECT_EQ(form.TextTNS.text(), c.tns);
        EXPECT_EQ(form.TextUSER.text(), c.user);
        EXPECT_EQ(form.TextPASS.text(), c.password);

        opened.clear();
        // The recorded DB_NAME proves the double-click connected to that row's own repository.
        // Each pair already exists, so the save keeps the file as it was.
        form.MSFlexGridLogin_DblClick();
        EXPECT_EQ(opened, std::vector<QString>{c.dbName});
        EXPECT_EQ(config.read(), line(emptyConn) + line(demoConn) + line(longConn)) << "saved again in its place";
    }

    // DELETE on each row, last saved first: the row's own line goes.
    struct Deletion {
        int row;
        QByteArray left;
    };
    // Deleting row 2 (DEMO) leaves EMPTY and LONG. Row 2 is then LONG, and deleting it leaves
    // EMPTY; deleting row 1 empties the file.
    const Deletion deletions[] = {
        {2, line(emptyConn) + line(longConn)},
        {2, line(emptyConn)},
        {1, ""},
    };
    for (const Deletion& d : deletions) {
        SCOPED_TRACE(d.row);
        form.MSFlexGridLogin.setRow(d.row);
        // Each rebuild drops the choice, so every DELETE needs a fresh click first.
        form.MSFlexGridLogin_Click();
        QTest::mouseClick(&form.CommandDELETE, Qt::LeftButton);
        EXPECT_EQ(config.read(), d.left);
    }
    EXPECT_EQ(form.MSFlexGridLogin.Rows(), 1);
    // Handles pending deferred deletions before gDbInstance and gSnapRange are reset, as well as
    // the globals the fixture destructor resets.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    gDbInstance.reset();
    gSnapRange.reset();
}

// A row without a password fails the load: three messages, and the window stays open with the
// header row only.
TEST_F(LoginTest, UnreadableFileLeavesTheHeaderRowOnly)
{
    config.write("ORCL,SCOTT\r\n");
    MessageRecorder messages;
    LoginWindow w;
    EXPECT_EQ(messages.entries(), (Entries{critical("(clsLoginCommon){gLoginDataRead} Error"),
                                           critical("(ModuleLoginCommon){gDispLoginGrid_Load} Error"),
                                           critical("接続データの取得に失敗しました")}));
    EXPECT_TRUE(w.form.isVisible());
    EXPECT_EQ(w.gridRows(), QStringList{QStringLiteral("TNS NAME|USER NAME")});
    // A double-click on a grid of no saved connection does nothing.
    messages.clear();
    // With no saved row in the grid, a double-click shows no message and opens nothing.
    w.form.MSFlexGridLogin_DblClick();
    EXPECT_TRUE(messages.entries().empty());
    EXPECT_TRUE(w.opened.empty());
}

TEST_F(LoginTest, DeleteActsOnlyOnTheChosenRow)
{
    config.write("A,U1,p1\r\nB,U2,p2\r\nC,U3,p3\r\n");
    LoginWindow w;
    MessageRecorder messages;
    // With no row chosen, DELETE changes nothing.
    QTest::mouseClick(&w.form.CommandDELETE, Qt::LeftButton);
    EXPECT_EQ(config.read(), "A,U1,p1\r\nB,U2,p2\r\nC,U3,p3\r\n") << "nothing chosen, nothing deleted";

    w.form.TextUSER.setText(QStringLiteral("typed"));
    // The click on B puts U2 in place of "typed"; the DELETE removes B, rebuilds the grid, and
    // keeps the boxes as they were.
    w.clickRow(2);
    QTest::mouseClick(&w.form.CommandDELETE, Qt::LeftButton);
    EXPECT_EQ(config.read(), "A,U1,p1\r\nC,U3,p3\r\n");
    EXPECT_EQ(w.gridRows(), (QStringList{"TNS NAME|USER NAME", "A|U1", "C|U3"}));
    EXPECT_EQ(w.form.TextUSER.text(), QStringLiteral("U2")) << "the boxes keep their content";

    // The grid was rebuilt: the next DELETE needs a new choice.
    QTest::mouseClick(&w.form.CommandDELETE, Qt::LeftButton);
    EXPECT_EQ(config.read(), "A,U1,p1\r\nC,U3,p3\r\n");
    w.clickRow(1);
    QTest::mouseClick(&w.form.CommandDELETE, Qt::LeftButton);
    // After A goes, C moves to row 1, so the second click on row 1 chooses C.
    w.clickRow(1);
    QTest::mouseClick(&w.form.CommandDELETE, Qt::LeftButton);
    EXPECT_EQ(config.read(), "");
    EXPECT_EQ(w.form.MSFlexGridLogin.Rows(), 1);
    // DELETE on a grid with only the header row does nothing and shows no message.
    QTest::mouseClick(&w.form.CommandDELETE, Qt::LeftButton);
    EXPECT_TRUE(messages.entries().empty());
}

// A user name with a comma can log on, but isStorable refuses it, so the log-on goes through with
// no message and the file keeps its one row.
TEST_F(LoginTest, ConnectionTheFileCannotHoldIsUsedButNotSaved)
{
    fixture::FixtureRepository commaUser{"A,B", "pw"};
    config.write("ORCL,SCOTT,tiger\r\n");
    LoginWindow w;
    MessageRecorder messages;
    w.form.TextUSER.setText(QStringLiteral("A,B"));
    w.form.TextPASS.setText(QStringLiteral("pw"));
    w.form.TextTNS.setText(QString::fromStdString(commaUser.tnsName()));
    QTest::mouseClick(&w.form.CommandOK, Qt::LeftButton);
    EXPECT_TRUE(messages.entries().empty());
    EXPECT_EQ(w.opened.size(), 1u);
    EXPECT_EQ(config.read(), "ORCL,SCOTT,tiger\r\n");
}

// Seven saved rows plus the header make 8 rows, and the wheel leaves TopRow at 1. With 9 rows a
// turn down (-1) moves TopRow to 2 and a turn up moves it back. A further turn up keeps it at 1,
// above which the wheel does not scroll.
TEST_F(LoginTest, WheelScrollsOnlyAGridOfMoreThanEightRows)
{
    QByteArray lines;
    for (int i = 0; i < 7; ++i)
        lines += "T" + QByteArray::number(i) + ",U,p\r\n";
    config.write(lines);
    LoginWindow w;
    ASSERT_EQ(w.form.MSFlexGridLogin.Rows(), 8);
    w.form.m_CWheel_MouseWheel(-1);
    EXPECT_EQ(w.form.MSFlexGridLogin.TopRow(), 1);

    config.write(lines + "T7,U,p\r\n");
    LoginWindow nine;
    ASSERT_EQ(nine.form.MSFlexGridLogin.Rows(), 9);
    nine.form.m_CWheel_MouseWheel(-1);
    EXPECT_EQ(nine.form.MSFlexGridLogin.TopRow(), 2);
    nine.form.m_CWheel_MouseWheel(1);
    EXPECT_EQ(nine.form.MSFlexGridLogin.TopRow(), 1);
    nine.form.m_CWheel_MouseWheel(1);
    EXPECT_EQ(nine.form.MSFlexGridLogin.TopRow(), 1);
}

} // namespace
