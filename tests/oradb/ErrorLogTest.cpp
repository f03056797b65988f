#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <optional>
#include <vector>
#include <sstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/oradb/ErrorLog.h"
#include "platform/oradb/OraDatabase.h"
#include "platform/oradb/OraError.h"
#include "tests/support/FixtureRepository.h"

namespace {

namespace fs = std::filesystem;

class ErrorLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_root = fs::temp_directory_path() / ("sennavik-log-" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        const char* old = std::getenv("XDG_STATE_HOME");
        m_old = old ? std::optional<std::string>(old) : std::nullopt;
        // Two missing levels: both must be made owner-only.
        ::setenv("XDG_STATE_HOME", (m_root / "state").c_str(), 1);
    }
    void TearDown() override
    {
        if (m_old)
            ::setenv("XDG_STATE_HOME", m_old->c_str(), 1);
        else
            ::unsetenv("XDG_STATE_HOME");
        fs::remove_all(m_root);
    }
    std::string logText() const
    {
        std::ifstream in(oradb::errorLogPath());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static unsigned mode(const fs::path& p)
    {
        struct stat st{};
        return ::stat(p.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
    }

    fs::path m_root;
    std::optional<std::string> m_old;
};

TEST_F(ErrorLogTest, AFailureKeepsTheOwnerTheMemberAndTheOracleText)
{
    try {
        throw oradb::OraError::ora(942, "table or view does not exist");
    } catch (...) {
        oradb::logFailure("clsLoadProfile", "getREDO_SIZE");
    }
    const std::string text = logText();
    EXPECT_NE(text.find("(clsLoadProfile){getREDO_SIZE} ORA-00942: table or view does not exist\n"), std::string::npos)
        << text;
    EXPECT_EQ(oradb::errorLogPath(), (m_root / "state" / "Sennavik" / "Sennavik.log").string());
    EXPECT_EQ(mode(m_root / "state" / "Sennavik"), 0700u);
    EXPECT_EQ(mode(m_root / "state"), 0700u);
    EXPECT_EQ(mode(oradb::errorLogPath()), 0600u);
}

TEST_F(ErrorLogTest, EachEntryIsOneLineAndEntriesAccumulate)
{
    oradb::logLine("first\nsecond");
    oradb::logFailure("ModuleCommon", "OPEN_Conect"); // outside a catch block
    const std::string text = logText();
    std::istringstream lines(text);
    std::string line;
    std::vector<std::string> all;
    while (std::getline(lines, line))
        all.push_back(line);
    ASSERT_EQ(all.size(), 2u) << text;
    // "YYYY-MM-DD HH:MM:SS " before each entry.
    EXPECT_EQ(all[0].substr(19), " first second");
    EXPECT_EQ(all[1].substr(19), " (ModuleCommon){OPEN_Conect} no error detail");
    EXPECT_EQ(all[0][4], '-');
    EXPECT_EQ(all[0][13], ':');
}

// On a local repository, as on a live Oracle, each line of a failed log-on
// or statement names the TNS name and the user it ran as, never the
// password; what the caller's own row consumer throws is not the statement's.
TEST_F(ErrorLogTest, ALocalRepositorysLinesNameItsTnsNameAndUser)
{
    fixture::FixtureRepository repo("PERFSTAT", "s3cret-word");
    const std::string tns = repo.tnsName();
    const auto logged = [](const char* member, const std::function<void()>& call) {
        try {
            call();
        } catch (...) {
            oradb::logFailure("LocalLog", member);
        }
    };
    const auto logon = [&](const std::string& connect) {
        return oradb::OraSession().OpenDatabase(tns, connect, oradb::ORADB_DEFAULT);
    };
    logged("wrongPassword", [&] { logon("perfstat/wrong-word"); });
    const auto db = logon("perfstat/s3cret-word");
    logged("dynaset", [&] { db->DbCreateDynaset("select * from no_such_table", oradb::ORADYN_DEFAULT_OPTIONS); });
    logged("forEachRow", [&] { db->DbForEachRow("select no_such_column from dual", [](const oradb::OraRow&) {}); });
    logged("consumer", [&] {
        db->DbForEachRow("select dummy from dual", [](const oradb::OraRow&) { throw oradb::OraError(0, "the caller's"); });
    });
    fixture::exec(repo.handle(), "CREATE VIEW \"V\" AS SELECT 1");
    logged("refused", [&] { logon("perfstat/s3cret-word"); });

    const std::string text = logText();
    std::istringstream lines(text);
    std::vector<std::string> all;
    for (std::string line; std::getline(lines, line);)
        all.push_back(line.substr(20));
    const std::string logonTo = " (logon to '" + tns + "' as perfstat)";
    const std::string statementOn = " (statement on '" + tns + "' as perfstat)";
    ASSERT_EQ(all.size(), 5u) << text;
    EXPECT_EQ(all[0], "(LocalLog){wrongPassword} ORA-01017: invalid username/password; logon denied" + logonTo);
    EXPECT_EQ(all[1], "(LocalLog){dynaset} ORA-00942: table or view does not exist" + statementOn);
    EXPECT_TRUE(all[2].starts_with("(LocalLog){forEachRow} ORA-00904: ") && all[2].ends_with(statementOn)) << all[2];
    EXPECT_EQ(all[3], "(LocalLog){consumer} the caller's");
    EXPECT_TRUE(all[4].starts_with("(LocalLog){refused} ORA-01122: ") && all[4].ends_with(logonTo)) << all[4];
    EXPECT_EQ(text.find("s3cret"), std::string::npos) << text;
    EXPECT_EQ(text.find("wrong-word"), std::string::npos) << text;
}

} // namespace
