#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>
#include <sstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/oradb/ErrorLog.h"
#include "platform/oradb/OraError.h"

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

} // namespace
