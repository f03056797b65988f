/*
 * Checks the schema the fixture repository is created with, and the helpers that read it, by
 * querying the fixture's own connection. The tests cover column storage types against the catalog,
 * index use for one snapshot's rows, and the unique keys of tables with nullable key columns. They
 * also cover the seeded rows, date text parsing, and the password hashes kept for accounts. Each
 * test builds its own FixtureRepository, so no rows or settings pass from one test to the next.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include <sqlite3.h>

#include "platform/oradb/OraError.h"
#include "platform/oradb/RepositorySchema.h"
#include "platform/oradb/SchemaCatalog.h"
#include "tests/support/FixtureRepository.h"

namespace {

// Runs a query on the fixture's own connection and returns the first column
// of every row as text ("(null)" for NULL).
std::vector<std::string> column(sqlite3* db, const std::string& sql, int index = 0)
{
    // The comment above says first column, but `index` picks which column is read; the plan query
    // below passes 3.
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db) << " in " << sql;
    std::vector<std::string> out;
    // A failed prepare leaves `st` null: the EXPECT above records the failure and the result is
    // empty, so callers' size checks fail instead of stepping a null statement.
    while (st && sqlite3_step(st) == SQLITE_ROW) {
        const auto* t = sqlite3_column_text(st, index);
        out.emplace_back(t ? reinterpret_cast<const char*>(t) : "(null)");
    }
    sqlite3_finalize(st);
    return out;
}

// The error text is dropped here; callers that need it read sqlite3_errmsg on the same handle
// right after, before any other call overwrites it.
bool execOk(sqlite3* db, const std::string& sql)
{
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

TEST(RepositorySchema, EveryCatalogColumnExistsWithItsStorageType)
{
    fixture::FixtureRepository repo;
    for (const auto& c : oradb::catalogColumns()) {
        SCOPED_TRACE(std::string(c.table) + "." + std::string(c.column));
        const auto type = column(repo.handle(), "SELECT type FROM pragma_table_info('" + std::string(c.table)
                                                    + "') WHERE name = '" + std::string(c.column) + "'");
        ASSERT_EQ(type.size(), 1u);
        const std::string_view ora = c.oraType;
        // Oracle types map to three storage words: "DATE" stays DATE, "VARCHAR2(64)" or "RAW(16)"
        // become TEXT, and anything else, such as NUMBER, becomes NUMERIC.
        const std::string expected = ora == "DATE"                                             ? "DATE"
                                   : ora.starts_with("VARCHAR2") || ora.starts_with("RAW") ? "TEXT"
                                                                                               : "NUMERIC";
        EXPECT_EQ(type[0], expected);
    }
}

// One interval's rows of any snapshot-keyed table must be found through an
// index, or a section over one interval would cost more as the repository grows.
TEST(RepositorySchema, OneIntervalOfEverySnapshotTableIsAnIndexRange)
{
    fixture::FixtureRepository repo;
    std::set<std::string> tables;
    // A set, since the catalog lists one entry per column and each table must be planned once.
    for (const auto& c : oradb::catalogColumns())
        tables.insert(std::string(c.table));
    int checked = 0;
    for (const auto& table : tables) {
        const auto cols = column(repo.handle(), "SELECT name FROM pragma_table_info('" + table + "')");
        const auto has = [&](const char* n) { return std::find(cols.begin(), cols.end(), n) != cols.end(); };
        // Only tables keyed by all three snapshot columns are planned; STATS$DATABASE_INSTANCE is
        // excluded by name.
        if (!has("SNAP_ID") || !has("DBID") || !has("INSTANCE_NUMBER") || table == "STATS$DATABASE_INSTANCE")
            continue;
        SCOPED_TRACE(table);
        // Column 3 of EXPLAIN QUERY PLAN is the detail text, which starts with SEARCH for an index
        // lookup and SCAN for a full pass.
        const auto plan = column(repo.handle(), "EXPLAIN QUERY PLAN SELECT * FROM \"" + table
                                                    + "\" WHERE DBID = 1 AND INSTANCE_NUMBER = 1 AND SNAP_ID = 7", 3);
        ASSERT_FALSE(plan.empty());
        EXPECT_TRUE(plan[0].starts_with("SEARCH")) << plan[0];
        ++checked;
    }
    // Guards against the filter above silently skipping every table, which would let the loop pass
    // with nothing checked.
    EXPECT_GT(checked, 40);
}

TEST(RepositorySchema, SgastatTreatsANullPoolAsOneValue)
{
    fixture::FixtureRepository repo;
    sqlite3* db = repo.handle();
    const std::string row = "INSERT INTO STATS$SGASTAT (SNAP_ID, DBID, INSTANCE_NUMBER, NAME, POOL, BYTES) VALUES ";
    EXPECT_TRUE(execOk(db, row + "(1, 1, 1, 'buffer_cache', NULL, 10)"));
    // SQLite's plain UNIQUE lets NULLs repeat, so this clash shows the key compares a NULL pool as
    // one value.
    EXPECT_FALSE(execOk(db, row + "(1, 1, 1, 'buffer_cache', NULL, 20)")) << "a second NULL-pool row must clash";
    EXPECT_TRUE(execOk(db, row + "(1, 1, 1, 'free memory', 'shared pool', 1)"));
    EXPECT_TRUE(execOk(db, row + "(1, 1, 1, 'free memory', 'large pool', 1)"));
    EXPECT_FALSE(execOk(db, row + "(1, 1, 1, 'free memory', 'large pool', 2)"));
}

// 9.2 keys statements by HASH_VALUE, 10g and later by OLD_HASH_VALUE (with a
// different number in HASH_VALUE); one repository holds both kinds of rows.
TEST(RepositorySchema, StatementTablesKeyNinePointTwoAndLaterRowsTogether)
{
    struct Case {
        const char* name;
        const char* table;
        const char* first;
        const char* second;
        bool secondAccepted;
    };
    const std::string sumCols = "(SNAP_ID, DBID, INSTANCE_NUMBER, TEXT_SUBSET, OLD_HASH_VALUE, HASH_VALUE) VALUES ";
    const std::string textCols = "(TEXT_SUBSET, PIECE, OLD_HASH_VALUE, HASH_VALUE) VALUES ";
    // The statement key uses ifnull(OLD_HASH_VALUE, HASH_VALUE), as the SQL_SUMMARY_PK statement
    // in the check tests shows. A 9.2 row (NULL, 42) keys on 42, and a 10g row (43, 42) keys on
    // 43, so both fit. In STATS$SQLTEXT, (NULL, 42) and (42, NULL) both key on 42 and clash.
    const Case cases[] = {
        {"9.2 row beside a 10g row of the same hash", "STATS$SQL_SUMMARY", "(1, 1, 1, 't', NULL, 42)",
         "(1, 1, 1, 't', 43, 42)", true},
        {"two 9.2 rows with one hash clash", "STATS$SQL_SUMMARY", "(1, 1, 1, 't', NULL, 42)",
         "(1, 1, 1, 't', NULL, 42)", false},
        {"two 10g rows with one old hash clash", "STATS$SQL_SUMMARY", "(1, 1, 1, 't', 43, 1)",
         "(1, 1, 1, 't', 43, 2)", false},
        {"a row without any hash is refused", "STATS$SQL_SUMMARY", "(1, 1, 1, 't', NULL, 1)",
         "(1, 1, 1, 't', NULL, NULL)", false},
        {"sql text pieces: 9.2 and 10g of one statement share a key", "STATS$SQLTEXT", "('t', 0, NULL, 42)",
         "('t', 0, 42, NULL)", false},
        {"sql text pieces: next piece", "STATS$SQLTEXT", "('t', 0, 42, NULL)", "('t', 1, 42, NULL)", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fixture::FixtureRepository repo;
        const std::string insert = std::string("INSERT INTO ") + c.table + " "
                                 + (std::string(c.table) == "STATS$SQLTEXT" ? textCols : sumCols);
        // The first row must go in on a fresh repository; only the second row's outcome differs
        // between cases.
        ASSERT_TRUE(execOk(repo.handle(), insert + c.first)) << sqlite3_errmsg(repo.handle());
        EXPECT_EQ(execOk(repo.handle(), insert + c.second), c.secondAccepted) << sqlite3_errmsg(repo.handle());
    }
}

TEST(RepositorySchema, SeedsIdleEventsLevelsAndDual)
{
    fixture::FixtureRepository repo;
    sqlite3* db = repo.handle();
    // Counts are compared as text, since the helper returns every value as a string.
    EXPECT_EQ(column(db, "SELECT count(*) FROM STATS$IDLE_EVENT"), std::vector<std::string>{"135"});
    // Both spellings are seeded and the look-up is case-sensitive.
    EXPECT_EQ(column(db, "SELECT event FROM STATS$IDLE_EVENT WHERE event IN ('Null event', 'null event', 'NULL EVENT') "
                         "ORDER BY event"),
              (std::vector<std::string>{"Null event", "null event"}));
    EXPECT_EQ(column(db, "SELECT snap_level FROM STATS$LEVEL_DESCRIPTION ORDER BY 1"),
              (std::vector<std::string>{"0", "5", "6", "7", "10"}));
    EXPECT_EQ(column(db, "SELECT dummy FROM dual"), std::vector<std::string>{"X"});
    EXPECT_TRUE(execOk(db, "INSERT INTO v$lock_type (type, name) VALUES ('TX', 'Transaction')"));
}

TEST(RepositorySchema, DateTextToSeconds)
{
    struct Case {
        const char* text;
        std::optional<std::int64_t> seconds;
    };
    // Text must be exactly "YYYY-MM-DD HH:MM:SS" with a valid calendar date and hour 0 to 23.
    // Times before 1970 give negative seconds. For example, 2000-02-29 12:00:00 is 11016 days ×
    // 86400 + 43200 = 951825600.
    const Case cases[] = {
        {"1970-01-01 00:00:00", 0},
        {"1970-01-01 00:01:00", 60},
        {"2000-02-29 12:00:00", 951825600},  // leap day of a year divisible by 400
        {"2024-12-31 23:59:59", 1735689599},
        {"1969-12-31 23:59:59", -1},
        {"2100-02-29 00:00:00", std::nullopt}, // 2100 is not a leap year
        {"2024-13-01 00:00:00", std::nullopt},
        {"2024-01-01 24:00:00", std::nullopt},
        {"2024-01-01", std::nullopt},
        {"2024/01/01 00:00:00", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(oradb::dateTextToSeconds(c.text), c.seconds);
    }
}

TEST(RepositorySchema, AccountIsASaltedHashCheckedByUserAndPassword)
{
    fixture::FixtureRepository repo("perfstat", "Secret/1");
    const auto stored = column(repo.handle(), "SELECT user_name || ' ' || password_hash FROM SENNAVIK_ACCOUNT");
    ASSERT_EQ(stored.size(), 1u);
    // The user name is stored upper-cased, and the password text never appears in the stored row.
    EXPECT_TRUE(stored[0].starts_with("PERFSTAT $argon2")) << stored[0];
    EXPECT_EQ(stored[0].find("Secret"), std::string::npos);

    struct Case {
        const char* user;
        const char* password;
        bool accepted;
    };
    const Case cases[] = {
        {"PERFSTAT", "Secret/1", true}, {"perfstat", "Secret/1", true}, {"PERFSTAT", "secret/1", false},
        {"PERFSTAT", "Secret/", false}, {"SYSTEM", "Secret/1", false}, {"", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.user) + "/" + c.password);
        EXPECT_EQ(oradb::checkRepositoryAccount(repo.handle(), c.user, c.password), c.accepted);
    }
    EXPECT_NE(oradb::hashRepositoryPassword("x", oradb::PasswordCost::Minimum),
              oradb::hashRepositoryPassword("x", oradb::PasswordCost::Minimum))
        << "two hashes of one password must differ by their salt";
}

TEST(RepositorySchema, AccountHashWithForeignCostIsRefusedBeforeHashing)
{
    fixture::FixtureRepository repo("perfstat", "pw");
    // The minimum cost writes m=8,t=1,p=1; `with` below edits one of these fields in place to
    // forge a hash with other settings.
    const std::string ours = oradb::hashRepositoryPassword("pw", oradb::PasswordCost::Minimum);
    ASSERT_NE(ours.find("$m=8,t=1,p=1$"), std::string::npos) << ours;
    const auto with = [&](const std::string& from, const std::string& to) {
        std::string h = ours;
        h.replace(h.find(from), from.size(), to);
        return h;
    };
    struct Case {
        std::string hash;
        bool refused;
    };
    // A refused hash throws OraError instead of returning false, so a forged cost is never spent
    // on hashing. A hash at the default cost is accepted like the minimum one.
    const Case cases[] = {
        {ours, false},
        {oradb::hashRepositoryPassword("pw"), false},
        {with("m=8,", "m=4194304,"), true},  // 4 GiB per logon
        {with("t=1,", "t=100000000,"), true}, // never returns
        {with(",p=1$", ",p=4$"), true},
        {with("$argon2id$", "$argon2i$"), true},
        {"$argon2id$v=19$m=8,t=1,p=1$", true},
        {"plain text", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hash);
        // Every case overwrites the one account row, so a case sees only its own hash.
        oradb::writeRepositoryAccountHash(repo.handle(), "PERFSTAT", c.hash);
        if (c.refused) {
            EXPECT_THROW(oradb::checkRepositoryAccount(repo.handle(), "PERFSTAT", "pw"), oradb::OraError);
            try {
                repo.open();
                ADD_FAILURE() << "logon accepted";
            } catch (const oradb::OraError& e) {
                // A log-on meeting the same hash fails with ORA-01122, the code used for failed
                // verification checks.
                EXPECT_EQ(e.code(), 1122) << e.what();
            }
        } else {
            EXPECT_TRUE(oradb::checkRepositoryAccount(repo.handle(), "PERFSTAT", "pw"));
        }
    }
}

} // namespace
