#include "tests/support/MessageRecorder.h"
#include "session/AppGlobals.h"
#include "session/ModuleCommon.h"
#include "platform/oradb/OraDatabase.h"
#include "tests/support/FixtureRepository.h"

#include "platform/oradb/ErrorLog.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace {

struct Session : ::testing::Test {
    MessageRecorder recorder;
    void TearDown() override
    {
        gOraDatabase.reset();
        gOraSession.reset();
    }
};

TEST_F(Session, OpensWithUserSlashPasswordAndCloses)
{
    fixture::FixtureRepository repo("PERFSTAT", "pa/ss");  // a "/" inside the password
    ASSERT_TRUE(ModuleCommon::OPEN_Conect("PERFSTAT", "pa/ss", repo.tnsName()));
    EXPECT_NE(gOraSession, nullptr);
    EXPECT_NE(gOraDatabase, nullptr);
    EXPECT_TRUE(recorder.entries().empty());

    EXPECT_TRUE(ModuleCommon::CLOSE_Connect());
    EXPECT_EQ(gOraDatabase, nullptr);
    EXPECT_EQ(gOraSession, nullptr);
}

TEST_F(Session, FailedLogonKeepsItsSessionAndTheEarlierDatabase)
{
    fixture::FixtureRepository repo;
    struct Case {
        const char* name;
        std::string user, password, tns;
    } failures[] = {
        {"wrong password", "PERFSTAT", "wrong", repo.tnsName()},
        {"empty password", "PERFSTAT", "", repo.tnsName()},
        {"unknown TNS name", "PERFSTAT", "perfstat", "NO_SUCH_REPOSITORY"},
    };
    for (const Case& c : failures) {
        SCOPED_TRACE(c.name);
        recorder.clear();
        gOraSession.reset();
        EXPECT_FALSE(ModuleCommon::OPEN_Conect(c.user, c.password, c.tns));
        EXPECT_NE(gOraSession, nullptr);
        EXPECT_EQ(gOraDatabase, nullptr);
        ASSERT_EQ(recorder.entries().size(), 1u);
        EXPECT_EQ(recorder.entries()[0], critical("(ModuleCommon){OPEN_Conect} Error"));
    }

    // A later attempt with the right account opens with a new session.
    const auto failedSession = gOraSession;
    ASSERT_TRUE(ModuleCommon::OPEN_Conect("PERFSTAT", "perfstat", repo.tnsName()));
    EXPECT_NE(gOraSession, failedSession);
    const auto opened = gOraDatabase;
    EXPECT_FALSE(ModuleCommon::OPEN_Conect("PERFSTAT", "wrong", repo.tnsName()));
    EXPECT_EQ(gOraDatabase, opened);
}

// A refused log-on shows only the two log-on messages in the window; why it
// was refused, and what to do, goes once to standard error and to the log.
TEST_F(Session, ARefusedLogonLeavesItsReasonOnceOnStandardErrorAndInTheLog)
{
    namespace fs = std::filesystem;
    const fs::path state = fs::temp_directory_path() / ("sennavik-session-log-" + std::to_string(::getpid()));
    const auto setEnv = [](const char* name, const char* value) {
        const char* old = std::getenv(name);
        std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
        ::setenv(name, value, 1);
        return saved;
    };
    const auto restoreEnv = [](const char* name, const std::optional<std::string>& saved) {
        if (saved)
            ::setenv(name, saved->c_str(), 1);
        else
            ::unsetenv(name);
    };
    const auto savedState = setEnv("XDG_STATE_HOME", state.c_str());
    const auto savedClient = setEnv("SENNAVIK_OCI_LIBRARY", "/nonexistent/oracle/libclntsh.so");

    fixture::FixtureRepository repo;
    // Left in WAL mode with its last change still in the -wal file.
    ASSERT_EQ(sqlite3_exec(repo.handle(), "PRAGMA journal_mode=WAL; INSERT INTO DUAL VALUES ('Y')", nullptr, nullptr, nullptr),
              SQLITE_OK);
    struct Case {
        const char* name;
        std::string tns;
        std::vector<std::string> reason; // the first names the error, once
    } cases[] = {
        {"a repository with changes pending in its -wal file", repo.tnsName(),
         {"(ModuleCommon){OPEN_Conect} ORA-01122: database file ", "is in WAL mode", "'PRAGMA journal_mode=DELETE'"}},
        {"a name no repository answers, and no client", "NO_SUCH_REPOSITORY",
         {"no Oracle client library could be loaded", "/nonexistent/oracle/libclntsh.so",
          "'NO_SUCH_REPOSITORY' is no local repository either"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(state);
        recorder.clear();
        testing::internal::CaptureStderr();
        EXPECT_FALSE(ModuleCommon::OPEN_Conect("PERFSTAT", "perfstat", c.tns));
        const std::string err = testing::internal::GetCapturedStderr();
        ASSERT_EQ(recorder.entries().size(), 1u);
        EXPECT_EQ(recorder.entries()[0], critical("(ModuleCommon){OPEN_Conect} Error"));

        std::ifstream in(oradb::errorLogPath());
        std::stringstream log;
        log << in.rdbuf();
        for (const std::string& text : {err, log.str()}) {
            for (const std::string& part : c.reason)
                EXPECT_NE(text.find(part), std::string::npos) << text;
            const std::size_t first = text.find(c.reason.front());
            EXPECT_EQ(text.find(c.reason.front(), first + 1), std::string::npos) << "said twice: " << text;
        }
    }
    restoreEnv("XDG_STATE_HOME", savedState);
    restoreEnv("SENNAVIK_OCI_LIBRARY", savedClient);
    fs::remove_all(state);
}

} // namespace
