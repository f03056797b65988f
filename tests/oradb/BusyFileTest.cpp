#include <gtest/gtest.h>

#include <chrono>

#include <sqlite3.h>

#include "platform/oradb/OraDatabase.h"
#include "tests/support/FixtureRepository.h"

namespace {

const std::string kBusy = "ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired: another "
                          "program is writing this file; try again when it is done";

template <class F>
std::string errorOf(F&& f)
{
    try {
        f();
    } catch (const oradb::OraError& e) {
        return e.what();
    }
    return "";
}

void exec(sqlite3* db, const char* sql)
{
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
}

// A file another program holds locked while it writes (the fixture's own
// connection, BEGIN EXCLUSIVE) is busy, not damaged: at log-on and in a
// statement of an open connection alike, after the busy time-out, and reads
// again once the writer is done.
TEST(BusyFile, ALockedFileIsResourceBusyAtLogOnAndInAStatement)
{
    fixture::FixtureRepository repo;
    repo.snapshot(1, 1, 1, "2024-01-01 00:00:00", "2024-01-01 00:00:00");
    const std::string sql = "select count(*) AS N from stats$snapshot";

    exec(repo.handle(), "BEGIN EXCLUSIVE");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(errorOf([&] { repo.open(); }), kBusy);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(1900)) << "the busy time-out comes first";
    EXPECT_LT(waited, std::chrono::seconds(10));
    exec(repo.handle(), "COMMIT");

    std::shared_ptr<oradb::OraDatabase> db;
    ASSERT_EQ(errorOf([&] { db = repo.open(); }), "");
    const auto count = [&] { return db->DbCreateDynaset(sql, oradb::ORADYN_DEFAULT_OPTIONS)->Fields("N").value(); };
    EXPECT_EQ(errorOf(count), "");

    // A lock taken after the log-on, with a statement new to the connection
    // (its preparation reads the schema) and with one already prepared.
    exec(repo.handle(), "BEGIN EXCLUSIVE");
    EXPECT_EQ(errorOf([&] { db->DbCreateDynaset("select count(*) AS N from stats$sysstat", oradb::ORADYN_DEFAULT_OPTIONS); }),
              kBusy);
    EXPECT_EQ(errorOf(count), kBusy);
    exec(repo.handle(), "COMMIT");
    EXPECT_EQ(errorOf(count), "");
}

} // namespace
