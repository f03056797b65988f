/*
 * Tests how clsLoginCommon reads and writes the saved-connection file, each case in a fresh
 * ConfigFolder. A read is Initialize followed by gLoginDataRead, and its rows are then read back
 * through rownum, TNS_NAME, USER_NAME and PASSWORD. A save is gSetLoginData, gLoginDataAdd and
 * gLoginDataWrite, run after a read by the save helper. The cases fix the row format, the line
 * ends, the folder and file modes, and where a new or updated row lands. They also check that a
 * failed read or write reports one critical message naming the failing method and leaves the
 * file's bytes as they were.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

#include <QDir>
#include <QFileInfo>

#include "ConfigFolder.h"
#include "WritesFail.h"
#include "tests/support/MessageRecorder.h"
#include "app/clsLoginCommon.h"

namespace {

// Three well-formed CR LF rows, in the form a write produces; the "same connection again" save
// case expects exactly these bytes back.
const QByteArray kThree = "ORCL,SCOTT,tiger\r\nDEMO,PERFSTAT,perfstat\r\nPROD,SYSTEM,manager\r\n";

// Mode 0600. Tests compare the whole permission set, so any group or other bit fails them.
constexpr auto kOwnerReadWrite = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;

std::filesystem::perms mode(const QString& path)
{
    // std::filesystem::status follows a symbolic link, so this is the mode of what the path points
    // to.
    return std::filesystem::status(path.toStdString()).permissions();
}

// Returns the object so the caller can look at its rows. EXPECT rather than ASSERT records a wrong
// result and lets the test go on. Pass false for a file that must be refused.
clsLoginCommon readFile(bool expectOk = true)
{
    clsLoginCommon login;
    login.Initialize();
    EXPECT_EQ(login.gLoginDataRead(), expectOk);
    return login;
}

// Behaves as a log-on does: read, set, add, write. It stops at a failed read, so nothing is
// written over a file that could not be read, and it returns true only when every step succeeds.
bool save(const QString& tns, const QString& user, const QString& pass)
{
    clsLoginCommon login;
    login.Initialize();
    if (!login.gLoginDataRead())
        return false;
    login.gSetLoginData(tns, user, pass);
    return login.gLoginDataAdd() && login.gLoginDataWrite();
}

TEST(clsLoginCommon, LivesInTheConfigFolder)
{
    ConfigFolder config;
    EXPECT_EQ(clsLoginCommon::filePath(), config.loginFile());
}

// A read of a missing file succeeds with zero rows and leaves a zero-byte file at 0600; the save
// that follows writes one CR LF row and keeps the mode.
TEST(clsLoginCommon, MissingFileIsCreatedEmptyForTheOwnerOnly)
{
    ConfigFolder config;
    auto login = readFile();
    EXPECT_EQ(login.rownum(), 0);
    QFileInfo info(config.loginFile());
    ASSERT_TRUE(info.exists());
    EXPECT_EQ(info.size(), 0);
    EXPECT_EQ(mode(config.loginFile()), kOwnerReadWrite);

    ASSERT_TRUE(save("DEMO", "PERFSTAT", "perfstat"));
    EXPECT_EQ(config.read(), "DEMO,PERFSTAT,perfstat\r\n");
    EXPECT_EQ(mode(config.loginFile()), kOwnerReadWrite);
}

TEST(clsLoginCommon, FolderIsCreatedForTheOwnerOnlyWhateverTheUmask)
{
    // With umask 0 the process's default creation modes would keep their group and other bits, so
    // 0700 and 0600 can only come from the code setting them.
    const mode_t old = ::umask(0);
    // Both paths that can create the folder are checked: a first read, and a write with no read
    // before it.
    for (const bool byWrite : {false, true}) {
        SCOPED_TRACE(byWrite ? "write" : "read");
        ConfigFolder config;
        const QString folder = QFileInfo(config.loginFile()).absolutePath();
        ASSERT_FALSE(QFileInfo::exists(folder));
        if (byWrite) {
            clsLoginCommon login;
            login.Initialize();
            login.gSetLoginData("DEMO", "PERFSTAT", "perfstat");
            EXPECT_TRUE(login.gLoginDataAdd() && login.gLoginDataWrite());
        } else {
            readFile();
        }
        EXPECT_EQ(mode(folder), std::filesystem::perms::owner_all);
        EXPECT_EQ(mode(config.loginFile()), kOwnerReadWrite);
    }
    ::umask(old);
}

// A file left at 0644 comes back at 0600 after a rewrite, not only when it is first created.
TEST(clsLoginCommon, RewriteTightensAFileOthersCouldRead)
{
    ConfigFolder config;
    config.write("DEMO,PERFSTAT,perfstat\r\n");
    std::filesystem::permissions(config.loginFile().toStdString(), std::filesystem::perms(0644));
    ASSERT_TRUE(save("ORCL", "SCOTT", "tiger"));
    EXPECT_EQ(mode(config.loginFile()), kOwnerReadWrite);
}

// Fields are not trimmed, and a row is split at its first two commas, so " ORCL " keeps its spaces
// and the password "pa,ss,word" keeps its commas. A bare LF ends a row like CR LF, and a last row
// without a line end still counts: 4 rows in all, and index 4 throws.
TEST(clsLoginCommon, ReadsFieldsAsTheyStand)
{
    ConfigFolder config;
    config.write("a,b,c\r\n ORCL , scott ,pa,ss,word\r\nＤＢ,ユーザ,パス\nLAST,NO,TERMINATOR");
    auto login = readFile();
    ASSERT_EQ(login.rownum(), 4);
    EXPECT_EQ(login.TNS_NAME(0), "a");
    EXPECT_EQ(login.TNS_NAME(1), " ORCL ");
    EXPECT_EQ(login.USER_NAME(1), " scott ");
    EXPECT_EQ(login.PASSWORD(1), "pa,ss,word");
    EXPECT_EQ(login.USER_NAME(2), QStringLiteral("ユーザ"));
    EXPECT_EQ(login.PASSWORD(3), "TERMINATOR");
    EXPECT_THROW(login.TNS_NAME(4), std::out_of_range);
}

// A file saved by an editor of another system: every common line end ends a
// row (a CR-only file used to be one row, the next connection inside the
// password), and a UTF-8 byte-order mark is no part of the first TNS name.
TEST(clsLoginCommon, EveryLineEndEndsARowAndAByteOrderMarkIsSkipped)
{
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"CR LF", "ORCL,SCOTT,tiger\r\nDEMO,PERFSTAT,perfstat\r\n"},
        {"LF", "ORCL,SCOTT,tiger\nDEMO,PERFSTAT,perfstat\n"},
        {"CR", "ORCL,SCOTT,tiger\rDEMO,PERFSTAT,perfstat\r"},
        {"mixed, no end after the last", "ORCL,SCOTT,tiger\rDEMO,PERFSTAT,perfstat"},
        {"byte-order mark", "\xEF\xBB\xBFORCL,SCOTT,tiger\r\nDEMO,PERFSTAT,perfstat\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ConfigFolder config;
        config.write(c.bytes);
        auto login = readFile();
        ASSERT_EQ(login.rownum(), 2);
        EXPECT_EQ(login.TNS_NAME(0), "ORCL");
        EXPECT_EQ(login.PASSWORD(0), "tiger");
        EXPECT_EQ(login.TNS_NAME(1), "DEMO");
        EXPECT_EQ(login.PASSWORD(1), "perfstat");
    }
}

// Each case is refused whole: fewer than two commas, an empty field, an empty row anywhere (a
// second CR LF after the last row makes one), bytes that are not UTF-8, or a row longer than the
// format allows. The 3 MB row stays under the file's byte bound, so it gets the plain read error
// and not the too-large message.
TEST(clsLoginCommon, RejectsLinesTheFormatDoesNotAllow)
{
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"four characters", "ab,c\r\n"},
        {"one comma", "ORCL,SCOTTtiger\r\n"},
        {"no comma", "ORCLSCOTT\r\n"},
        {"empty user name", "ORCL,,tiger\r\n"},
        {"empty TNS name", ",SCOTT,tiger\r\n"},
        {"empty password", "ORCL,SCOTT,\r\n"},
        {"blank last line", "ORCL,SCOTT,tiger\r\n\r\n"},
        {"empty line in the middle", "ORCL,SCOTT,tiger\r\n\r\nDEMO,PERFSTAT,perfstat\r\n"},
        {"not UTF-8", "ORCL,SCOTT,\x83\x65\r\n"},
        {"blank line between CR rows", "ORCL,SCOTT,tiger\r\rDEMO,PERFSTAT,perfstat\r"},
        // Longer than any connect identifier, user name and password together.
        {"a row of 5 KB", "ORCL,SCOTT," + QByteArray(5000, 'x') + "\r\n"},
        {"a file of one 3 MB row", "ORCL,SCOTT," + QByteArray(3 << 20, 'x')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ConfigFolder config;
        config.write(c.bytes);
        MessageRecorder messages;
        readFile(false);
        // Exactly one message, a critical box naming gLoginDataRead.
        EXPECT_EQ(messages.entries(),
                  std::vector<MessageRecorder::Entry>{critical("(clsLoginCommon){gLoginDataRead} Error")});
        EXPECT_EQ(config.read(), c.bytes) << "a failed read leaves the file alone";
    }
}

TEST(clsLoginCommon, SavingUpdatesInPlaceOrAddsFirst)
{
    struct Case {
        const char* name;
        const char *tns, *user, *pass;
        QByteArray expected;
    };
    // A known TNS and user pair keeps its line and only its password changes. A new pair goes
    // before every other row. Matching is case-sensitive, so "orcl" counts as new beside "ORCL".
    const Case cases[] = {
        {"known pair, new password keeps its line", "PROD", "SYSTEM", "secret",
         "ORCL,SCOTT,tiger\r\nDEMO,PERFSTAT,perfstat\r\nPROD,SYSTEM,secret\r\n"},
        {"new pair goes first", "TEST", "SCOTT", "tiger",
         "TEST,SCOTT,tiger\r\nORCL,SCOTT,tiger\r\nDEMO,PERFSTAT,perfstat\r\nPROD,SYSTEM,manager\r\n"},
        {"same connection again rewrites the same content", "DEMO", "PERFSTAT", "perfstat", kThree},
        {"comparison is case-sensitive", "orcl", "SCOTT", "tiger",
         "orcl,SCOTT,tiger\r\nORCL,SCOTT,tiger\r\nDEMO,PERFSTAT,perfstat\r\nPROD,SYSTEM,manager\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ConfigFolder config;
        config.write(kThree);
        ASSERT_TRUE(save(c.tns, c.user, c.pass));
        EXPECT_EQ(config.read(), c.expected);
    }
}

// Deleting the only row writes a zero-byte file, not a lone line end. A second delete at index 0
// on the now empty list fails with its own message.
TEST(clsLoginCommon, DeletingTheOnlyEntryLeavesAnEmptyFile)
{
    ConfigFolder config;
    config.write("DEMO,PERFSTAT,perfstat\r\n");
    auto login = readFile();
    ASSERT_TRUE(login.gLoginDataDelete(0));
    ASSERT_TRUE(login.gLoginDataWrite());
    EXPECT_EQ(QFileInfo(config.loginFile()).size(), 0);

    MessageRecorder messages;
    EXPECT_FALSE(login.gLoginDataDelete(0));
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"(clsLoginCommon){gLoginDataDelete} Error"});
}

// The disk takes the first byte and refuses the rest (full, or past a quota):
// the write fails and the file keeps its old content, not the part written.
TEST(clsLoginCommon, AWriteTheDiskRefusesFailsAndLeavesTheFileAsItWas)
{
    ConfigFolder config;
    config.write(kThree);
    auto login = readFile();
    ASSERT_TRUE(login.gLoginDataDelete(0));
    MessageRecorder messages;
    {
        // Writes fail only while this object lives, so the checks below read the file with writing
        // working again.
        const WritesFail writesFail;
        EXPECT_FALSE(login.gLoginDataWrite());
    }
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"(clsLoginCommon){gLoginDataWrite} Error"});
    EXPECT_EQ(config.read(), kThree);
    // The failed write leaves no second file in the folder beside Login.txt.
    EXPECT_EQ(QDir(config.root() + QStringLiteral("/Sennavik")).entryList(QDir::Files), QStringList{"Login.txt"});
}

// Read and write each fail on their own, and the messages come in call order.
TEST(clsLoginCommon, UnusableFolderFailsReadAndWrite)
{
    ConfigFolder config;
    // A file where the folder should be: neither read nor write can open Login.txt.
    QFile blocker(config.root() + QStringLiteral("/Sennavik"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    MessageRecorder messages;
    clsLoginCommon login;
    login.Initialize();
    EXPECT_FALSE(login.gLoginDataRead());
    EXPECT_FALSE(login.gLoginDataWrite());
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{"(clsLoginCommon){gLoginDataRead} Error",
                                                          "(clsLoginCommon){gLoginDataWrite} Error"}));
}

// isStorable accepts exactly what a later read would take back. A comma is refused in the TNS or
// user name but allowed in the password, because a read splits at the first two commas. Also
// refused: any empty field, a line end, or a 5000-character password, since a read refuses 5 KB
// rows.
TEST(clsLoginCommon, StorableOnlyWhatAReadAccepts)
{
    const std::string kLong(5000, 'x'); // a row no read accepts
    struct Case {
        const char *tns, *user, *pass;
        bool storable;
    };
    const Case cases[] = {
        {"DEMO", "PERFSTAT", "perfstat", true}, {"DEMO", "PERFSTAT", "pa,ss", true},
        {"", "PERFSTAT", "perfstat", false},    {"DEMO", "", "perfstat", false},
        {"DEMO", "PERFSTAT", "", false},        {"DE,MO", "PERFSTAT", "perfstat", false},
        {"DEMO", "PERFSTAT", kLong.c_str(), false},
        {"DEMO", "PERF,STAT", "perfstat", false}, {"DEMO", "PERFSTAT", "perf\nstat", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(clsLoginCommon::isStorable(c.tns, c.user, c.pass), c.storable) << c.tns << "/" << c.user << "/" << c.pass;
}

} // namespace
