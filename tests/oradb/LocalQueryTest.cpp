#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <thread>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/oradb/EngineMemory.h"
#include "platform/oradb/LocalDriver.h"
#include "platform/oradb/LocalValues.h"
#include "platform/oradb/OraDatabase.h"
#include "platform/oradb/RepositorySchema.h"
#include "tests/support/CostlyViews.h"
#include "tests/support/FixtureRepository.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TestTime.h"

namespace {

using oradb::OraError;

// What one query gives: the first column of every row, NULL as nullopt, or
// the error message.
struct Outcome {
    std::vector<std::optional<std::string>> values;
    std::string error;
};

struct Bind {
    const char* name;
    int type;
    const char* value;
};

Outcome run(oradb::OraDatabase& db, const std::string& sql, std::initializer_list<Bind> binds = {})
{
    for (const Bind& b : binds) {
        db.Parameters().Add(b.name, 0, oradb::ORAPARM_INPUT);
        db.Parameters()(b.name).setServerType(b.type);
        db.Parameters()(b.name).setValue(b.value);
    }
    Outcome out;
    try {
        auto rows = db.DbCreateDynaset(sql, oradb::ORADYN_DEFAULT_OPTIONS);
        for (; !rows->IsEOF(); rows->MoveNext()) {
            const auto f = rows->fieldAt(0);
            out.values.push_back(f.isNull() ? std::nullopt : std::optional(f.value()));
        }
    } catch (const OraError& e) {
        out.error = e.what();
    }
    for (const Bind& b : binds)
        db.Parameters().Remove(b.name);
    return out;
}

constexpr int N = oradb::ORATYPE_NUMBER;
constexpr int S = oradb::ORATYPE_VARCHAR2;
const std::optional<std::string> kNull;

class LocalQuery : public ::testing::Test {
protected:
    void SetUp() override
    {
        repo.snapshot(1, 1, 10, "2026-01-02 03:04:05", "2026-01-01 00:00:00")
            .snapshot(1, 1, 11, "2026-01-02 03:05:05", "2026-01-01 00:00:00");
        // Values as a NUMBER column holds them, each with the text Oracle shows.
        const std::pair<const char*, fixture::Value> stats[] = {
            {"half", 0.5},           {"minus quarter", -0.25}, {"twelve", 12LL},
            {"big", 1234567890123LL}, {"pi", 3.14},            {"zero", 0LL},
            {"minus zero", -0.0},     {"third", 1.0 / 3.0},    {"null", std::monostate{}},
            {"million", 1e6},         {"huge", 1e20},          {"tiny", 1e-5},
            {"two thirds", 2.0 / 3.0},
        };
        for (const auto& [name, value] : stats)
            repo.insert("STATS$SYSSTAT", {{"SNAP_ID", 10LL}, {"DBID", 1LL}, {"NAME", name}, {"VALUE", value}});
        db = repo.open();
    }

    fixture::FixtureRepository repo;
    std::shared_ptr<oradb::OraDatabase> db;
};

TEST_F(LocalQuery, NumberColumnsArriveInOracleForm)
{
    struct Case {
        const char* name;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {"half", ".5"},          {"minus quarter", "-.25"},         {"twelve", "12"},
        {"big", "1234567890123"}, {"pi", "3.14"},                   {"zero", "0"},
        {"minus zero", "0"},      {"third", ".333333333333333"},   {"null", kNull},
        {"million", "1000000"},   {"huge", "100000000000000000000"}, {"tiny", ".00001"},
        {"two thirds", ".666666666666667"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto out = run(*db, "select value AS V from stats$sysstat where name = :N", {{"N", S, c.name}});
        ASSERT_EQ(out.error, "");
        ASSERT_EQ(out.values.size(), 1u);
        EXPECT_EQ(out.values[0], c.text);
    }
}

TEST_F(LocalQuery, BindsConvertByServerType)
{
    struct Case {
        const char* name;
        int type;
        const char* value;
        std::optional<std::string> result;
        std::string error;
    };
    const std::string kInvalidNumber = "ORA-01722: invalid number";
    const Case cases[] = {
        {"integer", N, "12", "12", ""},
        {"blanks around a number", N, " 12 ", "12", ""},
        {"fraction", N, "1.50", "1.5", ""},
        {"negative fraction", N, "-0.25", "-.25", ""},
        {"exponent", N, "1e3", "1000", ""},
        {"beyond a double's integers", N, "9007199254740993", "9007199254740993", ""},
        {"empty number is NULL", N, "", kNull, ""},
        {"letters", N, "abc", kNull, kInvalidNumber},
        {"thousands separator", N, "1,000", kNull, kInvalidNumber},
        {"blank only", N, " ", kNull, kInvalidNumber},
        {"string", S, "abc", "abc", ""},
        {"string of digits stays text", S, "007", "007", ""},
        {"empty string is NULL", S, "", kNull, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto out = run(*db, "select :V AS V from dual", {{"V", c.type, c.value}});
        EXPECT_EQ(out.error, c.error);
        if (c.error.empty()) {
            ASSERT_EQ(out.values.size(), 1u);
            EXPECT_EQ(out.values[0], c.result);
        }
    }
}

TEST_F(LocalQuery, NumberBindMatchesIntegerKeysWhateverItsSpelling)
{
    for (const char* spelling : {"10", "10.0", " 10", "1e1"}) {
        SCOPED_TRACE(spelling);
        const auto out = run(*db, "select count(*) AS C from stats$snapshot where snap_id = :B3", {{"B3", N, spelling}});
        EXPECT_EQ(out.error, "");
        EXPECT_EQ(out.values, (std::vector<std::optional<std::string>>{"1"}));
    }
}

TEST_F(LocalQuery, TextBindReadAsANumberWhereEveryUseIsOne)
{
    // A text parameter that the statement only compares with NUMBER columns
    // is bound as the number it reads as, as Oracle converts it; one it
    // also reads as a text keeps its text there.
    struct Case {
        const char* sql;
        const char* value;
        std::vector<std::optional<std::string>> values;
        std::string error;
    };
    const char* const key = "select snap_id AS S from stats$snapshot where snap_id = :B3 and dbid = dbid";
    const char* const both = "select snap_id || :B3 AS S from stats$snapshot where snap_id = :B3";
    const Case cases[] = {
        {key, "10", {"10"}, ""},
        {key, " 010.0 ", {"10"}, ""},
        {key, "1e1", {"10"}, ""},
        {key, "x", {}, "ORA-01722: invalid number"},
        {key, "9", {}, ""},
        {both, "010", {"10010"}, ""},
        {both, "x", {}, "ORA-01722: invalid number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sql) + " with '" + c.value + "'");
        const auto out = run(*db, c.sql, {{"B3", S, c.value}});
        EXPECT_EQ(out.error, c.error);
        EXPECT_EQ(out.values, c.values);
    }
}

TEST_F(LocalQuery, BindsTheNamesTheTextUsesOnly)
{
    // Names in the collection that the text does not use change nothing.
    auto out = run(*db, "select snap_id AS S from stats$snapshot where snap_id = :B3",
                   {{"B3", N, "11"}, {"B1", N, "not a number"}, {"TOP_NUM", S, "x"}});
    EXPECT_EQ(out.error, "");
    EXPECT_EQ(out.values, (std::vector<std::optional<std::string>>{"11"}));

    // A name the text uses but the collection lacks is an error, never a NULL.
    out = run(*db, "select snap_id AS S from stats$snapshot where snap_id = :B3 or snap_id = :B4", {{"B3", N, "11"}});
    EXPECT_EQ(out.error, "ORA-01008: not all variables bound");

    // One name used twice is bound once.
    out = run(*db, "select snap_id AS S from stats$snapshot where snap_id >= :B3 and snap_id <= :B3", {{"B3", N, "10"}});
    EXPECT_EQ(out.values, (std::vector<std::optional<std::string>>{"10"}));
}

TEST_F(LocalQuery, AStatementRunsAgainAfterAFailedBindWithNewValues)
{
    const std::string sql = "select snap_id AS S from stats$snapshot where snap_id = :B3";
    EXPECT_EQ(run(*db, sql, {{"B3", N, "10"}}).values, (std::vector<std::optional<std::string>>{"10"}));
    EXPECT_EQ(run(*db, sql, {{"B3", N, "x"}}).error, "ORA-01722: invalid number");
    EXPECT_EQ(run(*db, sql, {{"B3", N, "11"}}).values, (std::vector<std::optional<std::string>>{"11"}));
    EXPECT_EQ(run(*db, sql, {}).error, "ORA-01008: not all variables bound");
}

TEST_F(LocalQuery, CharacterValuesLoseTrailingBlanksOnly)
{
    struct Case {
        const char* value;
        std::string text;
    };
    const Case cases[] = {
        {" ", ""}, {"   ", ""}, {"abc  ", "abc"}, {"  abc", "  abc"}, {"a b ", "a b"}, {"abc\t", "abc\t"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.value + "'");
        const auto out = run(*db, "select :V AS V from dual", {{"V", S, c.value}});
        ASSERT_EQ(out.values.size(), 1u);
        EXPECT_EQ(out.values[0], c.text);
    }
}

TEST_F(LocalQuery, FieldsByAliasIgnoringCaseAndNullIsNoText)
{
    auto rows = db->DbCreateDynaset("select 1 AS Alpha, value AS Missing from stats$sysstat where name = 'null'",
                                    oradb::ORADYN_DEFAULT_OPTIONS);
    ASSERT_FALSE(rows->IsEOF());
    EXPECT_EQ(rows->RecordCount(), 1);
    for (const char* alias : {"ALPHA", "alpha", "Alpha"})
        EXPECT_EQ(rows->Fields(alias).value(), "1") << alias;
    EXPECT_THROW(rows->Fields("BETA"), OraError);

    // A NULL where a getter expects a number: a clear error naming the field.
    const auto missing = rows->Fields("MISSING");
    EXPECT_TRUE(missing.isNull());
    try {
        (void)missing.value();
        ADD_FAILURE() << "a NULL field gave text";
    } catch (const OraError& e) {
        std::string message = e.what();
        std::transform(message.begin(), message.end(), message.begin(), ::toupper);
        EXPECT_NE(message.find("MISSING"), std::string::npos) << e.what();
    }
}

TEST_F(LocalQuery, ReadingPastTheLastRowRaises)
{
    auto empty = db->DbCreateDynaset("select snap_id AS S from stats$snapshot where snap_id = 99",
                                     oradb::ORADYN_DEFAULT_OPTIONS);
    EXPECT_TRUE(empty->IsEOF());
    EXPECT_EQ(empty->RecordCount(), 0);
    EXPECT_THROW(empty->Fields("S"), OraError);

    auto rows = db->DbCreateDynaset("select snap_id AS S from stats$snapshot order by snap_id",
                                    oradb::ORADYN_DEFAULT_OPTIONS);
    EXPECT_EQ(rows->RecordCount(), 2);
    EXPECT_EQ(rows->Fields("S").value(), "10");
    rows->MoveNext();
    EXPECT_EQ(rows->Fields("S").value(), "11");
    rows->MoveNext();
    EXPECT_TRUE(rows->IsEOF());
    EXPECT_THROW(rows->Fields("S"), OraError);
    rows->MoveNext(); // stays at the end
    EXPECT_TRUE(rows->IsEOF());
}

// A long result read as a stream: each row is handed over as it is read
// (the first rows arrive before the statement reaches the row that fails),
// with the same texts, names and errors as a dynaset gives.
TEST_F(LocalQuery, RowsReadAsAStreamArriveAsTheyAreRead)
{
    std::vector<std::string> seen;
    const auto collect = [&](const oradb::OraRow& row) {
        seen.push_back(row.value(row.column("s")) + "/" + row.value(row.column("T")));
    };
    const std::string sql = "select snap_id AS S, to_char(snap_time, 'HH24:MI') AS T, 1 / (snap_id - 11) AS F "
                            "from stats$snapshot order by snap_id";
    try {
        db->DbForEachRow(sql, collect);
        ADD_FAILURE() << "the division by zero of the second row passed";
    } catch (const OraError& e) {
        EXPECT_EQ(e.code(), 1476) << e.what();
    }
    EXPECT_EQ(seen, std::vector<std::string>{"10/03:04"});

    // The statement is ready again; a consumer's exception ends the reading.
    seen.clear();
    db->DbForEachRow("select snap_id AS S, snap_level AS T from stats$snapshot order by snap_id", collect);
    EXPECT_EQ(seen, (std::vector<std::string>{"10/5", "11/5"}));
    EXPECT_THROW(db->DbForEachRow("select snap_id AS S from stats$snapshot",
                                  [](const oradb::OraRow& row) { (void)row.column("NONE"); }),
                 OraError);
    EXPECT_THROW(db->DbForEachRow("select null AS S from dual", [](const oradb::OraRow& row) { (void)row.value(0); }),
                 OraError);
}

// 2026-01-02 15:04:05 UTC: 2026-01-01 is 1767225600 seconds after 1970, one
// day more is 1767312000, and 15:04:05 is 54245 seconds into the day.
constexpr long long kAfternoon = 1767366245;

TEST(LocalDates, AnAfternoonDateShowsTheHourOfTheDay)
{
    fixture::FixtureRepository repo;
    repo.snapshot(1, 1, 10, "2026-01-02 15:04:05", "2026-01-01 00:00:00");
    auto db = repo.open();
    auto out = run(*db, "select snap_time AS T from stats$snapshot where snap_id = 10");
    EXPECT_EQ(out.values, (std::vector<std::optional<std::string>>{"2026/01/02 15:04:05"})) << out.error;
    out = run(*db, "select to_char(snap_time, 'HH24:MI:SS') AS T from stats$snapshot where snap_id = 10");
    EXPECT_EQ(out.values, (std::vector<std::optional<std::string>>{"15:04:05"})) << out.error;
    out = run(*db, "select snap_id AS T from stats$snapshot where snap_time = to_date('2026-01-02 15:04:05', 'YYYY-MM-DD HH24:MI:SS')");
    EXPECT_EQ(out.values, (std::vector<std::optional<std::string>>{"10"})) << out.error;

    // A column the engine declares DATE, rendered as the driver renders it.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &raw), SQLITE_OK);
    sqlite3_exec(raw, ("CREATE TABLE T (D DATE); INSERT INTO T VALUES (" + std::to_string(kAfternoon) + ")").c_str(),
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(raw, "SELECT D FROM T", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    std::optional<std::string> value;
    oradb::local::renderInto(stmt, 0, true, value);
    EXPECT_EQ(value, "2026/01/02 15:04:05");
    sqlite3_finalize(stmt);
    sqlite3_close(raw);
}

TEST_F(LocalQuery, DatesAreWholeSecondsAndShowAsText)
{
    // A bare DATE column shows as text; the difference of two dates is exact.
    auto out = run(*db, "select snap_time AS T from stats$snapshot where snap_id = 10");
    EXPECT_EQ(out.values, (std::vector<std::optional<std::string>>{"2026/01/02 03:04:05"}));
    out = run(*db, "select (b.snap_time - a.snap_time) * 1440 * 60 AS SECS from stats$snapshot a, stats$snapshot b "
                   "where a.snap_id = 10 and b.snap_id = 11");
    EXPECT_EQ(out.values, (std::vector<std::optional<std::string>>{"60"}));
}

// RAW values are kept as upper-case hex text: they show as Oracle shows a RAW
// and compare equal to HEXTORAW of the same digits in either case.
TEST_F(LocalQuery, RawColumnsAreUpperCaseHex)
{
    repo.insert("STATS$SQL_SUMMARY", {{"SNAP_ID", 10LL}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL}, {"TEXT_SUBSET", "t"},
                                      {"OLD_HASH_VALUE", 42LL}, {"ADDRESS", "0000000387a4b2c8"}});
    db = repo.open(); // a row written under a connection is a change it refuses
    auto out = run(*db, "select address AS A from stats$sql_summary where old_hash_value = 42");
    EXPECT_EQ(out.values, (std::vector<std::optional<std::string>>{"0000000387A4B2C8"}));
    out = run(*db, "select count(*) AS C from stats$sql_summary where address = hextoraw(:ADDR)",
              {{"ADDR", S, "0000000387a4b2c8"}});
    EXPECT_EQ(out.values, (std::vector<std::optional<std::string>>{"1"}));
}

TEST_F(LocalQuery, EngineErrorsInOracleWords)
{
    struct Case {
        const char* sql;
        std::string error;
    };
    const Case cases[] = {
        {"select x AS X from stats$no_such_table", "ORA-00942: table or view does not exist"},
        {"select no_such_column AS X from stats$snapshot", "ORA-00904: \"NO_SUCH_COLUMN\": invalid identifier"},
        {"select 1 / 0 AS X from dual", "ORA-01476: divisor is equal to zero"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(run(*db, c.sql).error, c.error);
    }
}

// Whether another connection could write the repository now. A commit needs
// every reader of the file gone, as the exclusive lock does, so it fails
// while a read transaction holds the file. The lock is let go at once,
// nothing written (a write would be a change under the connection).
bool writerCanCommit(fixture::FixtureRepository& repo)
{
    sqlite3* writer = repo.handle();
    sqlite3_busy_timeout(writer, 0);
    if (sqlite3_exec(writer, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
    return true;
}

constexpr const char* kCount = "select count(*) AS N from stats$snapshot";

TEST_F(LocalQuery, AReadScopeHoldsOneReadTransactionUntilTheOutermostScopeEnds)
{
    ASSERT_EQ(run(*db, kCount).error, "");
    EXPECT_TRUE(writerCanCommit(repo)) << "a query on its own ends its transaction";
    {
        const oradb::ReadScope outer(db);
        EXPECT_EQ(run(*db, kCount).values, (std::vector<std::optional<std::string>>{"2"}));
        EXPECT_FALSE(writerCanCommit(repo));
        {
            const oradb::ReadScope inner(db);
            EXPECT_EQ(run(*db, kCount).error, "");
            EXPECT_EQ(db->readDepth(), 2);
        }
        EXPECT_FALSE(writerCanCommit(repo)) << "the inner scope leaves the outer one's transaction open";
        EXPECT_EQ(run(*db, kCount).error, "");
    }
    EXPECT_EQ(db->readDepth(), 0);
    EXPECT_TRUE(writerCanCommit(repo));
    // A scope on no database holds nothing and does not fail.
    const oradb::ReadScope none(nullptr);
}

TEST_F(LocalQuery, AFailureInsideAReadScopeStillEndsItsTransaction)
{
    struct Case {
        const char* name;
        std::function<void()> inside;
    };
    const Case cases[] = {
        {"the engine refuses the text", [&] { EXPECT_NE(run(*db, "select x AS X from stats$no_such_table").error, ""); }},
        {"the statement fails while running", [&] { EXPECT_NE(run(*db, "select 1 / 0 AS X from dual").error, ""); }},
        {"an error leaves the scope", [&] { db->DbCreateDynaset("select 1 / 0 AS X from dual", oradb::ORADYN_DEFAULT_OPTIONS); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            const oradb::ReadScope scope(db);
            ASSERT_EQ(run(*db, kCount).error, "");
            c.inside();
        } catch (const OraError&) {
        }
        EXPECT_EQ(db->readDepth(), 0);
        EXPECT_TRUE(writerCanCommit(repo));
        // The connection goes on as before, in and out of scopes.
        const oradb::ReadScope again(db);
        EXPECT_EQ(run(*db, kCount).error, "");
    }
}

TEST(LocalQueryFile, ADamagedPageIsAnErrorNotACrash)
{
    fixture::FixtureRepository repo;
    // Enough rows that the last pages hold nothing but theirs (the log-on
    // reads the planner's statistics, written with the schema).
    for (int i = 0; i < 2000; ++i)
        repo.insert("STATS$SYSSTAT", {{"SNAP_ID", 1LL}, {"NAME", "statistic " + std::to_string(i)}, {"VALUE", 1LL}});
    const auto copy = repo.path().parent_path() / "DAMAGED.db";
    std::filesystem::copy_file(repo.path(), copy);
    // Scribble over the last pages, where the rows just inserted live (the
    // log-on reads only the schema, and a change after it is a rewrite).
    {
        std::fstream f(copy, std::ios::in | std::ios::out | std::ios::binary);
        const auto size = std::filesystem::file_size(copy);
        f.seekp(static_cast<std::streamoff>(size - 4 * 4096));
        const std::string junk(4 * 4096, '\x5a');
        f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    auto db = oradb::openRepositoryFile(copy);
    const auto out = run(*db, "select sum(value) AS V from stats$sysstat");
    EXPECT_TRUE(out.error.starts_with("ORA-01578: ")) << out.error;
}

// A repository rewritten in place under an open connection (a loader run
// again, a copy over it) by a file of other tables: the next statement fails
// with the log-on's reason, and so does every one after it; never with the
// tables it no longer finds (ORA-00942).
TEST(LocalQueryFile, AFileRewrittenUnderTheConnectionSaysSo)
{
    fixture::FixtureRepository first, second;
    first.snapshot(1, 1, 1, "2024-01-01 00:00:00", "2024-01-01 00:00:00", 5);
    for (int i = 0; i < 300; ++i)
        second.insert("STATS$SYSSTAT", {{"SNAP_ID", 1LL}, {"NAME", "statistic " + std::to_string(i)}, {"VALUE", 1LL}});
    // The second file's pages hold other tables where the first had its own.
    ASSERT_EQ(sqlite3_exec(second.handle(), "DROP TABLE \"STATS$SNAPSHOT\"", nullptr, nullptr, nullptr), SQLITE_OK);
    const auto file = first.path().parent_path() / "REWRITTEN.db";
    std::filesystem::copy_file(first.path(), file);
    auto db = oradb::openRepositoryFile(file);
    const std::string sql = "select count(*) AS N from stats$snapshot";
    ASSERT_EQ(run(*db, sql).error, "");
    {
        std::ifstream in(second.path(), std::ios::binary);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << in.rdbuf();
    }
    for (int k = 0; k < 5; ++k) {
        const std::string error = run(*db, sql).error;
        EXPECT_EQ(error, "ORA-01122: database file REWRITTEN.db failed verification check: table STATS$SNAPSHOT is "
                         "missing");
    }
}

void copyInPlace(const std::filesystem::path& from, const std::filesystem::path& to)
{
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    out << in.rdbuf();
}

void execOn(const std::filesystem::path& file, const std::string& sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    fixture::exec(db, sql);
    sqlite3_close_v2(db);
}

// The bytes of `from` over `to` in place, with the engine's change counter
// and page count (the 16 bytes the engine compares to trust its cached
// pages) kept as `to` had them: a change the engine itself cannot see.
void copyKeepingTheChangeCounter(const std::filesystem::path& from, const std::filesystem::path& to)
{
    char marks[16], validFor[4];
    {
        std::ifstream in(to, std::ios::binary);
        in.seekg(24);
        in.read(marks, sizeof marks);
        in.seekg(92);
        in.read(validFor, sizeof validFor);
    }
    copyInPlace(from, to);
    std::fstream f(to, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(24);
    f.write(marks, sizeof marks);
    f.seekp(92);
    f.write(validFor, sizeof validFor);
}

// The file's time of last change moved, nothing else (a `touch`).
void touch(const std::filesystem::path& file)
{
    const auto then = std::filesystem::last_write_time(file);
    std::filesystem::last_write_time(file, then + std::chrono::seconds(2));
}

// Whatever way the file changes under an open connection, the next read
// (a statement already run, or one new to the connection) either reads the
// file as it now is or fails saying why, before any row of it reaches the
// caller. Between read transactions, the same file grown by another
// connection's commit (or only touched, or a copy over it in place) is
// checked again as at the log-on and read as it is; a schema not the one
// written now is refused with its reason; another file under the name, or
// a shorter one, is refused as rewritten. Inside a read transaction (a
// series) no writer keeping the engine's locks commits: any change of the
// file is a write behind them, and the read fails as rewritten (at a
// statement the change broke, else at the scope's checked end); the next
// read then follows the rules between reads. Refusals stay.
TEST(LocalQueryFile, EveryWayOfChangingTheFileUnderTheConnectionIsFound)
{
    fixture::FixtureRepository clean;
    clean.insert("STATS$SYSSTAT", {{"SNAP_ID", 1LL}, {"NAME", "redo size"}, {"VALUE", 100LL}});
    clean.insert("STATS$SYSSTAT", {{"SNAP_ID", 2LL}, {"NAME", "redo size"}, {"VALUE", 300LL}});
    // Of the earlier form, holding a text where the figure was.
    fixture::FixtureRepository earlier(oradb::ColumnTypes::Declared);
    earlier.insert("STATS$SYSSTAT", {{"SNAP_ID", 1LL}, {"NAME", "redo size"}, {"VALUE", 100LL}});
    earlier.insert("STATS$SYSSTAT", {{"SNAP_ID", 2LL}, {"NAME", "redo size"}, {"VALUE", "abc"}});
    // STATS$SYSSTAT a view.
    fixture::FixtureRepository viewed;
    fixture::exec(viewed.handle(), "DROP TABLE \"STATS$SYSSTAT\"; CREATE VIEW \"STATS$SYSSTAT\" AS SELECT 1 AS SNAP_ID, "
                                   "'redo size' AS NAME, -96108548222 AS VALUE UNION ALL SELECT 2, 'redo size', 0");
    const std::filesystem::path folder = clean.path().parent_path();
    const std::string delta = "select e.value - b.value AS D from stats$sysstat b, stats$sysstat e"
                              " where b.snap_id = 1 and e.snap_id = 2 and b.name = 'redo size' and e.name = b.name";
    const std::string fresh = "select count(*) AS N from stats$sysstat";
    const std::string kRefused = "ORA-01122: database file CHANGED.db failed verification check: ";
    const std::string kRewritten = kRefused + "the file was rewritten while it was open: log on again to read it";
    const auto otherCopy = [&](const std::filesystem::path& f, const std::string& change) {
        const auto other = folder / "OTHER.db";
        std::filesystem::copy_file(f, other, std::filesystem::copy_options::overwrite_existing);
        execOn(other, change);
        return other;
    };
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> change;
        bool throughTheEngine; // waits for the read lock a read transaction holds
        // Between read transactions: the delta read, or the refusal's reason
        // (starting so; "" for an earlier form's, whose words are its own).
        std::optional<std::string> delta, reason;
    };
    const Case cases[] = {
        {"its rows changed by another connection",
         [&](const auto& f) { execOn(f, "UPDATE \"STATS$SYSSTAT\" SET \"VALUE\" = 200 WHERE \"SNAP_ID\" = 2"); }, true,
         "100", {}},
        {"a row added by another connection",
         [&](const auto& f) {
             execOn(f, "INSERT INTO \"STATS$SYSSTAT\" (\"SNAP_ID\", \"DBID\", \"INSTANCE_NUMBER\", \"STATISTIC#\", "
                       "\"NAME\", \"VALUE\") SELECT \"SNAP_ID\", \"DBID\", \"INSTANCE_NUMBER\", \"STATISTIC#\", "
                       "'user calls', 5 FROM \"STATS$SYSSTAT\" WHERE \"SNAP_ID\" = 2");
         },
         true, "200", {}},
        {"touched", [&](const auto& f) { touch(f); }, false, "200", {}},
        {"a copy of itself with other rows copied over it",
         [&](const auto& f) { copyInPlace(otherCopy(f, "UPDATE \"STATS$SYSSTAT\" SET \"VALUE\" = 7"), f); }, false, "0",
         {}},
        {"a copy with other rows and the engine's change counter copied over it",
         [&](const auto& f) {
             copyKeepingTheChangeCounter(otherCopy(f, "UPDATE \"STATS$SYSSTAT\" SET \"VALUE\" = 7 WHERE \"SNAP_ID\" = 2"),
                                         f);
         },
         false, "-93", {}},
        {"its schema changed by another connection",
         [&](const auto& f) { execOn(f, "CREATE INDEX \"BY_VALUE\" ON \"STATS$SYSSTAT\" (\"VALUE\")"); }, true, {},
         "the file holds an index BY_VALUE on STATS$SYSSTAT that the repository does not: write it in the current "
         "form with \"sennavik-rewrite CHANGED.db CHANGED-current.db\""},
        {"a file of the earlier form copied over it", [&](const auto& f) { copyInPlace(earlier.path(), f); }, false, {},
         ""},
        {"a file with a view copied over it", [&](const auto& f) { copyInPlace(viewed.path(), f); }, false, {},
         "STATS$SYSSTAT is a view, not a table"},
        {"another file renamed over it",
         [&](const auto& f) {
             const auto other = folder / "OTHER.db";
             std::filesystem::copy_file(clean.path(), other, std::filesystem::copy_options::overwrite_existing);
             std::filesystem::rename(other, f);
         },
         false, {}, "the file was rewritten while it was open"},
        {"truncated", [&](const auto& f) { std::filesystem::resize_file(f, 4096); }, false, {},
         "the file was rewritten while it was open"},
        {"cut to nothing", [&](const auto& f) { std::filesystem::resize_file(f, 0); }, false, {},
         "the file was rewritten while it was open"},
    };
    for (const bool inTransaction : {false, true}) {
        for (const bool changedInsideAScope : {false, true}) {
            for (const Case& c : cases) {
                if (changedInsideAScope && (c.throughTheEngine || inTransaction))
                    continue;
                SCOPED_TRACE(std::string(c.what) + (inTransaction ? ", in read transactions" : "")
                             + (changedInsideAScope ? ", inside a read transaction" : ""));
                const auto file = folder / "CHANGED.db";
                std::filesystem::remove(file);
                std::filesystem::copy_file(clean.path(), file);
                auto db = oradb::openRepositoryFile(file);
                std::optional<oradb::ReadScope> scope;
                if (inTransaction || changedInsideAScope)
                    scope.emplace(db);
                ASSERT_EQ(run(*db, delta).values, std::vector<std::optional<std::string>>{"200"});
                if (inTransaction)
                    scope.reset();
                c.change(file);
                if (inTransaction)
                    scope.emplace(db);
                if (changedInsideAScope) {
                    // Not looked at per statement: whatever the engine makes of
                    // the file, the read fails as rewritten, at the latest when
                    // the scope ends.
                    const Outcome d = run(*db, delta);
                    std::string ended;
                    try {
                        scope->end();
                    } catch (const OraError& e) {
                        ended = e.what();
                    }
                    scope.reset();
                    EXPECT_TRUE(ended == kRewritten || (ended.empty() && d.error == kRewritten))
                        << "statement: " << d.error << "; end: " << ended;
                }
                for (int k = 0; k < 2; ++k) {
                    const Outcome d = run(*db, delta), f = run(*db, fresh + (k ? " where snap_id > 0" : ""));
                    if (c.delta) {
                        EXPECT_EQ(d.error, "");
                        EXPECT_EQ(d.values, std::vector<std::optional<std::string>>{*c.delta});
                        EXPECT_EQ(f.error, "");
                    } else {
                        EXPECT_TRUE(d.error.starts_with(kRefused + *c.reason)) << d.error;
                        EXPECT_EQ(f.error, d.error) << "a refusal stays";
                    }
                }
            }
        }
    }
}

// A repository of many pages of rows, and beside it a copy of the same size
// holding other figures (each value 1000 more), for a copy over it.
struct TwoFiles {
    TwoFiles()
    {
        for (int i = 0; i < 2000; ++i)
            repo.insert("STATS$SYSSTAT",
                        {{"SNAP_ID", 1LL}, {"NAME", "statistic " + std::to_string(1000 + i)}, {"VALUE", 1000LL + i}});
        std::filesystem::copy_file(repo.path(), file);
        std::filesystem::copy_file(repo.path(), other);
        execOn(other, "UPDATE \"STATS$SYSSTAT\" SET \"VALUE\" = \"VALUE\" + 1000");
    }
    Outcome lowest(oradb::OraDatabase& db) const { return run(db, "select min(value) AS V from stats$sysstat"); }

    fixture::FixtureRepository repo;
    std::filesystem::path file = repo.path().parent_path() / "READ.db";
    std::filesystem::path other = repo.path().parent_path() / "OTHERROWS.db";
    const std::string rewritten =
        "ORA-01122: database file READ.db failed verification check: the file was rewritten while it was open: log on "
        "again to read it";
};

// A connection open on the first of two fresh files, inside a read scope
// when inScope: a copy lands during a read, or with none open.
struct OpenOnTwoFiles : TwoFiles {
    explicit OpenOnTwoFiles(bool inScope) : db(oradb::openRepositoryFile(file))
    {
        if (inScope)
            scope.emplace(db);
    }
    std::shared_ptr<oradb::OraDatabase> db;
    std::optional<oradb::ReadScope> scope;
};

// The rows a read streams, its scope ended checked: the error, or "".
std::string streamed(oradb::OraDatabase& db, std::optional<oradb::ReadScope>& scope, const std::function<void()>& atFirstRow,
                     std::vector<std::string>& taken)
{
    try {
        db.DbForEachRow("select value AS V from stats$sysstat order by name", [&](const oradb::OraRow& row) {
            if (taken.empty())
                atFirstRow();
            taken.push_back(row.value(0));
        });
        if (scope)
            scope->end();
    } catch (const OraError& e) {
        return e.what();
    }
    return "";
}

// A copy over the file (`cat other.db > NAME.db`) landing while a statement
// streams its rows, on its own or in a read scope: the engine reads the
// pages it has not read yet from the other file, and the read fails as
// rewritten (the statement after its last row, or the scope's end), never a
// success with rows of two files. The next read is one between reads: the
// same file, no shorter, read as it now is.
TEST(LocalQueryFile, ACopyLandingWhileAStatementStreamsFailsTheRead)
{
    for (const bool inScope : {false, true}) {
        SCOPED_TRACE(inScope ? "in a read scope" : "a statement on its own");
        OpenOnTwoFiles files(inScope);
        std::vector<std::string> taken;
        EXPECT_EQ(streamed(*files.db, files.scope, [&] { copyInPlace(files.other, files.file); }, taken),
                  files.rewritten);
        EXPECT_EQ(taken.front(), "1000");
        files.scope.reset();
        EXPECT_EQ(files.lowest(*files.db).values, std::vector<std::optional<std::string>>{"2000"});
    }
}

// The file's times, put back on it after a copy (`touch -r`).
struct Times {
    explicit Times(const std::filesystem::path& file)
    {
        struct stat st {};
        ::stat(file.c_str(), &st);
        times[0] = st.st_atim;
        times[1] = st.st_mtim;
    }
    void putBack(const std::filesystem::path& file) const { ::utimensat(AT_FDCWD, file.c_str(), times, 0); }
    timespec times[2] {};
};

// A copy of the same size with the engine's change counter and the file's
// times put back, between reads or during one: only the time of the
// file's last change (ctime) tells it, and the figures read are the copy's,
// or the read during which it landed fails.
TEST(LocalQueryFile, ACopyWithItsTimesPutBackIsFound)
{
    for (const bool duringARead : {false, true}) {
        SCOPED_TRACE(duringARead ? "during a read" : "between reads");
        OpenOnTwoFiles files(duringARead);
        ASSERT_EQ(files.lowest(*files.db).values, std::vector<std::optional<std::string>>{"1000"});
        const Times times(files.file);
        const auto size = std::filesystem::file_size(files.file);
        copyKeepingTheChangeCounter(files.other, files.file);
        times.putBack(files.file);
        ASSERT_EQ(std::filesystem::file_size(files.file), size);
        if (duringARead) {
            try {
                files.scope->end();
                ADD_FAILURE() << "the read's end let the copy pass";
            } catch (const OraError& e) {
                EXPECT_EQ(e.what(), files.rewritten);
            }
            files.scope.reset();
        }
        EXPECT_EQ(files.lowest(*files.db).values, std::vector<std::optional<std::string>>{"2000"});
    }
}

// A schema another connection changes while the file is open, in the
// shapes that cost the engine long to compile or load, is refused with its
// reason within the call time-out, at the next read of a statement already
// prepared: the file is looked at before the engine re-prepares it.
TEST(LocalQueryFile, ASchemaChangedWhileOpenIsRefusedBeforeAStatementCompiles)
{
    struct Case {
        const char* what;
        std::function<void(sqlite3*)> change;
        std::string reason;
    };
    const auto replaceByView = [](sqlite3* db, const std::string& select) {
        fixture::exec(db, "DROP TABLE \"STATS$SNAPSHOT\"; CREATE VIEW \"STATS$SNAPSHOT\" AS " + select);
    };
    const Case cases[] = {
        {"a table replaced by a view whose rows never come",
         [&](sqlite3* db) {
             replaceByView(db, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT i AS SNAP_ID, "
                               "1 AS DBID FROM n WHERE i < 0");
         },
         "STATS$SNAPSHOT is a view, not a table"},
        {"forty thousand indexes",
         [](sqlite3* db) {
             // Rows of the schema table sharing one index's pages, as a crafted
             // file holds them; the schema's version moved, as a writer moves it.
             fixture::exec(db, "CREATE INDEX \"I0\" ON \"STATS$SYSSTAT\" (\"VALUE\");"
                               "PRAGMA writable_schema = ON;"
                               "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 40000)"
                               " INSERT INTO sqlite_schema (type, name, tbl_name, rootpage, sql)"
                               " SELECT 'index', 'I' || k, 'STATS$SYSSTAT', (SELECT rootpage FROM sqlite_schema"
                               " WHERE name = 'I0'), 'CREATE INDEX \"I' || k || '\" ON \"STATS$SYSSTAT\" (\"VALUE\")'"
                               " FROM n;"
                               "PRAGMA writable_schema = OFF");
             sqlite3_stmt* st = nullptr;
             sqlite3_prepare_v2(db, "PRAGMA schema_version", -1, &st, nullptr);
             sqlite3_step(st);
             const int version = sqlite3_column_int(st, 0);
             sqlite3_finalize(st);
             fixture::exec(db, "PRAGMA schema_version = " + std::to_string(version + 1));
         },
         "the file holds more than "},
        {"a table replaced by a chain of views doubling at each link",
         [&](sqlite3* db) {
             fixture::addViewChain(db, 24);
             replaceByView(db, "SELECT x AS SNAP_ID, x AS DBID FROM c23");
         },
         "the file holds a view c"},
    };
    const fixture::ScopedEnv timeout("SENNAVIK_CALL_TIMEOUT", testtime::roomyTimeoutSetting(1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fixture::FixtureRepository repo;
        repo.snapshot(1, 1, 10, "2026-01-02 03:04:05", "2026-01-01 00:00:00");
        // Without the account's check, whose slow hash alone can outlast the
        // time-out under the sanitizers on a busy machine.
        auto db = oradb::openRepositoryFile(repo.path());
        const std::string sql = "select count(*) AS N from stats$snapshot where snap_id > 0";
        ASSERT_EQ(run(*db, sql).values, std::vector<std::optional<std::string>>{"1"});
        c.change(repo.handle());
        for (int k = 0; k < 2; ++k) {
            const auto start = std::chrono::steady_clock::now();
            const Outcome out = run(*db, sql);
            const auto took = std::chrono::steady_clock::now() - start;
            EXPECT_TRUE(out.error.starts_with("ORA-01122: database file " + repo.tnsName()
                                              + ".db failed verification check: " + c.reason))
                << out.error;
            EXPECT_LT(took, testtime::pastTimeout(testtime::roomy(std::chrono::seconds(1)), std::chrono::seconds(2)))
                << "about the call time-out at most";
        }
    }
}

// Another connection's commits, which keep the engine's locks, never fail a
// read, whatever their timing: one landing between statements, and one
// waiting behind a read (scope or statement) that commits the moment the
// read lets its lock go. A writer spinning on the lock (no sleep) commits
// over and over while reads run; each read's figures are one commit's. The
// reads go on until the writer has committed 30 times among them, however
// late a loaded machine lets it in (a minute at most), and 300 reads at
// least.
TEST(LocalQueryFile, CommitsThatKeepTheLocksNeverFailARead)
{
    fixture::FixtureRepository repo;
    for (int i = 0; i < 200; ++i)
        repo.insert("STATS$SYSSTAT", {{"SNAP_ID", 1LL}, {"NAME", "statistic " + std::to_string(i)}, {"VALUE", 0LL}});
    auto db = repo.open();
    const std::string spread = "select max(value) - min(value) AS D from stats$sysstat";
    ASSERT_EQ(run(*db, spread).values, std::vector<std::optional<std::string>>{"0"});
    execOn(repo.path(), "UPDATE \"STATS$SYSSTAT\" SET \"VALUE\" = 1");
    EXPECT_EQ(run(*db, "select min(value) AS V from stats$sysstat").values,
              std::vector<std::optional<std::string>>{"1"})
        << "a commit between statements is read";

    std::atomic<bool> stop = false;
    std::atomic<int> commits = 0;
    std::thread writer([&] {
        sqlite3* w = nullptr;
        sqlite3_open_v2(repo.path().c_str(), &w, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_handler(w, [](void*, int) { return 1; }, nullptr);
        fixture::exec(w, "PRAGMA synchronous = OFF; PRAGMA journal_mode = MEMORY");
        while (!stop) {
            if (sqlite3_exec(w, "UPDATE \"STATS$SYSSTAT\" SET \"VALUE\" = \"VALUE\" + 1", nullptr, nullptr, nullptr)
                == SQLITE_OK)
                ++commits;
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        sqlite3_close_v2(w);
    });
    std::vector<std::string> errors;
    int reads = 0;
    const auto start = std::chrono::steady_clock::now();
    const auto readOn = [&] {
        return (reads < 300 || commits < 30) && std::chrono::steady_clock::now() - start < std::chrono::seconds(60);
    };
    for (; readOn(); ++reads) {
        try {
            std::optional<oradb::ReadScope> scope;
            if (reads % 2)
                scope.emplace(db);
            db->DbForEachRow(spread, [&](const oradb::OraRow& row) {
                if (row.value(0) != "0")
                    errors.push_back("rows of two commits: " + row.value(0));
            });
            if (scope) {
                std::this_thread::sleep_for(std::chrono::microseconds(500)); // the writer waits behind it
                scope->end();
            }
        } catch (const OraError& e) {
            errors.push_back(e.what());
        }
    }
    stop = true;
    writer.join();
    EXPECT_EQ(errors, std::vector<std::string>{});
    EXPECT_GE(commits.load(), 30) << "in " << reads << " reads";
    EXPECT_EQ(run(*db, "select min(value) AS V from stats$sysstat").values,
              std::vector<std::optional<std::string>>{std::to_string(1 + commits.load())})
        << "the last commit is read next";
}

// A folder of its own holding a copy of a repository as NAME.db, for a test
// that looks at what lies beside the file; removed with what it holds.
struct OwnFolder {
    OwnFolder(const std::filesystem::path& repository, const std::string& name)
        : dir(std::filesystem::temp_directory_path() / ("sennavik-" + name + "-" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        file = dir / (name + ".db");
        std::filesystem::copy_file(repository, file);
    }
    ~OwnFolder() { std::filesystem::remove_all(dir); }
    std::set<std::string> files() const
    {
        std::set<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir))
            names.insert(e.path().filename().string());
        return names;
    }
    std::filesystem::path dir, file;
};

// A repository of one statistic (redo size 100) copied into a folder of its
// own as NAME.db and opened there, the fixture's own file left open beside
// it to write with.
struct OpenInOwnFolder {
    explicit OpenInOwnFolder(const std::string& name)
        : folder(withRedoSize(repo).path(), name), db(oradb::openRepositoryFile(folder.file))
    {
    }
    static fixture::FixtureRepository& withRedoSize(fixture::FixtureRepository& r)
    {
        r.insert("STATS$SYSSTAT", {{"SNAP_ID", 1LL}, {"NAME", "redo size"}, {"VALUE", 100LL}});
        return r;
    }
    fixture::FixtureRepository repo;
    const OwnFolder folder;
    const std::shared_ptr<oradb::OraDatabase> db;
};

// Another program switching the open file to WAL mode (and writing through
// its -wal file): the connection opens no WAL, so it neither creates
// NAME.db-wal and NAME.db-shm beside the file nor reads rows the locks it
// keeps do not guard; each read is refused with the log-on's reason and
// remedy for a WAL repository, in a read scope or not, until the file is
// back in rollback-journal mode, when it is read as it now is.
TEST(LocalQueryFile, AFileSwitchedToWalModeWhileOpenIsRefusedAsAtLogOnAndNothingIsCreatedBesideIt)
{
    const OpenInOwnFolder opened("SWITCHED");
    const auto& [repo, folder, db] = opened;
    const std::string sql = "select min(value) AS V from stats$sysstat";
    ASSERT_EQ(run(*db, sql).values, std::vector<std::optional<std::string>>{"100"});
    const std::string refused = "ORA-01122: database file SWITCHED.db failed verification check: the repository is in "
                                "WAL mode and its last changes are still in SWITCHED.db-wal: open it once with the "
                                "program that wrote it, or run \"sqlite3 SWITCHED.db 'PRAGMA journal_mode=DELETE'\" in "
                                "its folder, then try again";
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open_v2(folder.file.c_str(), &writer, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    fixture::exec(writer, "PRAGMA journal_mode = WAL");
    fixture::exec(writer, "UPDATE \"STATS$SYSSTAT\" SET \"VALUE\" = 200");
    EXPECT_EQ(run(*db, sql).error, refused);
    {
        oradb::ReadScope scope(db);
        EXPECT_EQ(run(*db, sql).error, refused) << "in a read scope";
    }
    {
        // A log-on meeting a -wal file beside a file whose header says
        // rollback-journal mode: refused as a WAL file left behind, its WAL
        // never opened.
        const OwnFolder stale(repo.path(), "STALE");
        std::filesystem::copy_file(folder.file.string() + "-wal", stale.file.string() + "-wal");
        std::string error;
        try {
            oradb::openRepositoryFile(stale.file);
        } catch (const OraError& e) {
            error = e.what();
        }
        EXPECT_EQ(error, "ORA-01122: database file STALE.db failed verification check: STALE.db-wal lies beside it, a "
                         "WAL file left behind, but the repository is not in WAL mode: run \"sqlite3 STALE.db 'PRAGMA "
                         "journal_mode=DELETE'\" in its folder (it plays what the WAL file holds into the repository "
                         "and removes it), then try again");
        EXPECT_EQ(stale.files(), (std::set<std::string>{"STALE.db", "STALE.db-wal"}));
    }
    sqlite3_close_v2(writer);
    EXPECT_EQ(folder.files(), std::set<std::string>{"SWITCHED.db"}) << "the writer's -wal and -shm gone with it";
    EXPECT_EQ(run(*db, sql).error, "ORA-01122: database file SWITCHED.db failed verification check: the repository "
                                   "was switched to WAL mode while it was open: log on again to read it, or run "
                                   "\"sqlite3 SWITCHED.db 'PRAGMA journal_mode=DELETE'\" in its folder, then try "
                                   "again")
        << "still in WAL mode, no -wal beside it";
    EXPECT_EQ(folder.files(), std::set<std::string>{"SWITCHED.db"});

    execOn(folder.file, "PRAGMA journal_mode = DELETE");
    EXPECT_EQ(run(*db, sql).values, std::vector<std::optional<std::string>>{"200"});
    EXPECT_EQ(folder.files(), std::set<std::string>{"SWITCHED.db"});
}

// A write cut short on the open file (a hot journal landing beside it, with
// the file as the write left it): each read names it and the command that
// rolls it back, as the log-on does, and creates nothing; once the file's
// owner has run that command the file is read as it now is.
TEST(LocalQueryFile, AHotJournalLandingBesideTheOpenFileIsNamedAsAtLogOn)
{
    const OpenInOwnFolder opened("HOT");
    const auto& [repo, folder, db] = opened;
    const std::string sql = "select count(*) AS N from stats$sysstat";
    ASSERT_EQ(run(*db, sql).values, std::vector<std::optional<std::string>>{"1"});
    // A transaction too large for the page cache writes into the file itself
    // after saving the old pages in the journal: copied then, the pair is
    // what a crash in the middle leaves.
    fixture::exec(repo.handle(), "PRAGMA journal_mode = DELETE; PRAGMA cache_size = 2; BEGIN IMMEDIATE");
    for (int i = 0; i < 2000; ++i)
        fixture::exec(repo.handle(), "INSERT INTO \"STATS$SYSSTAT\" (\"SNAP_ID\", \"DBID\", \"INSTANCE_NUMBER\", "
                                     "\"STATISTIC#\", \"NAME\", \"VALUE\") VALUES (2, 1, 1, " + std::to_string(i)
                                         + ", 'statistic " + std::to_string(i) + "', 1)");
    copyInPlace(repo.path(), folder.file);
    std::filesystem::copy_file(repo.path().string() + "-journal", folder.file.string() + "-journal");
    fixture::exec(repo.handle(), "ROLLBACK");

    const std::string named = "ORA-01122: database file HOT.db failed verification check: a hot journal "
                              "HOT.db-journal lies beside it: a write to the repository was cut short and must be "
                              "rolled back first; run \"sqlite3 HOT.db 'PRAGMA integrity_check'\" in its folder as the "
                              "file's owner (it rolls the write back), then try again";
    for (int k = 0; k < 2; ++k)
        EXPECT_EQ(run(*db, sql).error, named);
    {
        oradb::ReadScope scope(db);
        EXPECT_EQ(run(*db, sql).error, named) << "in a read scope";
    }
    EXPECT_EQ(folder.files(), (std::set<std::string>{"HOT.db", "HOT.db-journal"}));

    execOn(folder.file, "PRAGMA integrity_check");
    EXPECT_EQ(run(*db, sql).values, std::vector<std::optional<std::string>>{"1"});
}

// An error that ends the engine's read transaction (the memory bound: the
// engine rolls a read back on SQLITE_NOMEM) ends the read: every later
// statement of its scope, and its checked end, fails with that error. Read
// on in transactions of their own, a copy landing after the error would
// give the scope rows of two files and a checked end that passes.
TEST(LocalQueryFile, AnErrorThatEndsTheEnginesReadFailsTheRestOfItsScope)
{
    TwoFiles files;
    auto db = oradb::openRepositoryFile(files.file);
    // Distinct texts of every pair of rows: far more than the bound lets the
    // engine hold.
    const std::string costly = "select count(distinct a.name || b.name) AS N from stats$sysstat a, stats$sysstat b";
    std::string memoryError;
    {
        oradb::ReadScope scope(db);
        ASSERT_EQ(files.lowest(*db).values, std::vector<std::optional<std::string>>{"1000"});
        oradb::setEngineMemoryLimit(oradb::engine_memory::heldBytes() + (std::size_t{4} << 20));
        memoryError = run(*db, costly).error;
        oradb::setEngineMemoryLimit(oradb::kEngineMemoryLimit);
        ASSERT_TRUE(memoryError.starts_with("ORA-04030: ")) << memoryError;
        copyInPlace(files.other, files.file);
        for (int k = 0; k < 2; ++k)
            EXPECT_EQ(files.lowest(*db).error, memoryError) << "a statement after the error, in its scope";
        try {
            scope.end();
            ADD_FAILURE() << "the scope's checked end passed";
        } catch (const OraError& e) {
            EXPECT_EQ(e.what(), memoryError);
        }
    }
    EXPECT_EQ(files.lowest(*db).values, std::vector<std::optional<std::string>>{"2000"}) << "the next read";
}

// A sound copy made in place between reads, of the same schema's text and
// cookie, whose tables lie at other pages (the same rows packed by `VACUUM
// INTO`, as the demo generator and sennavik-rewrite write them, over a file
// written row by row): read as it now is, the engine's schema loaded again
// from it, never through the pages the last file kept its tables at.
TEST(LocalQueryFile, ACopyOfTheSameSchemaWithItsTablesElsewhereIsReadAsItNowIs)
{
    fixture::FixtureRepository repo;
    for (int i = 0; i < 300; ++i)
        repo.insert("STATS$SYSSTAT", {{"SNAP_ID", 1LL}, {"NAME", "statistic " + std::to_string(i)}, {"VALUE", 1000LL + i}});
    repo.snapshot(1, 1, 10, "2026-01-02 03:04:05", "2026-01-01 00:00:00");
    const std::filesystem::path folder = repo.path().parent_path();
    const std::filesystem::path file = folder / "ROWS.db", packed = folder / "PACKED.db";
    std::filesystem::copy_file(repo.path(), file);
    fixture::exec(repo.handle(), "VACUUM INTO '" + packed.string() + "'");
    const auto facts = &fixture::firstColumns;
    // The packed file with other figures, and the schema cookie of the file
    // written row by row: only its tables' pages tell it from that one.
    const std::string cookie = facts(file, "PRAGMA schema_version"); // "N;"
    execOn(packed, "UPDATE \"STATS$SYSSTAT\" SET \"VALUE\" = \"VALUE\" + 1000; PRAGMA schema_version = "
                       + cookie.substr(0, cookie.size() - 1));
    const std::string schema = "select type || name || ifnull(sql, '') from sqlite_schema order by name";
    const std::string roots = "select name || ':' || rootpage from sqlite_schema order by name";
    ASSERT_EQ(facts(packed, schema), facts(file, schema));
    ASSERT_EQ(facts(packed, "PRAGMA schema_version"), cookie);
    ASSERT_NE(facts(packed, roots), facts(file, roots));
    ASSERT_GE(std::filesystem::file_size(packed), std::filesystem::file_size(file)) << "no shorter";

    auto db = oradb::openRepositoryFile(file);
    const std::string sql = "select min(value) AS V from stats$sysstat";
    const std::string snapshots = "select count(*) AS N from stats$snapshot";
    ASSERT_EQ(run(*db, sql).values, std::vector<std::optional<std::string>>{"1000"});
    ASSERT_EQ(run(*db, snapshots).values, std::vector<std::optional<std::string>>{"1"});
    copyInPlace(packed, file);
    for (int k = 0; k < 2; ++k) {
        const Outcome figures = run(*db, sql), counted = run(*db, snapshots);
        EXPECT_EQ(figures.error, "");
        EXPECT_EQ(figures.values, std::vector<std::optional<std::string>>{"2000"});
        EXPECT_EQ(counted.error, "");
        EXPECT_EQ(counted.values, std::vector<std::optional<std::string>>{"1"});
    }
}

} // namespace
