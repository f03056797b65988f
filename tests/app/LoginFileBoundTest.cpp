// The saved-connection file is read within bounds of rows and bytes; a file
// past them is refused whole, at once, with a message that says why, and is
// left as it is.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <functional>

#include "ConfigFolder.h"
#include "app/clsLoginCommon.h"
#include "app/FormLogin.h"
#include "platform/oradb/ErrorLog.h"
#include "session/AppGlobals.h"
#include "tests/support/FileText.h"
#include "tests/support/FixtureRepository.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/ProcSelf.h"

namespace {

// The bytes this process has read by read and pread calls so far
// (/proc/self/io's rchar), -1 when the kernel does not say.
long long bytesReadSoFar() { return procself::value("io", "rchar:"); }

using Entries = std::vector<MessageRecorder::Entry>;

const std::string kTooLarge = "Login.txtが上限(10000件、4MB)を超えているため接続データを読み込めませんでした";

std::string logText()
{
    return fileText(oradb::errorLogPath());
}

// `rows` rows of the same length, `bytes` in all (CR LF included).
QByteArray rowsOf(int rows, qint64 bytes)
{
    QByteArray out;
    out.reserve(bytes);
    for (int i = 0; i < rows; ++i) {
        const QByteArray head = "DB" + QByteArray::number(i) + ",U,";
        const qint64 left = bytes - out.size();
        const qint64 length = left / (rows - i); // this row's share, CR LF included
        out += head + QByteArray(length - head.size() - 2, 'p') + "\r\n";
    }
    return out;
}

TEST(LoginFileBound, RowsAndBytesUpToTheBoundAreReadAndOneMoreIsRefused)
{
    struct Case {
        const char* what;
        int rows;
        qint64 bytes;
        bool read;
        const char* logged;
    };
    const Case cases[] = {
        {"10,000 rows", 10000, 10000 * 24, true, ""},
        {"10,001 rows", 10001, 10001 * 24, false, ": more than 10000 rows, past the bound of 10000 rows and 4194304 bytes"},
        {"4 MiB", 1100, 4 << 20, true, ""},
        {"4 MiB and a byte", 1100, (4 << 20) + 1, false, ": 4194305 bytes, past the bound"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ConfigFolder config;
        const QByteArray file = rowsOf(c.rows, c.bytes);
        ASSERT_EQ(file.size(), c.bytes);
        config.write(file);
        std::remove(oradb::errorLogPath().c_str());
        MessageRecorder messages;
        clsLoginCommon login;
        login.Initialize();
        EXPECT_EQ(login.gLoginDataRead(), c.read);
        if (c.read) {
            EXPECT_EQ(login.rownum(), c.rows);
            EXPECT_TRUE(messages.entries().empty());
        } else {
            EXPECT_EQ(login.rownum(), 0) << "nothing of a refused file is kept";
            EXPECT_EQ(messages.entries(), Entries{critical(kTooLarge)});
            EXPECT_NE(logText().find(c.logged), std::string::npos) << logText();
        }
        EXPECT_EQ(config.read(), file);
    }
}

// A file of millions of well-formed rows: the login window opens at once
// without saved connections, and a login typed into the boxes connects and
// goes on to the main window, leaving the file as it was. "At once" is
// counted, not timed: opening the window over 116 MB reads less than the
// bound of 4 MiB, as over a file of 4 MiB and a byte.
TEST(LoginFileBound, AHugeFileLeavesTheLoginWindowQuickAndTheFileUntouched)
{
    ConfigFolder config;
    fixture::FixtureRepository repo("PERFSTAT", "perfstat");
    {
        // 5.8 million rows of 20 bytes, 116 MB.
        QByteArray block;
        for (int i = 0; i < 50000; ++i)
            block += "DB" + QByteArray::number(1000000 + i) + ",SCOTT,tig\r\n";
        config.write(block.repeated(116));
    }
    const auto digest = [&] {
        QFile f(config.loginFile());
        f.open(QIODevice::ReadOnly);
        QCryptographicHash hash(QCryptographicHash::Sha256);
        hash.addData(&f);
        return hash.result();
    };
    const QByteArray before = digest();

    MessageRecorder messages;
    const Entries refused{critical(kTooLarge), critical("(ModuleLoginCommon){gDispLoginGrid_Load} Error"),
                          critical("接続データの取得に失敗しました")};
    {
        QTemporaryDir justPast;
        QDir().mkpath(justPast.path() + QStringLiteral("/Sennavik"));
        QFile small(justPast.path() + QStringLiteral("/Sennavik/Login.txt"));
        ASSERT_TRUE(small.open(QIODevice::WriteOnly));
        small.write(rowsOf(1100, (4 << 20) + 1));
        small.close();
        const auto openIn = [&](const QString& folder) {
            return [&, folder] {
                qputenv("XDG_CONFIG_HOME", folder.toUtf8());
                messages.clear();
                FormLogin login;
                login.show();
                login.Form_Load();
                EXPECT_EQ(messages.entries(), refused);
            };
        };
        // Bytes the process read (read and pread, page cache or not) while
        // the window opened; the first opening, which loads fonts, is left out.
        const auto bytesReadBy = [](const std::function<void()>& step) {
            const long long before = bytesReadSoFar();
            step();
            return bytesReadSoFar() - before;
        };
        ASSERT_GE(bytesReadSoFar(), 0) << "the kernel counts the bytes a process reads";
        openIn(justPast.path())();
        const long long past = bytesReadBy(openIn(justPast.path())), huge = bytesReadBy(openIn(config.root()));
        qputenv("XDG_CONFIG_HOME", config.root().toUtf8());
        EXPECT_LT(huge, 4 << 20) << huge << " bytes read over 116 MB, " << past << " over 4 MiB and a byte";
        EXPECT_LT(past, 4 << 20) << past << " bytes read over 4 MiB and a byte";
    }

    messages.clear();
    {
        FormLogin login;
        std::vector<QString> opened;
        login.openMainWindow = [&](const QString& user, const QString& tns) {
            opened.push_back(user + '@' + tns);
            return true;
        };
        login.show();
        login.Form_Load();
        EXPECT_EQ(messages.entries(), refused);
        // The header row only: no saved connection listed, the columns still named.
        EXPECT_EQ(login.MSFlexGridLogin.Rows(), 1);
        EXPECT_EQ(login.MSFlexGridLogin.Cols(), 2);
        if (login.MSFlexGridLogin.Rows() >= 1 && login.MSFlexGridLogin.Cols() >= 2) {
            EXPECT_EQ(login.MSFlexGridLogin.TextMatrix(0, 0), QStringLiteral("TNS NAME"));
            EXPECT_EQ(login.MSFlexGridLogin.TextMatrix(0, 1), QStringLiteral("USER NAME"));
        }

        messages.clear();
        QTest::keyClicks(&login.TextUSER, QStringLiteral("perfstat"));
        QTest::keyClicks(&login.TextPASS, QStringLiteral("perfstat"));
        QTest::keyClicks(&login.TextTNS, QString::fromStdString(repo.tnsName()));
        QTest::mouseClick(&login.CommandOK, Qt::LeftButton);
        EXPECT_TRUE(gOraDatabase) << "the connection opens";
        EXPECT_EQ(messages.entries(), (Entries{critical(kTooLarge), critical("(ModuleLoginCommon){gDispLoginGrid_OK_Click} Error"),
                                               critical("接続データの更新に失敗しました")}));
        EXPECT_EQ(opened, std::vector<QString>{"PERFSTAT@" + QString::fromStdString(repo.tnsName()).toUpper()});
        EXPECT_FALSE(login.isVisible());
    }
    EXPECT_EQ(digest(), before);
    gOraDatabase.reset();
    gOraSession.reset();
}

} // namespace
