#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;

namespace oradb {
class OraDatabase;
enum class ColumnTypes;
} // namespace oradb

namespace fixture {

// A value of a fixture row: a number, a text, or NULL (std::monostate).
// A DATE column takes its text as 'YYYY-MM-DD HH24:MI:SS'; an empty text is
// written as NULL, as Oracle stores it.
using Value = std::variant<std::monostate, long long, double, std::string>;

// A small repository in a temporary file, with the full schema and an owner
// account, holding exactly the rows a test puts in. Removed when destroyed.
class FixtureRepository {
public:
    FixtureRepository(std::string user = "PERFSTAT", std::string password = "perfstat");
    // In a given form: Declared makes a file of the earlier form (no checks
    // on its NUMBER and DATE columns), which the log-on refuses, for the
    // tests of that refusal and of the rewrite into the current form.
    explicit FixtureRepository(oradb::ColumnTypes types, std::string user = "PERFSTAT",
                               std::string password = "perfstat");
    ~FixtureRepository();
    FixtureRepository(const FixtureRepository&) = delete;
    FixtureRepository& operator=(const FixtureRepository&) = delete;

    // insert("STATS$SYSSTAT", {{"SNAP_ID", 1}, {"DBID", 1}, {"NAME", "redo size"}, {"VALUE", 100}})
    FixtureRepository& insert(const std::string& table,
                              std::initializer_list<std::pair<std::string, Value>> columns);

    // Convenience rows: a database instance and a snapshot.
    FixtureRepository& instance(long long dbid, int instanceNumber, const std::string& version,
                                const std::string& startupTime, const std::string& parallel = "NO",
                                const std::string& dbName = "TESTDB", const std::string& instanceName = "test1",
                                const std::string& hostName = "host1");
    FixtureRepository& snapshot(long long dbid, int instanceNumber, long long snapId, const std::string& snapTime,
                                const std::string& startupTime, int snapLevel = 5);

    const std::filesystem::path& path() const { return m_path; }
    // The TNS name that opens it (its file name without ".db"); its folder is
    // added to the repository folders while the fixture lives.
    const std::string& tnsName() const { return m_tns; }
    const std::string& user() const { return m_user; }
    const std::string& password() const { return m_password; }

    // Opens it through the access API (OraSession::OpenDatabase with the account).
    std::shared_ptr<oradb::OraDatabase> open() const;
    // The log-on's error text, "" when it opens.
    std::string logonError() const;

    sqlite3* handle() const { return m_db; }

private:
    std::filesystem::path m_dir, m_path;
    std::string m_tns, m_user, m_password;
    sqlite3* m_db = nullptr;
    struct Tables;
    std::unique_ptr<Tables> m_tables; // column facts per table, read once
    long long m_sequence = 0;         // distinct values for key columns a test leaves out
};

// Runs SQL on a repository file's own connection (a test making a file no
// program would write); std::runtime_error naming the statement when it fails.
void exec(sqlite3* db, const std::string& sql);

// The first column of each row `sql` gives on `file`, each followed by ";",
// read on a connection of the test's own opened for it ("" when none).
std::string firstColumns(const std::filesystem::path& file, const std::string& sql);

} // namespace fixture
