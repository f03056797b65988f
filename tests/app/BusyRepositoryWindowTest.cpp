// A repository file another program holds locked while it writes: the login
// and the main window fail with their own messages, as for any failed log-on
// or statement, and the log says the file is busy (not damaged). Either way
// the login window stays for another try.
#include <gtest/gtest.h>

#include <QTest>

#include <cstdio>

#include <sqlite3.h>

#include "ConfigFolder.h"
#include "app/DbCallRunner.h"
#include "app/FormLogin.h"
#include "platform/oradb/ErrorLog.h"
#include "session/AppGlobals.h"
#include "session/clsDbInstance.h"
#include "session/clsSnapId.h"
#include "tests/support/FixtureRepository.h"
#include "tests/support/FileText.h"
#include "tests/support/MessageRecorder.h"

namespace {

using Entries = std::vector<MessageRecorder::Entry>;

TEST(BusyRepositoryWindow, ALockedFileFailsTheLogOnOrTheFirstStatementWithTheWindowsMessages)
{
    struct Case {
        const char* what;
        bool lockBeforeLogOn;
        Entries messages;
        bool loginStaysOpen;
        const char* logged;
    };
    const char* busy = " ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired: another "
                       "program is writing this file; try again when it is done";
    const Case cases[] = {
        {"at log-on", true,
         {critical("(ModuleCommon){OPEN_Conect} Error"), critical("データベースの接続に失敗しました")}, true,
         "(ModuleCommon){OPEN_Conect}"},
        // Taken after the log-on, before the main window's instance list.
        {"in the first statement", false,
         {critical("(clsDbInstance){getDB_INSTANCE} Error"), critical("DB_INSTANCEの取得に失敗しました")}, true,
         "(clsDbInstance){getDB_INSTANCE}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ConfigFolder config;
        fixture::FixtureRepository repo("PERFSTAT", "perfstat");
        std::remove(oradb::errorLogPath().c_str());
        const auto lock = [&] { ASSERT_EQ(sqlite3_exec(repo.handle(), "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK); };
        if (c.lockBeforeLogOn)
            lock();

        DbCallRunner runner;
        MessageRecorder messages;
        FormLogin login;
        const auto openMain = login.openMainWindow;
        login.openMainWindow = [&](const QString& user, const QString& tns) {
            if (!c.lockBeforeLogOn)
                lock();
            return openMain(user, tns);
        };
        login.Form_Load();
        login.show();
        QTest::keyClicks(&login.TextUSER, QStringLiteral("perfstat"));
        QTest::keyClicks(&login.TextPASS, QStringLiteral("perfstat"));
        QTest::keyClicks(&login.TextTNS, QString::fromStdString(repo.tnsName()));
        QTest::mouseClick(&login.CommandOK, Qt::LeftButton);

        EXPECT_EQ(messages.entries(), c.messages);
        EXPECT_EQ(login.isVisible(), c.loginStaysOpen);
        const std::string log = fileText(oradb::errorLogPath());
        EXPECT_NE(log.find(std::string(c.logged) + busy), std::string::npos) << log;

        sqlite3_exec(repo.handle(), "COMMIT", nullptr, nullptr, nullptr);
        gSnapId.reset();
        gDbInstance.reset();
        gOraDatabase.reset();
        gOraSession.reset();
    }
}

} // namespace
