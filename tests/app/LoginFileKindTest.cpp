// Login.txt (or its folder) that is no regular file: a FIFO, a folder, a
// device, a symbolic-link loop. Each is refused at once as a file that cannot
// be read, and none is ever written. A log-on typed into the boxes goes on
// past every file the read refuses, these and the ones past its bounds.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTest>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>

#include <sys/stat.h>
#include <unistd.h>

#include "ConfigFolder.h"
#include "ShellFixture.h"
#include "app/FormLogin.h"
#include "app/FormMain.h"
#include "app/clsLoginCommon.h"
#include "tests/support/FifoWatchdog.h"
#include "tests/support/MessageRecorder.h"

namespace {

namespace fs = std::filesystem;

// What stands at a path, link or not, and where a link points.
std::string kindOf(const fs::path& p)
{
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0)
        return "missing";
    if (S_ISLNK(st.st_mode))
        return "link to " + fs::read_symlink(p).string();
    return std::to_string(st.st_mode & S_IFMT);
}

std::set<std::string> namesIn(const fs::path& dir)
{
    std::set<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        names.insert(it->path().filename().string());
    return names;
}

struct Kind {
    const char* what;
    // Makes the odd thing in the configuration folder; returns the FIFO a
    // blocked open would wait on (the watchdog's), or the path made.
    std::function<fs::path(const fs::path& folder, const fs::path& file)> make;
    // Whether a write is tried on it. Not on a link to a device: a faulty
    // write could put a file in the device's place.
    bool tryWrite;
};

const Kind kKinds[] = {
    {"a FIFO",
     [](const fs::path&, const fs::path& file) {
         EXPECT_EQ(::mkfifo(file.c_str(), 0600), 0);
         return file;
     },
     true},
    {"a folder",
     [](const fs::path&, const fs::path& file) {
         fs::create_directory(file);
         return file;
     },
     true},
    {"a link to /dev/zero",
     [](const fs::path&, const fs::path& file) {
         fs::create_symlink("/dev/zero", file);
         return file;
     },
     false},
    {"a link to /dev/null",
     [](const fs::path&, const fs::path& file) {
         fs::create_symlink("/dev/null", file);
         return file;
     },
     false},
    {"a link to a FIFO",
     [](const fs::path& folder, const fs::path& file) {
         const fs::path fifo = folder / "pipe";
         EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
         fs::create_symlink("pipe", file);
         return fifo;
     },
     true},
    {"a symbolic-link loop",
     [](const fs::path& folder, const fs::path& file) {
         fs::create_symlink("Other.txt", file);
         fs::create_symlink("Login.txt", folder / "Other.txt");
         return file;
     },
     true},
    {"a FIFO in the folder's place",
     [](const fs::path& folder, const fs::path&) {
         fs::remove(folder);
         EXPECT_EQ(::mkfifo(folder.c_str(), 0600), 0);
         return folder;
     },
     true},
};

struct Made {
    fs::path folder, file, fifo;
    std::set<std::string> names;
    std::string fileKind, folderKind;

    Made(const ConfigFolder& config, const Kind& kind)
        : folder(config.root().toStdString() + "/Sennavik"), file(config.loginFile().toStdString())
    {
        fs::create_directories(folder);
        fifo = kind.make(folder, file);
        names = namesIn(folder);
        fileKind = kindOf(file);
        folderKind = kindOf(folder);
    }
    void expectUntouched() const
    {
        EXPECT_EQ(kindOf(folder), folderKind);
        EXPECT_EQ(kindOf(file), fileKind);
        EXPECT_EQ(namesIn(folder), names);
    }
};

TEST(LoginFileKind, WhatIsNoRegularFileIsRefusedAtOnceAndNeverWritten)
{
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.what);
        ConfigFolder config;
        const Made made(config, kind);
        MessageRecorder messages;
        FifoWatchdog watchdog(made.fifo);
        clsLoginCommon login;
        login.Initialize();
        EXPECT_FALSE(login.gLoginDataRead());
        EXPECT_EQ(login.rownum(), 0);
        EXPECT_EQ(messages.texts(), std::vector<std::string>{"(clsLoginCommon){gLoginDataRead} Error"});
        if (kind.tryWrite) {
            messages.clear();
            login.gSetLoginData("DEMO", "PERFSTAT", "perfstat");
            ASSERT_TRUE(login.gLoginDataAdd());
            EXPECT_FALSE(login.gLoginDataWrite());
            EXPECT_EQ(messages.texts(), std::vector<std::string>{"(clsLoginCommon){gLoginDataWrite} Error"});
        }
        watchdog.done();
        EXPECT_FALSE(watchdog.fired()) << "waited on the FIFO";
        made.expectUntouched();
    }
}

// What a refused file holds, to tell that it was left as it was: for a
// regular file (or a link to one) its bytes and modification time.
struct Content {
    QByteArray bytes;
    std::int64_t modified = -1;
    bool operator==(const Content&) const = default;
};

Content contentOf(const fs::path& p)
{
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    QFile f(QString::fromStdString(p.string()));
    f.open(QIODevice::ReadOnly);
    return {f.readAll(), std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

// One row more than the file may hold, each row well-formed.
QByteArray rowsPastTheBound()
{
    QByteArray out;
    for (int i = 0; i <= clsLoginCommon::kMaxRows; ++i)
        out += "DB" + QByteArray::number(i) + ",SCOTT,tiger\r\n";
    return out;
}

// One byte more than the file may hold, in few long rows.
QByteArray bytesPastTheBound()
{
    QByteArray row = "DB,SCOTT," + QByteArray(1 << 20, 'p') + "\r\n";
    QByteArray out = row.repeated(3);
    out += "DB9,SCOTT," + QByteArray(clsLoginCommon::kMaxFileBytes + 1 - out.size() - 12, 'p') + "\r\n";
    EXPECT_EQ(out.size(), clsLoginCommon::kMaxFileBytes + 1);
    return out;
}

Kind regularFile(const char* what, QByteArray bytes)
{
    return {what,
            [bytes](const fs::path&, const fs::path& file) {
                QFile f(QString::fromStdString(file.string()));
                EXPECT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(bytes);
                return file;
            },
            true};
}

FormMain* shownMainWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<FormMain*>(w); m && m->isVisible())
            return m;
    return nullptr;
}

// The login window on a file it refuses: it opens at once with an empty grid
// and the read's messages. A log-on typed into the boxes connects, shows the
// boxes that say the file could not be read or updated, and opens the main
// window under the typed connection's names; the file is left as it was and
// nothing is saved.
TEST(LoginFileKind, ATypedLogOnOpensTheMainWindowWhateverTheFileIsAndSavesNothing)
{
    fixture::FixtureRepository repo{"PERFSTAT", "perfstat"};
    addInstance(repo, 1, 1, "10.2.0.4.0", 1, 3);
    const QString tns = QString::fromStdString(repo.tnsName()).toUpper();
    const std::string unreadable = "(clsLoginCommon){gLoginDataRead} Error";
    const std::string tooLarge = "Login.txtが上限(10000件、4MB)を超えているため接続データを読み込めませんでした";
    std::vector<std::pair<Kind, std::string>> kinds;
    for (const Kind& kind : kKinds)
        kinds.emplace_back(kind, unreadable);
    kinds.emplace_back(regularFile("10,001 rows", rowsPastTheBound()), tooLarge);
    kinds.emplace_back(regularFile("4 MiB and a byte", bytesPastTheBound()), tooLarge);
    kinds.emplace_back(regularFile("a line without a password", "DEMO,PERFSTAT\r\n"), unreadable);
    kinds.emplace_back(regularFile("an empty line", "DEMO,PERFSTAT,perfstat\r\n\r\n"), unreadable);

    for (const auto& [kind, readMessage] : kinds) {
        SCOPED_TRACE(kind.what);
        ConfigFolder config;
        const Made made(config, kind);
        const Content before = contentOf(made.file);
        MessageRecorder messages;
        FifoWatchdog watchdog(made.fifo);
        {
            FormLogin form;
            form.Form_Load();
            form.show();
            EXPECT_EQ(messages.texts(), (std::vector<std::string>{readMessage, "(ModuleLoginCommon){gDispLoginGrid_Load} Error",
                                                                  "接続データの取得に失敗しました"}));
            // The header row only: no saved connection listed, the columns still named.
            EXPECT_EQ(form.MSFlexGridLogin.Rows(), 1);
            EXPECT_EQ(form.MSFlexGridLogin.Cols(), 2);
            if (form.MSFlexGridLogin.Rows() >= 1 && form.MSFlexGridLogin.Cols() >= 2) {
                EXPECT_EQ(form.MSFlexGridLogin.TextMatrix(0, 0), QStringLiteral("TNS NAME"));
                EXPECT_EQ(form.MSFlexGridLogin.TextMatrix(0, 1), QStringLiteral("USER NAME"));
            }
            messages.clear();
            QTest::keyClicks(&form.TextUSER, QStringLiteral("perfstat"));
            QTest::keyClicks(&form.TextPASS, QStringLiteral("perfstat"));
            QTest::keyClicks(&form.TextTNS, tns.toLower());
            QTest::mouseClick(&form.CommandOK, Qt::LeftButton);
            EXPECT_EQ(messages.texts(), (std::vector<std::string>{readMessage, "(ModuleLoginCommon){gDispLoginGrid_OK_Click} Error",
                                                                  "接続データの更新に失敗しました"}));
            EXPECT_TRUE(gOraDatabase) << "the connection is open";
            EXPECT_FALSE(form.isVisible());
            FormMain* main = shownMainWindow();
            ASSERT_NE(main, nullptr) << "no main window";
            EXPECT_EQ(main->windowTitle(), QStringLiteral("Sennavik  [PERFSTAT@") + tns + ']');
            main->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        watchdog.done();
        EXPECT_FALSE(watchdog.fired()) << "waited on the FIFO";
        made.expectUntouched();
        EXPECT_TRUE(contentOf(made.file) == before) << "the file was rewritten";
        gSnapId.reset();
        gSnapRange.reset();
        gDbInstance.reset();
        gOraDatabase.reset();
        gOraSession.reset();
    }
}

} // namespace
