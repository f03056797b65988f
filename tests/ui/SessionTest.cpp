#include "tests/support/MessageRecorder.h"
#include "session/AppGlobals.h"
#include "session/ModuleCommon.h"
#include "platform/oradb/OraDatabase.h"
#include "tests/support/FixtureRepository.h"

#include <gtest/gtest.h>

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

} // namespace
