// Login.txt (or its folder) that is no regular file: a FIFO, a folder, a
// device, a symbolic-link loop. Each is refused at once as a file that cannot
// be read, and none is ever written.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>

#include <filesystem>
#include <functional>
#include <set>

#include <sys/stat.h>
#include <unistd.h>

#include "ConfigFolder.h"
#include "ShellFixture.h"
#include "app/FormLogin.h"
#include "app/clsLoginCommon.h"
#include "tests/support/FifoWatchdog.h"
#include "tests/support/MessageRecorder.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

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
        QElapsedTimer clock;
        clock.start();
        FifoWatchdog watchdog(made.fifo, 3s);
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
        EXPECT_LT(clock.elapsed(), 1000);
        made.expectUntouched();
    }
}

// The login window on such a file: it opens at once with an empty grid and
// the read's messages; a log-on typed into the boxes connects, and its save
// fails without touching the file.
TEST(LoginFileKind, TheLoginWindowOpensAtOnceAndATypedLogOnIsNotSaved)
{
    fixture::FixtureRepository repo{"PERFSTAT", "Secret9"};
    for (const Kind& kind : kKinds) {
        if (!kind.tryWrite)
            continue;
        SCOPED_TRACE(kind.what);
        ConfigFolder config;
        const Made made(config, kind);
        MessageRecorder messages;
        FifoWatchdog watchdog(made.fifo, 3s);
        FormLogin form;
        std::vector<QString> opened;
        form.openMainWindow = [&](const QString& user, const QString& tns) {
            opened.push_back(user + '@' + tns);
            return true;
        };
        form.Form_Load();
        form.show();
        EXPECT_EQ(messages.texts(), (std::vector<std::string>{"(clsLoginCommon){gLoginDataRead} Error",
                                                              "(ModuleLoginCommon){gDispLoginGrid_Load} Error",
                                                              "接続データの取得に失敗しました"}));
        messages.clear();
        form.TextUSER.setText(QStringLiteral("PERFSTAT"));
        form.TextPASS.setText(QStringLiteral("Secret9"));
        form.TextTNS.setText(QString::fromStdString(repo.tnsName()));
        QTest::mouseClick(&form.CommandOK, Qt::LeftButton);
        EXPECT_EQ(messages.texts(), (std::vector<std::string>{"(clsLoginCommon){gLoginDataRead} Error",
                                                              "(ModuleLoginCommon){gDispLoginGrid_OK_Click} Error",
                                                              "接続データの更新に失敗しました"}));
        EXPECT_TRUE(opened.empty());
        EXPECT_TRUE(form.isVisible());
        watchdog.done();
        EXPECT_FALSE(watchdog.fired()) << "waited on the FIFO";
        made.expectUntouched();
        gOraDatabase.reset();
        gOraSession.reset();
    }
}

} // namespace
