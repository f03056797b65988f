// A statement history runs the Oracle 11 TIME texts once per interval with
// the statement key bound: the key restricts the per-statement deltas before
// they are computed, so one interval costs the same however many statements
// the repository holds, and the rows are those of the text read as written.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/oradb/xlate/Translator.h"
#include "sections/sql/SQLorderedbyTexts.h"
#include "tests/oradb/xlate/XlateHarness.h"
#include "tests/support/FixtureRepository.h"

namespace {

using namespace xlatetest;
using sqlorderedby::Kind;
using sqlorderedby::Ordering;

constexpr long long kSnapshots = 6;

// One recorded statement row: its key, text subset, address and module, and
// its cumulative buffer gets; the other counters follow from the gets.
struct Recorded {
    long long snap;
    long long key;
    const char* subset;
    const char* address;
    const char* module;
    long long gets;
    long long sharable = 1000;
};

// Instance 1 of database 1, snapshots 1 to 6:
// - 101 runs throughout, idle from 3 to 4;
// - 102 moves from address 0B01 to 0B02 at snapshot 4 (counting from zero
//   again) and changes module at snapshot 5;
// - 103 is first recorded at snapshot 3, missing at 5, back at 6;
// - 104 is two texts under one key, both recorded at every snapshot (rows
//   that tie on the key and the snapshot), written in either order;
// - 106 does nothing but is above the sharable-memory threshold;
// - 105 and the 200s are the other statements of the instance.
std::vector<Recorded> recorded()
{
    std::vector<Recorded> r;
    const long long g101[] = {100, 200, 350, 350, 600, 900};
    for (long long s = 1; s <= kSnapshots; ++s) {
        r.push_back({s, 101, "select 101", "0A01", "App", g101[s - 1]});
        r.push_back({s, 102, "select 102", s < 4 ? "0B01" : "0B02", s < 5 ? "M1" : "M2",
                     s < 4 ? 400 + 100 * s : 10 * s * s});
        if (s == 3 || s == 4 || s == 6)
            r.push_back({s, 103, "select 103", "0C03", nullptr, 20 * s + 10});
        const Recorded a{s, 104, "select 104 a", "0D0A", "App", 10 * s};
        const Recorded b{s, 104, "select 104 b", "0D0B", "App", 1000 + 100 * s};
        if (s % 2 == 0) {
            r.push_back(a);
            r.push_back(b);
        } else {
            r.push_back(b);
            r.push_back(a);
        }
        r.push_back({s, 105, "select 105", "0E05", "Batch", 100000 * s});
        r.push_back({s, 106, "select 106", "0F06", "App", 77, 6000});
        for (long long k = 200; k < 210; ++k)
            r.push_back({s, k, "select other", "0100", "App", k * s * (k % 3)});
    }
    return r;
}

void insertStatement(fixture::FixtureRepository& repo, long long inst, const Recorded& x)
{
    const long long g = x.gets;
    repo.insert("STATS$SQL_SUMMARY",
                {{"SNAP_ID", x.snap}, {"DBID", 1LL}, {"INSTANCE_NUMBER", inst}, {"TEXT_SUBSET", x.subset},
                 {"OLD_HASH_VALUE", x.key}, {"HASH_VALUE", x.key + 7000}, {"ADDRESS", x.address},
                 {"BUFFER_GETS", g}, {"EXECUTIONS", g / 10}, {"CPU_TIME", g * 1000}, {"ELAPSED_TIME", g * 1500},
                 {"DISK_READS", g / 5}, {"USER_IO_WAIT_TIME", g * 200}, {"PARSE_CALLS", g / 20},
                 {"ROWS_PROCESSED", g / 2}, {"SHARABLE_MEM", x.sharable}, {"VERSION_COUNT", 1 + g % 3},
                 {"CLUSTER_WAIT_TIME", g * 50},
                 {"MODULE", x.module ? fixture::Value{std::string(x.module)} : fixture::Value{}}});
}

// Every instance total the orderings read, rising each snapshot.
void insertTotals(fixture::FixtureRepository& repo, long long inst, long long s)
{
    repo.insert("STATS$SNAPSHOT", {{"SNAP_ID", s}, {"DBID", 1LL}, {"INSTANCE_NUMBER", inst},
                                   {"SNAP_TIME", "2026-05-01 1" + std::to_string(s) + ":00:00"},
                                   {"STARTUP_TIME", "2026-05-01 08:00:00"}, {"SNAP_LEVEL", 5LL},
                                   {"SHARABLE_MEM_TH", 5000LL}, {"VERSION_COUNT_TH", 20LL}});
    const char* stats[] = {"session logical reads", "physical reads", "execute count", "parse count (total)"};
    for (long long k = 0; k < 4; ++k)
        repo.insert("STATS$SYSSTAT", {{"SNAP_ID", s}, {"DBID", 1LL}, {"INSTANCE_NUMBER", inst},
                                      {"STATISTIC#", k}, {"NAME", stats[k]}, {"VALUE", 500000 * s * (k + 1)}});
    for (long long id : {1LL, 2LL})
        repo.insert("STATS$SYS_TIME_MODEL", {{"SNAP_ID", s}, {"DBID", 1LL}, {"INSTANCE_NUMBER", inst},
                                             {"STAT_ID", id}, {"VALUE", 900000000 * s * id}});
    repo.insert("STATS$PARAMETER", {{"SNAP_ID", s}, {"DBID", 1LL}, {"INSTANCE_NUMBER", inst},
                                    {"NAME", "shared_pool_size"}, {"VALUE", "1000000"}});
}

void fill(fixture::FixtureRepository& repo, int extraStatements = 0)
{
    repo.insert("STATS$TIME_MODEL_STATNAME", {{"STAT_ID", 1LL}, {"STAT_NAME", "DB CPU"}});
    repo.insert("STATS$TIME_MODEL_STATNAME", {{"STAT_ID", 2LL}, {"STAT_NAME", "DB time"}});
    for (long long inst : {1LL, 2LL})
        for (long long s = 1; s <= kSnapshots; ++s)
            insertTotals(repo, inst, s);
    for (const Recorded& x : recorded())
        insertStatement(repo, 1, x);
    // The same key on the other instance, with other figures.
    for (long long s = 1; s <= kSnapshots; ++s)
        insertStatement(repo, 2, {s, 101, "select 101", "0A01", "App", 5000 * s});
    for (int k = 0; k < extraStatements; ++k)
        for (long long s = 1; s <= kSnapshots; ++s)
            insertStatement(repo, 1, {s, 10000 + k, "select extra", "0200", "App", (k + 1) * s * 10});
}

std::map<std::string, BindValue> binds(long long start, const BindValue& key, long long end = 0)
{
    return {{"B1", 1.0}, {"B2", 1.0}, {"B3", double(start)}, {"B4", double(end ? end : start + 1)},
            {"B5", key},  {"PAR", 0.0}, {"TOP_NUM", 0.0}};
}

std::vector<Ordering> timeOrderings()
{
    std::vector<Ordering> out;
    for (Ordering o : sqlorderedby::kOrderings)
        if (sqlorderedby::hasKind(o, Kind::Time))
            out.push_back(o);
    return out;
}

std::string text11(Ordering o)
{
    return std::string(sqlorderedby::statementText("11", o, Kind::Time));
}

// With pushKeys false: the text as written (no key pushed, each LAG its own).
oradb::xlate::Translation translated(Ordering o, bool pushKeys)
{
    const auto options = oradb::xlate::TranslateOptions().set("pushKeyConditions", pushKeys).set("lagOfRowid", pushKeys);
    return oradb::xlate::translateWith(text11(o), options);
}

class StatementHistoryKey : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_repo = new fixture::FixtureRepository();
        fill(*s_repo);
    }
    static void TearDownTestSuite()
    {
        delete s_repo;
        s_repo = nullptr;
    }
    static fixture::FixtureRepository* s_repo;
};
fixture::FixtureRepository* StatementHistoryKey::s_repo = nullptr;

// Every Oracle 11 history, every interval, keys that show the delta rules
// (ties on the snapshot, an address change, a statement missing at the start
// snapshot, a statement kept only by a threshold, a key of no statement),
// bound as a number and as a text: the same rows in the same order as the
// text read as written.
TEST_F(StatementHistoryKey, RowsAreThoseOfTheTextAsWritten)
{
    Db db(s_repo->handle());
    const std::vector<BindValue> keys = {101.0, 102.0, 103.0, 104.0, 105.0, 106.0, 999.0, std::string("104"),
                                         std::string("101")};
    int withRows = 0;
    for (Ordering o : timeOrderings()) {
        SCOPED_TRACE(std::string(sqlorderedby::orderingName(o)));
        const auto pushed = translated(o, true);
        const auto plain = translated(o, false);
        ASSERT_NE(pushed.sql, plain.sql) << "the key was not pushed";
        for (const BindValue& key : keys) {
            for (long long start = 1; start < kSnapshots; ++start) {
                SCOPED_TRACE("interval " + std::to_string(start) + "-" + std::to_string(start + 1) + ", key " +
                             (std::holds_alternative<double>(key) ? std::to_string(std::get<double>(key))
                                                                  : "'" + std::get<std::string>(key) + "'"));
                const auto expected = db.run(plain, binds(start, key));
                EXPECT_EQ(db.run(pushed, binds(start, key)), expected);
                withRows += expected.empty() ? 0 : 1;
            }
            // Ranges of several snapshots (the key's rows of each are read
            // one snapshot at a time), and one that holds none.
            for (const auto& [start, end] : {std::pair{1LL, 6LL}, std::pair{2LL, 5LL}, std::pair{4LL, 2LL}}) {
                SCOPED_TRACE("range " + std::to_string(start) + "-" + std::to_string(end));
                EXPECT_EQ(db.run(pushed, binds(start, key, end)), db.run(plain, binds(start, key, end)));
            }
        }
    }
    // Most histories have rows: the comparison is not one of empty results.
    EXPECT_GT(withRows, 300);
}

// The rankings of every statement (TOTAL, EXEC and TIME texts, all
// orderings) take the row before of their LAGs by its rowid: the same rows
// in the same order as with a LAG of each counter, over every interval.
TEST_F(StatementHistoryKey, RankingsAreThoseOfTheLagsAsWritten)
{
    Db db(s_repo->handle());
    const auto asWritten = oradb::xlate::TranslateOptions().without("lagOfRowid");
    int compared = 0;
    for (Ordering o : sqlorderedby::kOrderings)
        for (Kind k : {Kind::Total, Kind::Exec, Kind::Time}) {
            if (!sqlorderedby::hasKind(o, k))
                continue;
            const std::string text(sqlorderedby::statementText("11", o, k));
            SCOPED_TRACE(std::string(sqlorderedby::orderingName(o)) + " kind " + std::to_string(int(k)));
            const auto byRowid = oradb::xlate::translateWith(text, {});
            const auto lags = oradb::xlate::translateWith(text, asWritten);
            ASSERT_NE(byRowid.sql, lags.sql);
            for (long long start = 1; start < kSnapshots; ++start)
                for (long long end : {start + 1, kSnapshots}) {
                    auto b = binds(start, 101.0, end);
                    b["TOP_NUM"] = 100.0;
                    const auto expected = db.run(lags, b);
                    EXPECT_EQ(db.run(byRowid, b), expected) << "interval " << start << "-" << end;
                    compared += expected.empty() ? 0 : 1;
                }
        }
    EXPECT_GT(compared, 100);
}

// Figures worked out from the fixture by the rules of the statement deltas.
TEST_F(StatementHistoryKey, GetsHistoryFigures)
{
    Db db(s_repo->handle());
    const auto pushed = translated(Ordering::Gets, true);
    struct Case {
        const char* what;
        long long key, start;
        std::vector<std::string> gets; // BUFFER_GETS of each row, in row order
    };
    const Case cases[] = {
        {"a rise", 101, 1, {"100"}},
        {"an idle interval: no row", 101, 3, {}},
        {"the new address counts from zero", 102, 3, {"160"}},
        {"the new module continues the chain", 102, 4, {"90"}},
        {"first recorded after the start: its whole value", 103, 2, {"70"}},
        {"recorded only at the start: nothing", 103, 4, {}},
        {"missing at the start, back at the end: its whole value", 103, 5, {"130"}},
        {"idle but above the sharable-memory threshold", 106, 2, {"0"}},
        {"a key of no statement", 999, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto rows = db.run(pushed, binds(c.start, double(c.key)));
        const auto& cols = db.columns();
        const auto at = std::find(cols.begin(), cols.end(), "BUFFER_GETS") - cols.begin();
        std::vector<std::string> gets;
        for (const Row& r : rows)
            gets.push_back(r[static_cast<std::size_t>(at)]);
        EXPECT_EQ(gets, c.gets);
    }
}

// The window reads the interval's snapshots of the instance and, under each,
// the statement's entry of the statement index, and an extra statement adds little
// to one interval of one statement's history: a tenth of what it adds to the
// text as written, which computes that statement's deltas as well.
TEST_F(StatementHistoryKey, ReadsOnlyTheStatementsRows)
{
    Db db(s_repo->handle());
    for (Ordering o : timeOrderings()) {
        SCOPED_TRACE(std::string(sqlorderedby::orderingName(o)));
        const std::string plan = db.plan(translated(o, true));
        // (a covering read: the window takes rowids, the row is read after it)
        EXPECT_NE(plan.find("SEARCH S USING COVERING INDEX SQL_SUMMARY_STATEMENT (DBID=? AND INSTANCE_NUMBER=? AND "
                            "SNAP_ID=? AND OLD_HASH_VALUE=?)"),
                  std::string::npos)
            << plan;
    }

    constexpr int kExtra = 300;
    fixture::FixtureRepository larger;
    fill(larger, kExtra);
    Db big(larger.handle());
    int added[2] = {};
    for (bool pushKeys : {true, false}) {
        SCOPED_TRACE(pushKeys ? "key pushed" : "text as written");
        const auto t = translated(Ordering::Gets, pushKeys);
        const auto rows = db.run(t, binds(1, 101.0));
        const int few = db.lastSteps();
        EXPECT_EQ(big.run(t, binds(1, 101.0)), rows);
        added[pushKeys ? 0 : 1] = big.lastSteps() - few;
    }
    EXPECT_GT(added[1], 0);
    EXPECT_LT(added[0] * 10, added[1]) << added[0] / kExtra << " steps a statement against " << added[1] / kExtra;
}

// A file written before the statement index has the index on OLD_HASH_VALUE
// alone, which reads the statement's every snapshot of the whole history:
// the history keeps to the interval's snapshot range there, with the rows
// unchanged.
TEST_F(StatementHistoryKey, OlderFileKeepsToTheSnapshotRange)
{
    fixture::FixtureRepository older;
    fill(older, 200);
    Db db(older.handle());
    db.exec("DROP INDEX SQL_SUMMARY_STATEMENT");
    db.exec("ANALYZE");
    const auto pushed = translated(Ordering::Gets, true);
    const std::string plan = db.plan(pushed);
    EXPECT_NE(plan.find("SEARCH S USING INDEX SQL_SUMMARY_PK (SNAP_ID=? AND DBID=? AND INSTANCE_NUMBER=?)"),
              std::string::npos)
        << plan;
    EXPECT_EQ(plan.find("SQL_SUMMARY_OLD_HASH_VALUE"), std::string::npos) << plan;
    const auto plain = translated(Ordering::Gets, false);
    for (long long start = 1; start < kSnapshots; ++start)
        EXPECT_EQ(db.run(pushed, binds(start, 102.0)), db.run(plain, binds(start, 102.0)));
}

} // namespace
