#pragma once

// What the Oracle client driver's tests share: the stand-in client library
// (tests/ociclient) loaded as the driver's client, its state reset before
// each test, and the error log kept in a folder of the test's own.

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <thread>

#include "platform/oradb/OraDatabase.h"
#include "platform/oradb/RepositoryLocator.h"
#include "tests/ociclient/OciStandin.h"
#include "tests/support/ScopedEnv.h"

namespace ocitest {

namespace fs = std::filesystem;

struct Outcome {
    std::string message;
    int code = -1;
};

inline Outcome failureOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const oradb::OraError& e) {
        return {e.what(), e.code()};
    }
    return {};
}

inline StandinResult table(std::string sqlContains, std::vector<StandinColumn> columns,
                           std::vector<std::vector<std::optional<std::string>>> rows)
{
    StandinResult r;
    r.sqlContains = std::move(sqlContains);
    r.columns = std::move(columns);
    r.rows = std::move(rows);
    return r;
}

using fixture::ScopedEnv;

class OciStandinTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folders = oradb::repositoryFolders();
        oradb::setRepositoryFolders({fs::temp_directory_path() / "sennavik-no-repositories"});
        m_root = fs::temp_directory_path() / ("sennavik-oci-" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        m_env.emplace_back(std::make_unique<ScopedEnv>("XDG_STATE_HOME", (m_root / "state").string()));
        m_env.emplace_back(std::make_unique<ScopedEnv>("SENNAVIK_OCI_LIBRARY", SENNAVIK_OCI_STANDIN));
        m_env.emplace_back(std::make_unique<ScopedEnv>("SENNAVIK_CALL_TIMEOUT", std::nullopt));
        m_lib = dlopen(SENNAVIK_OCI_STANDIN, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(m_lib, nullptr) << dlerror();
        auto stateOf = reinterpret_cast<OciStandinStateFn>(dlsym(m_lib, "ociStandinState"));
        m_inFlight = reinterpret_cast<OciStandinLogonsInFlightFn>(dlsym(m_lib, "ociStandinLogonsInFlight"));
        ASSERT_NE(stateOf, nullptr);
        ASSERT_NE(m_inFlight, nullptr);
        state = stateOf();
        *state = StandinState{};
    }
    void TearDown() override
    {
        // A log-on left behind by a time-out finishes on its own thread,
        // then ends what it opened and frees its handles there.
        const auto unfreedNow = standin<OciStandinUnfreedFn>("ociStandinUnfreed");
        for (int i = 0; i < 1000 && ((m_inFlight && m_inFlight() > 0) || (unfreedNow && !unfreedNow().empty()));
             ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (state) {
            EXPECT_TRUE(state->violations.empty()) << testing::PrintToString(state->violations);
        }
        // Every handle, descriptor and session the test's databases took is
        // given back by the time they are gone.
        if (auto unfreed = standin<OciStandinUnfreedFn>("ociStandinUnfreed")) {
            EXPECT_EQ(unfreed(), std::vector<std::string>{});
        }
        m_env.clear();
        oradb::setRepositoryFolders(m_folders);
        fs::remove_all(m_root);
        if (m_lib)
            dlclose(m_lib);
    }

    std::shared_ptr<oradb::OraDatabase> logon(const std::string& tns = "LIVE",
                                              const std::string& connect = "PERFSTAT/secret")
    {
        return oradb::OraSession().OpenDatabase(tns, connect, oradb::ORADB_DEFAULT);
    }

    static void bind(oradb::OraDatabase& db, const std::string& name, int type, const std::string& value)
    {
        db.Parameters().Add(name, 0, oradb::ORAPARM_INPUT);
        db.Parameters()(name).setServerType(type);
        db.Parameters()(name).setValue(value);
    }

    // The error log the driver wrote during the test.
    std::string logText() const
    {
        std::ifstream in(m_root / "state" / "Sennavik" / "Sennavik.log");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    template <typename F>
    F standin(const char* name) const
    {
        return reinterpret_cast<F>(dlsym(m_lib, name));
    }

    StandinState* state = nullptr;
    fs::path m_root;

private:
    std::vector<fs::path> m_folders;
    std::vector<std::unique_ptr<ScopedEnv>> m_env;
    void* m_lib = nullptr;
    OciStandinLogonsInFlightFn m_inFlight = nullptr;
};

} // namespace ocitest
