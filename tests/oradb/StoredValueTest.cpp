#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <regex>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/oradb/EngineMemory.h"
#include "platform/oradb/OraDatabase.h"
#include "platform/oradb/OraError.h"
#include "platform/oradb/RepositorySchema.h"
#include "platform/oradb/SchemaCatalog.h"
#include "platform/oradb/LocalDriver.h"
#include "platform/oradb/xlate/OraFormat.h"
#include "platform/oradb/xlate/Translator.h"
#include "tests/support/FixtureRepository.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TestTime.h"
#include "tests/support/ToolRun.h"

#include <sqlite3.h>

// A repository file holds in each column only what the Oracle column of its
// type could: the engine refuses anything else on write (a text or a blob in
// a NUMBER or DATE, a number outside Oracle's NUMBER or below 1e-130 in
// magnitude, a date outside its DATE or with a fraction of a second, a blob
// in a VARCHAR2, a RAW that is not upper-case hexadecimal of even length
// within its size), and the log-on refuses a file of any other form before
// a statement runs.

namespace {

using fixture::exec;

// Every value of the first column, joined by '|', or the error message.
std::string values(oradb::OraDatabase& db, const std::string& sql)
{
    try {
        auto rows = db.DbCreateDynaset(sql, oradb::ORADYN_DEFAULT_OPTIONS);
        std::string out;
        for (; !rows->IsEOF(); rows->MoveNext()) {
            const auto f = rows->fieldAt(0);
            out += (out.empty() ? "" : "|") + (f.isNull() ? std::string("<null>") : f.value());
        }
        return out.empty() ? "<no rows>" : out;
    } catch (const oradb::OraError& e) {
        return e.what();
    }
}

// 'redo size' of snapshots 1, 2, 3: 100, 200, 300.
void sysstat(fixture::FixtureRepository& repo)
{
    for (long long snap = 1; snap <= 3; ++snap)
        repo.insert("STATS$SYSSTAT", {{"SNAP_ID", snap}, {"DBID", 7LL}, {"INSTANCE_NUMBER", 1LL},
                                      {"STATISTIC#", 1LL}, {"NAME", std::string("redo size")}, {"VALUE", snap * 100}});
}

std::string tableSql(sqlite3* db, const std::string& table)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_schema WHERE name = ?1", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, table.c_str(), -1, SQLITE_TRANSIENT);
    std::string sql = sqlite3_step(st) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) : "";
    sqlite3_finalize(st);
    return sql;
}

// Rebuilds a table of `repo` from `sql` with its rows and indexes.
void rebuild(fixture::FixtureRepository& repo, const std::string& table, const std::string& sql)
{
    std::vector<std::string> indexes;
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(repo.handle(), "SELECT sql FROM sqlite_schema WHERE type = 'index' AND tbl_name = ?1"
                                                " AND sql IS NOT NULL", -1, &st, nullptr), SQLITE_OK);
    sqlite3_bind_text(st, 1, table.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(st) == SQLITE_ROW)
        indexes.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    exec(repo.handle(), "ALTER TABLE \"" + table + "\" RENAME TO \"OLD\"");
    exec(repo.handle(), sql);
    exec(repo.handle(), "INSERT INTO \"" + table + "\" SELECT * FROM \"OLD\"");
    exec(repo.handle(), "DROP TABLE \"OLD\"");
    for (const std::string& index : indexes)
        exec(repo.handle(), index);
}

// The statement of `table` as the earlier form wrote it (no checks), and as
// the last version wrote it (a type check without Oracle's range).
std::string declaredSql(const std::string& table)
{
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    oradb::createRepositorySchema(db, oradb::ColumnTypes::Declared);
    const std::string sql = tableSql(db, table);
    sqlite3_close(db);
    return sql;
}

std::string typeCheckedSql(const std::string& table)
{
    static const std::regex column(R"re(("[^"]+") (NUMERIC|DATE)( NOT NULL)?)re");
    return std::regex_replace(declaredSql(table), column, "$1 $2$3 CHECK (typeof($1) IN ('integer', 'real') OR $1 IS NULL)");
}

// Each table's columns, once each (a column two versions type alike is
// listed twice in the catalogue).
std::map<std::string, std::vector<const oradb::CatalogColumn*>> catalogueTables()
{
    std::map<std::string, std::vector<const oradb::CatalogColumn*>> tables;
    for (const oradb::CatalogColumn& c : oradb::catalogColumns()) {
        auto& columns = tables[std::string(c.table)];
        if (std::none_of(columns.begin(), columns.end(), [&](auto* x) { return x->column == c.column; }))
            columns.push_back(&c);
    }
    return tables;
}

// An INSERT of one row into `table`, every column a value its type holds.
std::string soundRow(const std::string& table, const std::vector<const oradb::CatalogColumn*>& columns)
{
    std::string names, values;
    for (const oradb::CatalogColumn* c : columns) {
        names += (names.empty() ? "\"" : ", \"") + std::string(c->column) + "\"";
        const auto type = oradb::columnType(c->table, c->column);
        values += std::string(values.empty() ? "" : ", ")
                + (type == oradb::OraType::Date ? "0" : type == oradb::OraType::Number ? "1"
                   : type == oradb::OraType::Raw ? "'00'" : "'x'");
    }
    return "INSERT INTO \"" + table + "\" (" + names + ") VALUES (" + values + ")";
}

} // namespace

// Every column of every table refuses, on write, each value the Oracle
// column of its type cannot hold, and takes each one it can, at the edges:
// a NUMBER 0 or a magnitude from 1e-130 to below 1e126, a DATE whole seconds
// within Oracle's DATE, a VARCHAR2 a text other than '' (Oracle stores ''
// as NULL; a single blank is a value), a RAW upper-case hexadecimal of even
// length within its size, never '', no NUL anywhere in it (the engine's
// length() and GLOB stop at a NUL). The catalogue has no CHAR column: a CHAR
// takes a VARCHAR2's check.
TEST(StoredValue, AFileWrittenNowRefusesEveryValueOracleCannotHold)
{
    const std::string last = std::to_string(oradb::xlate::kLastDate), first = std::to_string(oradb::xlate::kFirstDate);
    const std::vector<std::string> wrongEverywhere = {"'abc'", "X'3132'", "''", "'1e999'", "1e999", "-1e999", "1e300"};
    const std::vector<std::string> wrongNumbers = {"1e126", "-1e126", "-1e300", "1.0e126", "1e-131", "-1e-131",
                                                   "9.9e-131", "1e-200", "-1e-200", "4.9e-324", "'1e-200'"};
    const std::vector<std::string> wrongDates = {std::to_string(oradb::xlate::kLastDate + 1),
                                                 std::to_string(oradb::xlate::kFirstDate - 1), "9.99e125", "0.6",
                                                 "1767225600.5", "-0.5", std::to_string(oradb::xlate::kLastDate) + ".5",
                                                 "'1767225600.25'"};
    const std::vector<std::string> wrongTexts = {"X'41'", "X''", "zeroblob(4)", "CAST('abc' AS BLOB)", "''",
                                                 "CAST(X'' AS TEXT)"};
    // Each with the value it is stored as.
    const std::vector<std::pair<std::string, std::string>> soundNumbers = {
        {"9.99e125", "real 9.99e+125"}, {"-9.99e125", "real -9.99e+125"},
        {"9223372036854775807", "integer 9223372036854775807"}, {"-9223372036854775808", "integer -9223372036854775808"},
        {"'12'", "integer 12"}, {"0.5", "real 0.5"}, {"1e-130", "real 1.0e-130"}, {"-1e-130", "real -1.0e-130"},
        {"'1e-130'", "real 1.0e-130"}, {"0", "integer 0"}, {"0.0", "integer 0"}, {"-0.0", "integer 0"}};
    const std::vector<std::pair<std::string, std::string>> soundDates = {
        {last, "integer " + last}, {first, "integer " + first}, {"'12'", "integer 12"}, {"1767225600.0", "integer 1767225600"}};
    const std::vector<std::pair<std::string, std::string>> soundTexts = {
        {"'abc'", "text abc"}, {"12", "text 12"}, {"'1e999'", "text 1e999"}, {"' '", "text  "}};

    fixture::FixtureRepository repo;
    const auto tables = catalogueTables();
    // A RAW(n) column: wrong hexadecimal (lower-case, odd length, longer
    // than n bytes, not hexadecimal, a blob), '', a NUL after the full size,
    // inside or first; and the longest, the shortest, and a shorter one of
    // every upper-case digit past 9.
    const auto raw = [](std::string_view oraType, bool sound) {
        const std::size_t open = oraType.find('(');
        const int bytes = std::stoi(std::string(oraType.substr(open + 1)));
        std::string longest;
        for (int i = 0; i < bytes; ++i)
            longest += i % 2 ? "EF" : "A9";
        if (sound)
            return std::vector<std::pair<std::string, std::string>>{
                {"'" + longest + "'", "text " + longest}, {"'00'", "text 00"}, {"'ABCDEF'", "text ABCDEF"}};
        return std::vector<std::pair<std::string, std::string>>{
            {"'" + longest + "00'", ""}, {"'a9'", ""}, {"'0000000387a4b2c8'", ""}, {"'ABC'", ""}, {"'0'", ""},
            {"'G0'", ""}, {"' 00'", ""}, {"'00 '", ""}, {"X'3030'", ""}, {"x'00'", ""}, {"''", ""},
            {"'" + longest.substr(0, longest.size() - 2) + "F0' || x'00' || 'junk, lower case, past RAW(8)'", ""},
            {"'" + longest + "' || x'00'", ""}, {"'A9' || x'00' || 'EF'", ""}, {"x'00' || '" + longest + "'", ""},
            {"CAST(x'4142004344' AS TEXT)", ""}};
    };
    int checked = 0, texts = 0, raws = 0;
    bool sysstatName = false; // the NOT NULL key STATS$SYSSTAT.NAME refused '' by its check
    for (const auto& [table, columns] : tables) {
        exec(repo.handle(), "DELETE FROM \"" + table + "\""); // the seeded rows
        exec(repo.handle(), soundRow(table, columns));
        for (const oradb::CatalogColumn* c : columns) {
            const auto type = oradb::columnType(c->table, c->column);
            const std::string q = "\"" + std::string(c->column) + "\"";
            const std::string set = "UPDATE \"" + table + "\" SET " + q + " = ";
            std::vector<std::string> wrong;
            std::vector<std::pair<std::string, std::string>> sound;
            std::string restore = "1";
            if (type == oradb::OraType::Number || type == oradb::OraType::Date) {
                const bool date = type == oradb::OraType::Date;
                wrong = wrongEverywhere;
                for (const std::string& v : date ? wrongDates : wrongNumbers)
                    wrong.push_back(v);
                sound = date ? soundDates : soundNumbers;
            } else if (type == oradb::OraType::Raw) {
                for (const auto& w : raw(c->oraType, false))
                    wrong.push_back(w.first);
                sound = raw(c->oraType, true);
                restore = "'00'";
                ++raws;
            } else {
                wrong = wrongTexts;
                sound = soundTexts;
                restore = "'x'";
                ++texts;
            }
            for (const std::string& bad : wrong) {
                SCOPED_TRACE(table + "." + std::string(c->column) + " = " + bad);
                EXPECT_EQ(sqlite3_exec(repo.handle(), (set + bad).c_str(), nullptr, nullptr, nullptr), SQLITE_CONSTRAINT);
                EXPECT_EQ(sqlite3_extended_errcode(repo.handle()), SQLITE_CONSTRAINT_CHECK);
                sysstatName |= table == "STATS$SYSSTAT" && c->column == "NAME" && bad == "''"
                            && sqlite3_extended_errcode(repo.handle()) == SQLITE_CONSTRAINT_CHECK;
            }
            for (const auto& [good, stored] : sound) {
                SCOPED_TRACE(table + "." + std::string(c->column) + " = " + good);
                exec(repo.handle(), set + good);
                sqlite3_stmt* st = nullptr;
                sqlite3_prepare_v2(repo.handle(), ("SELECT typeof(" + q + ") || ' ' || " + q + " FROM \"" + table + "\"").c_str(),
                                   -1, &st, nullptr);
                ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
                EXPECT_EQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), stored);
                sqlite3_finalize(st);
            }
            // NULL where the column may hold it: the check passes it on.
            const int rc = sqlite3_exec(repo.handle(), (set + "NULL").c_str(), nullptr, nullptr, nullptr);
            EXPECT_TRUE(rc == SQLITE_OK || sqlite3_extended_errcode(repo.handle()) == SQLITE_CONSTRAINT_NOTNULL)
                << table << "." << c->column << ": " << sqlite3_errmsg(repo.handle());
            exec(repo.handle(), set + restore); // as it was, for the next column's checks of the row
            ++checked;
        }
    }
    // Every column of the catalogue was tried: the NUMBER and DATE ones, the
    // texts and the RAWs.
    EXPECT_GT(checked, 600);
    EXPECT_GT(texts, 80);
    EXPECT_EQ(raws, 3);
    EXPECT_TRUE(sysstatName);
}

// The RAW check written now gives the form before's verdict on every value
// that holds neither '' nor a NUL (which only the check written now refuses):
// random texts of hexadecimal digits and other characters, of every length
// to past the column's size, numbers and blobs, through a RAW column of
// each form.
TEST(StoredValue, TheRawCheckGivesTheFormBeforesVerdictsWithoutEmptyOrNul)
{
    const auto tables = catalogueTables();
    const auto raw = std::find_if(oradb::catalogColumns().begin(), oradb::catalogColumns().end(),
                                  [](const oradb::CatalogColumn& c) { return c.oraType.starts_with("RAW"); });
    ASSERT_NE(raw, oradb::catalogColumns().end());
    const std::string table(raw->table);
    const std::size_t size = 2 * oradb::rawColumnBytes(raw->oraType);
    struct Form {
        sqlite3* db = nullptr;
        sqlite3_stmt* update = nullptr;
        ~Form()
        {
            sqlite3_finalize(update);
            sqlite3_close(db);
        }
    } now, before;
    for (auto [form, types] : {std::pair{&now, oradb::ColumnTypes::Enforced},
                               std::pair{&before, oradb::ColumnTypes::NoEmptyOrNulCheck}}) {
        ASSERT_EQ(sqlite3_open(":memory:", &form->db), SQLITE_OK);
        oradb::createRepositorySchema(form->db, types);
        exec(form->db, soundRow(table, tables.at(table)));
        const std::string sql = "UPDATE \"" + table + "\" SET \"" + std::string(raw->column) + "\" = ?1";
        ASSERT_EQ(sqlite3_prepare_v2(form->db, sql.c_str(), -1, &form->update, nullptr), SQLITE_OK);
        exec(form->db, "BEGIN");
    }
    std::mt19937_64 rng(20261215);
    // Mostly upper-case digits, so that a good share of values is sound.
    const std::string others = "abcdefGZz -+.\xc3\xa9\xff";
    const std::string digits = "0123456789ABCDEF";
    int passed = 0, refused = 0;
    for (int k = 0; k < 100000; ++k) {
        const int kind = static_cast<int>(rng() % 20);
        std::string value;
        if (kind >= 2) {
            const std::size_t length = 1 + rng() % (size + 4);
            const bool hexOnly = kind >= 10;
            for (std::size_t i = 0; i < length; ++i)
                value += hexOnly || rng() % 8 ? digits[rng() % digits.size()] : others[rng() % others.size()];
        }
        const long long number = static_cast<long long>(rng() % 100000000) - 1000;
        const auto verdict = [&](Form& form) {
            sqlite3_reset(form.update);
            if (kind == 0)
                sqlite3_bind_int64(form.update, 1, number);
            else if (kind == 1)
                sqlite3_bind_blob(form.update, 1, "AB", 2, SQLITE_TRANSIENT);
            else
                sqlite3_bind_text(form.update, 1, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
            return sqlite3_step(form.update);
        };
        const int got = verdict(now), want = verdict(before);
        ASSERT_EQ(got, want) << "value " << (kind == 0 ? std::to_string(number) : kind == 1 ? "the blob AB" : value);
        (got == SQLITE_DONE ? passed : refused) += 1;
    }
    // Both verdicts, many times each.
    EXPECT_GT(passed, 20000);
    EXPECT_GT(refused, 20000);
}

// The engine's own shell writes '' for every empty field of a CSV file it
// imports (.import): each such row is refused, in a VARCHAR2 that may be
// NULL, in the NOT NULL key STATS$PARAMETER.NAME and in a RAW, and the rows
// without one are written. A loader writes NULL where a value is missing.
TEST(StoredValue, TheShellsCsvImportHasItsEmptyFieldsRefused)
{
    struct Case {
        const char* table;
        std::string csv;
        std::string kept;      // the rows written, in key order, as keptQuery gives them
        const char* keptQuery; // of the table
        std::vector<int> refusedLines;
    };
    const Case cases[] = {
        {"STATS$PARAMETER",
         "1,7,1,db_block_size,8192,TRUE,FALSE\n"
         "1,7,1,db_domain,,TRUE,FALSE\n"
         "1,7,1,,x,TRUE,FALSE\n"
         "1,7,1,sga_target,0,,FALSE\n"
         "1,7,1,\"\",0,TRUE,FALSE\n"
         "1,7,1, ,0,TRUE,FALSE\n",
         "  0|db_block_size 8192", "SELECT group_concat(\"NAME\" || ' ' || \"VALUE\", '|') FROM \"STATS$PARAMETER\"",
         {2, 3, 4, 5}},
        {"STATS$SQLTEXT",
         "11,select,0,abc,select 1 from dual,0000000387A4B2C8,3,1,1\n"
         "12,select,0,abd,select 2 from dual,,3,1,2\n",
         "11 0000000387A4B2C8", "SELECT group_concat(\"OLD_HASH_VALUE\" || ' ' || \"ADDRESS\", '|') FROM \"STATS$SQLTEXT\"",
         {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        fixture::FixtureRepository repo;
        const std::filesystem::path csv = repo.path().parent_path() / "rows.csv";
        std::ofstream(csv) << c.csv;
        const auto run = fixture::runProgram(SENNAVIK_SQLITE3_SHELL, repo.path().parent_path(),
                                             {repo.path().string(), ".import --csv " + csv.string() + " " + c.table});
        for (int line = 1; line <= 6; ++line) {
            const std::string refusal = csv.string() + ":" + std::to_string(line) + ": INSERT failed: CHECK constraint failed";
            const bool refused = std::find(c.refusedLines.begin(), c.refusedLines.end(), line) != c.refusedLines.end();
            EXPECT_EQ(run.err.find(refusal) != std::string::npos, refused) << "line " << line << ": " << run.err;
        }
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(repo.handle(), c.keptQuery, -1, &st, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        const auto* kept = sqlite3_column_text(st, 0);
        EXPECT_EQ(kept ? reinterpret_cast<const char*>(kept) : "<null>", c.kept);
        sqlite3_finalize(st);
        EXPECT_EQ(repo.logonError(), "");
    }
}

// The engine stores a NaN as NULL: never a number, and refused where a
// column may not be NULL.
TEST(StoredValue, ANaNIsStoredAsNull)
{
    fixture::FixtureRepository repo;
    sysstat(repo);
    sqlite3_stmt* st = nullptr;
    for (const char* column : {"VALUE", "SNAP_ID"}) {
        SCOPED_TRACE(column);
        const std::string sql = "UPDATE \"STATS$SYSSTAT\" SET \"" + std::string(column) + "\" = ?1 WHERE \"SNAP_ID\" = 2";
        ASSERT_EQ(sqlite3_prepare_v2(repo.handle(), sql.c_str(), -1, &st, nullptr), SQLITE_OK);
        sqlite3_bind_double(st, 1, std::nan(""));
        const int rc = sqlite3_step(st);
        sqlite3_finalize(st);
        if (std::string(column) == "SNAP_ID")
            EXPECT_EQ(sqlite3_extended_errcode(repo.handle()), SQLITE_CONSTRAINT_NOTNULL) << rc;
        else
            EXPECT_EQ(rc, SQLITE_DONE);
    }
    auto db = repo.open();
    EXPECT_EQ(values(*db, "select snap_id, value from stats$sysstat where value is null"), "2");
}

// A file of any other form is refused at log-on, by account and by path,
// with the reason and the command that mends it: the earliest form (no
// checks), the one after (type checks without Oracle's range), the one
// after (NUMBER and DATE within Oracle's range, nothing else held), the
// last one (every value held but '' and a NUL inside a RAW), one holding
// planner's statistics other than those written now. The command given
// mends it.
TEST(StoredValue, AFileOfAnotherFormIsRefusedAtLogOnWithItsRemedy)
{
    struct Case {
        const char* what;
        oradb::ColumnTypes types;
        std::function<void(fixture::FixtureRepository&)> change;
        std::string reason;          // after "failed verification check: "
        std::string remedy;          // NAME stands for the file's name without ".db"
        std::function<void(fixture::FixtureRepository&)> mend; // as the remedy says; empty: rewrite (RewriteTool's test)
    };
    const std::string rewrite = "write it in the current form with \"sennavik-rewrite NAME.db NAME-current.db\" in its "
                                "folder, put NAME-current.db in its place, then try again";
    const std::string otherStatistics = "the file's planner's statistics (sqlite_stat1) are not those this program "
                                        "writes: they take the engine off the plans this program's statements are made for";
    const Case cases[] = {
        {"the earlier form", oradb::ColumnTypes::Declared, [](fixture::FixtureRepository&) {},
         "table STATS$BG_EVENT_SUMMARY lets any value into its NUMBER and DATE columns (a file of an earlier form)",
         rewrite, {}},
        {"the last form, '' let into text and RAW columns and a NUL into a RAW", oradb::ColumnTypes::NoEmptyOrNulCheck,
         [](fixture::FixtureRepository&) {},
         "table STATS$BG_EVENT_SUMMARY lets '' into its text and RAW columns, where Oracle stores NULL, and a NUL into "
         "a RAW (a file of an earlier form)",
         rewrite, {}},
        {"the form before, NUMBER and DATE columns within Oracle's range", oradb::ColumnTypes::NumberDateRange,
         [](fixture::FixtureRepository&) {},
         "table STATS$BG_EVENT_SUMMARY holds its NUMBER and DATE columns to Oracle's range but not every value to "
         "what its Oracle type holds (a file of an earlier form)",
         rewrite, {}},
        {"a form before, one table's checks without the range", oradb::ColumnTypes::Enforced,
         [](fixture::FixtureRepository& repo) { rebuild(repo, "STATS$SYSSTAT", typeCheckedSql("STATS$SYSSTAT")); },
         "table STATS$SYSSTAT holds its NUMBER and DATE columns to their types but not to Oracle's range (a file of an "
         "earlier form)",
         rewrite, {}},
        // The planner's statistics must be exactly those written with the
        // schema: the engine's own from the file's rows, every figure 1, a
        // sqlite_stat4 beside them, or none at all steer the plans elsewhere.
        {"planner statistics of every figure 1", oradb::ColumnTypes::Enforced,
         [](fixture::FixtureRepository& repo) { exec(repo.handle(), "UPDATE sqlite_stat1 SET stat = '1 1 1 1 1 1'"); },
         otherStatistics, rewrite, {}},
        {"planner statistics of the file's own rows", oradb::ColumnTypes::Enforced,
         [](fixture::FixtureRepository& repo) { exec(repo.handle(), "ANALYZE"); }, otherStatistics, rewrite, {}},
        {"one planner statistic more", oradb::ColumnTypes::Enforced,
         [](fixture::FixtureRepository& repo) {
             exec(repo.handle(), "INSERT INTO sqlite_stat1 VALUES ('STATS$SYSSTAT', NULL, '1')");
         },
         otherStatistics, rewrite, {}},
        {"no planner statistics", oradb::ColumnTypes::Enforced,
         [](fixture::FixtureRepository& repo) { exec(repo.handle(), "DROP TABLE sqlite_stat1"); },
         "the planner's statistics (sqlite_stat1) are missing: without them the engine leaves the plans this program's "
         "statements are made for",
         rewrite, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fixture::FixtureRepository repo(c.types);
        sysstat(repo);
        c.change(repo);
        std::string remedy = c.remedy;
        for (std::size_t at; (at = remedy.find("NAME")) != std::string::npos;)
            remedy.replace(at, 4, repo.tnsName());
        const std::string refusal =
            "ORA-01122: database file " + repo.tnsName() + ".db failed verification check: " + c.reason + ": " + remedy;
        EXPECT_EQ(repo.logonError(), refusal);
        try {
            oradb::openRepositoryFile(repo.path());
            ADD_FAILURE() << "opened by path";
        } catch (const oradb::OraError& e) {
            EXPECT_EQ(std::string(e.what()), refusal);
        }
        if (c.mend) {
            c.mend(repo);
            EXPECT_EQ(repo.logonError(), "");
        }
    }
}

// The checks leave the key comparisons as they are: an interval's rows are
// still sought through the primary key.
TEST(StoredValue, KeyComparisonsStillSeek)
{
    fixture::FixtureRepository repo;
    sysstat(repo);
    const auto& t = oradb::xlate::translate(
        "select e.value - b.value from stats$sysstat b, stats$sysstat e where b.snap_id = :b3 and e.snap_id = :b4"
        " and b.dbid = :b1 and e.dbid = :b1 and b.instance_number = :b2 and e.instance_number = :b2"
        " and b.name = e.name and b.name = 'redo size'");
    oradb::xlate::registerOracleFunctions(repo.handle());
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(repo.handle(), ("EXPLAIN QUERY PLAN " + t.sql).c_str(), -1, &st, nullptr), SQLITE_OK)
        << sqlite3_errmsg(repo.handle());
    int sought = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const std::string step = reinterpret_cast<const char*>(sqlite3_column_text(st, 3));
        EXPECT_NE(step.find("USING PRIMARY KEY (SNAP_ID=? AND DBID=? AND INSTANCE_NUMBER=? AND NAME=?)"),
                  std::string::npos)
            << step;
        ++sought;
    }
    sqlite3_finalize(st);
    EXPECT_EQ(sought, 2);
}

namespace {

// A statement of our own that would run for hours: four copies of a
// table of a few hundred rows.
fixture::FixtureRepository& manyRows(fixture::FixtureRepository& repo)
{
    exec(repo.handle(), "BEGIN");
    for (long long snap = 1; snap <= 300; ++snap)
        repo.insert("STATS$SYSSTAT", {{"SNAP_ID", snap}, {"DBID", 7LL}, {"INSTANCE_NUMBER", 1LL},
                                      {"STATISTIC#", 1LL}, {"NAME", std::string("redo size")}, {"VALUE", snap}});
    exec(repo.handle(), "COMMIT");
    return repo;
}

constexpr const char* kEndless =
    "select count(*) from stats$sysstat a, stats$sysstat b, stats$sysstat c, stats$sysstat d";

} // namespace

TEST(StatementBounds, AStatementPastTheCallTimeoutIsCancelled)
{
    fixture::FixtureRepository repo;
    manyRows(repo);
    // Two seconds, six under the sanitizers. The file's checks run under the
    // same time-out; it is opened without the account's check, whose slow
    // hash alone has taken seconds there on a busy machine.
    const std::string seconds = testtime::roomyTimeoutSetting(2);
    const fixture::ScopedEnv timeout("SENNAVIK_CALL_TIMEOUT", seconds);
    auto db = oradb::openRepositoryFile(repo.path());
    const auto start = std::chrono::steady_clock::now();
    const std::string got = values(*db, kEndless);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(got.starts_with("ORA-01013: user requested cancel of current operation")) << got;
    EXPECT_NE(got.find("call time-out of " + seconds + " s"), std::string::npos) << got;
    const std::chrono::duration<double> limit(testtime::roomySeconds(2));
    EXPECT_GE(elapsed, limit);
    EXPECT_LT(elapsed, testtime::pastTimeout(limit, std::chrono::seconds(5)));
    // The connection goes on: the next statement gets its own time.
    EXPECT_EQ(values(*db, "select count(*) from stats$sysstat"), "300");
}

TEST(StatementBounds, AStatementPastTheMemoryBoundEnds)
{
    fixture::FixtureRepository repo;
    manyRows(repo);
    const fixture::ScopedEnv timeout("SENNAVIK_CALL_TIMEOUT", "30");
    auto db = repo.open();
    struct Limit {
        Limit() { oradb::setEngineMemoryLimit(oradb::engine_memory::heldBytes() + (48u << 20)); }
        ~Limit() { oradb::setEngineMemoryLimit(oradb::kEngineMemoryLimit); }
    } limit;
    // Every row distinct and wide: the engine keeps them all in memory.
    const std::string got = values(*db, "select count(*) from (select distinct a.snap_id, b.snap_id, c.snap_id,"
                                        " rpad('x', 1000, 'y') pad from stats$sysstat a, stats$sysstat b,"
                                        " stats$sysstat c)");
    EXPECT_TRUE(got.starts_with("ORA-04030: out of process memory")) << got;
    EXPECT_NE(got.find("bound"), std::string::npos) << got;
    EXPECT_EQ(values(*db, "select count(*) from stats$sysstat"), "300");
}
