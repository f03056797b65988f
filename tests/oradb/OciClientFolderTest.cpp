// The client is found as Oracle's own drivers find it. A fake client folder,
// built with the tests as Oracle ships one (libclntsh.so.19.1 needing its
// sibling libnnz19.so, no RPATH), is loaded through each way the README
// offers, each in a child process of its own (a library once loaded stays).

#include "tests/oradb/OciStandinFixture.h"

#include <iostream>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

using namespace ocitest;

const fs::path kFakeHome = SENNAVIK_FAKE_ORACLE_HOME;
const fs::path kFakeLib = kFakeHome / "lib";

// In the child: a log-on through whatever client the environment points at.
TEST(OciClientChild, DISABLED_LogsOn)
{
    if (!std::getenv("SENNAVIK_CLIENT_CHILD"))
        GTEST_SKIP() << "run by OciClientFolder in a child process";
    oradb::setRepositoryFolders({fs::temp_directory_path() / "sennavik-no-repositories"});
    try {
        EXPECT_NE(oradb::OraSession().OpenDatabase("LIVE", "PERFSTAT/secret", oradb::ORADB_DEFAULT), nullptr);
    } catch (const std::exception& e) {
        std::cerr << e.what() << std::endl; // for the parent, which reads standard error
        throw;
    }
}

struct ChildRun {
    int status = -1;
    std::string err;
};

// Runs the child test from exe with the environment changed as told.
ChildRun runChild(const fs::path& exe, const std::vector<std::pair<std::string, std::optional<std::string>>>& changes,
                  const fs::path& scratch)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        if (std::none_of(changes.begin(), changes.end(), [&](const auto& c) { return c.first == name; }))
            env.push_back(entry);
    }
    for (const auto& [name, value] : changes)
        if (value)
            env.push_back(name + "=" + *value);
    env.push_back("SENNAVIK_CLIENT_CHILD=1");
    env.push_back("XDG_STATE_HOME=" + (scratch / "state").string());
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = exe.string();
    std::string filter = "--gtest_filter=OciClientChild.DISABLED_LogsOn";
    std::string disabled = "--gtest_also_run_disabled_tests";
    char* argv[] = {program.data(), filter.data(), disabled.data(), nullptr};
    const fs::path errFile = scratch / "child.err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    ChildRun run;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data()) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    std::ifstream in(errFile);
    std::stringstream s;
    s << in.rdbuf();
    run.err = s.str();
    return run;
}

class OciClientFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_scratch = fs::temp_directory_path() / ("sennavik-client-" + std::to_string(::getpid()));
        fs::remove_all(m_scratch);
        fs::create_directories(m_scratch);
    }
    void TearDown() override { fs::remove_all(m_scratch); }
    fs::path m_scratch;
};

TEST_F(OciClientFolder, LoadsThroughEveryWayTheReadmeOffers)
{
    // The program's own folder: a copy of this program beside the client.
    const fs::path own = m_scratch / "own";
    fs::create_directories(own);
    for (const char* lib : {"libclntsh.so.19.1", "libnnz19.so"})
        fs::copy_file(kFakeLib / lib, own / lib);
    const fs::path self = fs::read_symlink("/proc/self/exe");
    std::error_code ec;
    fs::create_hard_link(self, own / self.filename(), ec);
    if (ec)
        fs::copy_file(self, own / self.filename());

    using Changes = std::vector<std::pair<std::string, std::optional<std::string>>>;
    const Changes none = {{"SENNAVIK_OCI_LIBRARY", std::nullopt}, {"ORACLE_HOME", std::nullopt},
                          {"LD_LIBRARY_PATH", std::nullopt}};
    auto with = [&](Changes set) {
        Changes all = none;
        for (auto& [name, value] : set)
            for (auto& c : all)
                if (c.first == name)
                    c.second = value;
        return all;
    };
    struct Case {
        const char* way;
        fs::path exe;
        Changes env;
        fs::path loaded;
    };
    const Case cases[] = {
        {"SENNAVIK_OCI_LIBRARY naming the folder", self, with({{"SENNAVIK_OCI_LIBRARY", kFakeLib.string()}}),
         kFakeLib / "libclntsh.so.19.1"},
        {"SENNAVIK_OCI_LIBRARY naming the file", self,
         with({{"SENNAVIK_OCI_LIBRARY", (kFakeLib / "libclntsh.so.19.1").string()}}), kFakeLib / "libclntsh.so.19.1"},
        {"LD_LIBRARY_PATH", self, with({{"LD_LIBRARY_PATH", kFakeLib.string()}}), kFakeLib / "libclntsh.so.19.1"},
        {"ORACLE_HOME", self, with({{"ORACLE_HOME", kFakeHome.string()}}), kFakeLib / "libclntsh.so.19.1"},
        {"the program's own folder", own / self.filename(), none, own / "libclntsh.so.19.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        const ChildRun run = runChild(c.exe, c.env, m_scratch);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.err.find("Oracle client 19.3.0.0.0 loaded from " + c.loaded.string()), std::string::npos)
            << run.err;
    }
    // Without any of them there is no client, and the child says so.
    const ChildRun nothing = runChild(self, none, m_scratch);
    EXPECT_NE(nothing.status, 0);
    EXPECT_NE(nothing.err.find("no Oracle client library could be loaded"), std::string::npos) << nothing.err;
}

TEST_F(OciClientFolder, AClientMissingItsSiblingIsReportedWithTheLoadersOwnWords)
{
    // The client alone, as when only libclntsh was copied somewhere: the
    // loader cannot find libnnz19.so, and the message says so (no RPATH to
    // fall back on), naming where it looked.
    const fs::path lonely = m_scratch / "lonely";
    fs::create_directories(lonely);
    fs::copy_file(kFakeLib / "libclntsh.so.19.1", lonely / "libclntsh.so.19.1");
    const ScopedEnv library("SENNAVIK_OCI_LIBRARY", lonely.string());
    const ScopedEnv state("XDG_STATE_HOME", (m_scratch / "state").string());
    const std::vector<fs::path> folders = oradb::repositoryFolders();
    oradb::setRepositoryFolders({fs::temp_directory_path() / "sennavik-no-repositories"});
    testing::internal::CaptureStderr();
    const Outcome o = failureOf([] { oradb::OraSession().OpenDatabase("LIVE", "PERFSTAT/secret", 1); });
    testing::internal::GetCapturedStderr();
    oradb::setRepositoryFolders(folders);
    EXPECT_EQ(o.message.rfind("no Oracle client library could be loaded", 0), 0u) << o.message;
    for (const std::string& part : {"SENNAVIK_OCI_LIBRARY folder " + lonely.string(),
                                   (lonely / "libclntsh.so.19.1").string(),
                                   std::string("libnnz19.so: cannot open shared object file")})
        EXPECT_NE(o.message.find(part), std::string::npos) << o.message;
}

} // namespace
