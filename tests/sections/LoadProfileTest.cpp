// Load Profile figures on a small repository, each checked against the
// value computed here from the fixture's own counters.
#include <algorithm>
#include <map>
#include <span>

#include <cstdio>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include "LoadProfileFixture.h"
#include "SectionFixtures.h"
#include "platform/oradb/ErrorLog.h"
#include "sections/summary/clsLoadProfile.h"
#include "tests/support/FileText.h"

using namespace sectiontest;
using namespace sectiontest::loadprofile;

namespace {

const char* const k9Only[] = {"SORTS_S", "SORTS_T", "BLOCKS_CHANGED_P_READ", "RECURSIVE_CALL",
                              "ROLLBACK_P_TRAN", "ROWS_P_SORT"};
const char* const k11Only[] = {"DB_TIME_S", "DB_TIME_T", "DB_TIME_E", "DB_TIME_C", "DB_CPU_S", "DB_CPU_T",
                               "DB_CPU_E", "DB_CPU_C", "WA_MB_PROCESSED_S", "WA_MB_PROCESSED_T",
                               "ROLLBACK_S", "ROLLBACK_T"};

bool in(std::span<const char* const> list, const std::string& n)
{
    return std::find(list.begin(), list.end(), n) != list.end();
}

std::map<std::string, std::string> fetchAll(Repo& r, const std::string& version, int pair, bool* ok)
{
    clsLoadProfile lp;
    lp.Initialize(r.db, *r.pairs, version);
    const clsSnapId& s = *r.pairs;
    EXPECT_TRUE(lp.setBAIND_VALUE(s.START_DBID(pair), s.START_INSTANCE_NUMBER(pair), s.START_SNAP_ID(pair),
                                  s.END_SNAP_ID(pair)));
    *ok = lp.getALL(pair);
    if (*ok)
        lp.unsetBAIND_VALUE(); // a failing getter has removed the parameters
    std::map<std::string, std::string> got;
    for (std::size_t f = 0; f < std::size(clsLoadProfile::kRecord); ++f)
        got[std::string(clsLoadProfile::kRecord[f].name)] = lp.value(0, pair, static_cast<int>(f));
    EXPECT_EQ(lp.rownum(), 1);
    return got;
}

} // namespace

TEST(clsLoadProfile, FixtureNumbersCoverTheEdgeCases)
{
    // The fixture is built so that these cases are really exercised.
    EXPECT_EQ(seconds(1), 0);
    EXPECT_EQ(transactions(2), 0);
    EXPECT_EQ(delta("sorts (memory)", 2), 0);
    EXPECT_GT(delta("sorts (disk)", 2), 0);
    EXPECT_EQ(expectedFigures(0)["LOGONS_S"], ".5");
}

// Every version branch of getALL, on every kind of pair: the figures of the
// version's getters as computed here, all others empty.
TEST(clsLoadProfile, GetAllByVersionAndPair)
{
    Repo repo;
    ASSERT_EQ(repo.pairs->rownum(), 4);
    ASSERT_EQ(repo.pairs->REPORT_STATUS(3), "DB RESTART");
    for (const std::string version : {"9", "10", "11", "8", "12"}) {
        for (int pair = 0; pair < 4; ++pair) {
            SCOPED_TRACE("version " + version + ", pair " + std::to_string(pair));
            Messages messages;
            bool ok = false;
            auto got = fetchAll(repo, version, pair, &ok);
            EXPECT_TRUE(ok);
            EXPECT_TRUE(messages.texts().empty());
            EXPECT_TRUE(boundNames(*repo.db).empty());
            const bool runs = (version == "9" || version == "10" || version == "11") && pair != 3;
            auto expected = expectedFigures(pair);
            for (auto& [name, value] : got) {
                SCOPED_TRACE(name);
                const bool shown = runs && (version == "11" ? !in(k9Only, name) : !in(k11Only, name));
                EXPECT_EQ(value, shown ? expected.at(name) : "");
            }
        }
    }
}

TEST(clsLoadProfile, IdleAndQuietPairsGiveBlanks)
{
    Repo repo;
    bool ok = false;
    auto sameTime = fetchAll(repo, "11", 1, &ok);
    ASSERT_TRUE(ok);
    for (const char* f : {"REDO_SIZE_S", "LOGICAL_READS_S", "TRANSACTIONS_S", "DB_TIME_S", "DB_CPU_S",
                          "WA_MB_PROCESSED_S", "ROLLBACK_S"})
        EXPECT_EQ(sameTime[f], "") << f;
    EXPECT_NE(sameTime["REDO_SIZE_T"], "");

    auto noTransactions = fetchAll(repo, "10", 2, &ok);
    ASSERT_TRUE(ok);
    for (const char* f : {"REDO_SIZE_T", "EXECUTES_T", "SORTS_T", "ROLLBACK_P_TRAN"})
        EXPECT_EQ(noTransactions[f], "") << f;
    EXPECT_EQ(noTransactions["TRANSACTIONS_S"], "0");
    // Sorts count memory sorts only; rows per sort divides by memory and disk.
    EXPECT_EQ(noTransactions["SORTS_S"], "0");
    EXPECT_EQ(noTransactions["ROWS_P_SORT"], "100");
}

// An idle interval: time passes, no counter moves. Every quotient whose
// divisor is a counter's growth (transactions, executes, calls, reads, sorts)
// must come back blank instead of failing its getter; the rates are 0.
TEST(clsLoadProfile, IdleIntervalBlanksEveryCounterQuotient)
{
    fixture::FixtureRepository fx;
    for (long long snap : {20, 21}) {
        fx.snapshot(1, 1, snap, snap == 20 ? "2026-04-02 01:00:00" : "2026-04-02 01:15:00", "2026-04-01 08:00:00");
        for (const char* name : {"redo size", "session logical reads", "db block changes", "physical reads",
                                 "physical writes", "user calls", "recursive calls", "parse count (total)",
                                 "parse count (hard)", "sorts (memory)", "sorts (disk)", "sorts (rows)",
                                 "logons cumulative", "execute count", "user commits", "user rollbacks"})
            sysstat(fx, snap, name, 12345);
        fx.insert("STATS$SYS_TIME_MODEL", {{"SNAP_ID", snap}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL},
                                           {"STAT_ID", 1LL}, {"VALUE", 7000000LL}});
        fx.insert("STATS$SYS_TIME_MODEL", {{"SNAP_ID", snap}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL},
                                           {"STAT_ID", 2LL}, {"VALUE", 3000000LL}});
        fx.insert("STATS$PGASTAT", {{"SNAP_ID", snap}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL},
                                    {"NAME", "bytes processed"}, {"VALUE", 1048576LL}});
    }
    fx.insert("STATS$TIME_MODEL_STATNAME", {{"STAT_ID", 1LL}, {"STAT_NAME", "DB time"}});
    fx.insert("STATS$TIME_MODEL_STATNAME", {{"STAT_ID", 2LL}, {"STAT_NAME", "DB CPU"}});
    auto db = fx.open();
    auto pairs = loadPairs(db);
    ASSERT_EQ(pairs->rownum(), 1);
    ASSERT_EQ(pairs->REPORT_STATUS(0), "OK");

    for (const std::string version : {"10", "11"}) {
        SCOPED_TRACE(version);
        Messages messages;
        clsLoadProfile lp;
        lp.Initialize(db, *pairs, version);
        ASSERT_TRUE(lp.setBAIND_VALUE("1", "1", "20", "21"));
        EXPECT_TRUE(lp.getALL(0));
        lp.unsetBAIND_VALUE();
        EXPECT_TRUE(messages.texts().empty());
        for (std::size_t f = 0; f < std::size(clsLoadProfile::kRecord); ++f) {
            const std::string name(clsLoadProfile::kRecord[f].name);
            SCOPED_TRACE(name);
            const bool fetched = version == "11" ? !in(k9Only, name) : !in(k11Only, name);
            // 900 seconds passed, so a rate per second is 0; every other
            // divisor is a counter that did not grow.
            const bool perSecond = name.ends_with("_S");
            EXPECT_EQ(lp.value(0, 0, static_cast<int>(f)), fetched && perSecond ? "0" : "");
        }
    }
}

TEST(clsLoadProfile, MissingDbTimeStopsGetAllAtItsFirstGetter)
{
    Repo repo(1);
    Messages messages;
    bool ok = true;
    auto got = fetchAll(repo, "11", 0, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"(clsLoadProfile){getDB_TIME} Error"});
    EXPECT_TRUE(boundNames(*repo.db).empty());
    for (auto& [name, value] : got)
        EXPECT_EQ(value, "") << name;
}

TEST(clsLoadProfile, OneGetterPerPairForATimeSeries)
{
    Repo repo;
    clsLoadProfile lp;
    lp.Initialize(repo.db, *repo.pairs, "10");
    const clsSnapId& s = *repo.pairs;
    for (int i = 0; i < s.rownum(); ++i) {
        ASSERT_TRUE(lp.setBAIND_VALUE(s.START_DBID(i), s.START_INSTANCE_NUMBER(i), s.START_SNAP_ID(i),
                                      s.END_SNAP_ID(i)));
        ASSERT_TRUE(lp.get("getROWS_P_SORT", i));
        lp.unsetBAIND_VALUE();
    }
    ASSERT_EQ(lp.rownum(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(valueOf(lp, "ROWS_P_SORT", i, i), i == 3 ? "" : expectedFigures(i)["ROWS_P_SORT"]) << i;
        EXPECT_EQ(valueOf(lp, "REDO_SIZE_S", i, i), "") << "not fetched";
    }
}

// The catalogue-wide checks' figures: every counter grows at a pace of its own
// (the k-th by k + 1 per second, faster in the second interval), so no two
// rows and no two intervals show the same figure.
const sectiontest::SectionFixture kCheckFixture{"Load Profile", [](fixture::FixtureRepository& fx, const std::string&) {
    const char* const counters[] = {"redo size", "session logical reads", "db block changes", "physical reads",
                                    "physical writes", "user calls", "recursive calls", "parse count (total)",
                                    "parse count (hard)", "sorts (memory)", "sorts (disk)", "sorts (rows)",
                                    "logons cumulative", "execute count", "user commits", "user rollbacks"};
    const long long elapsed[] = {0, 600, 1200};
    for (int s = 0; s < 3; ++s) {
        const long long t = elapsed[s] + (s == 2 ? 300 : 0);
        long long k = 1;
        for (const char* name : counters) {
            sysstat(fx, kCheckSnaps[s], name, 1000 * k + t * k * 7);
            ++k;
        }
        sysstat(fx, kCheckSnaps[s], "logons current", 20);
        sysstat(fx, kCheckSnaps[s], "opened cursors current", 100);
        const std::pair<long long, long long> timeModel[] = {{3649082374LL, 90000000 * (s + 1) * (s + 1)},
                                                             {2748282437LL, 40000000 * (s + 1) * (s + 2)}};
        for (auto [id, value] : timeModel)
            fx.insert("STATS$SYS_TIME_MODEL", {{"SNAP_ID", kCheckSnaps[s]}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL},
                                               {"STAT_ID", id}, {"VALUE", value}});
        fx.insert("STATS$PGASTAT", {{"SNAP_ID", kCheckSnaps[s]}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL},
                                    {"NAME", "bytes processed"}, {"VALUE", 1048576LL * (10 + 37 * s * s)}});
    }
    fx.insert("STATS$TIME_MODEL_STATNAME", {{"STAT_ID", 3649082374LL}, {"STAT_NAME", "DB time"}});
    fx.insert("STATS$TIME_MODEL_STATNAME", {{"STAT_ID", 2748282437LL}, {"STAT_NAME", "DB CPU"}});
}};


namespace {

// Another program adds the next snapshot through the engine, in one
// transaction, while the repository is open: the next interval list holds
// the new interval and its figures are those of the counters it wrote.
TEST(clsLoadProfile, ASnapshotAddedWhileTheRepositoryIsOpenIsListedAndRead)
{
    Repo repo;
    bool ok = false;
    ASSERT_EQ(fetchAll(repo, "11", 0, &ok)["REDO_SIZE_S"], expectedFigures(0)["REDO_SIZE_S"]);
    ASSERT_TRUE(ok);
    ASSERT_EQ(repo.pairs->rownum(), 4);

    // Snapshot 15, 600 s after 14; counters at 14 plus these.
    const std::map<std::string, long long> grown = {
        {"redo size", 60000},   {"session logical reads", 120000}, {"user commits", 599},
        {"user rollbacks", 1},  {"execute count", 3000},           {"user calls", 300},
    };
    sqlite3* writer = repo.fx.handle();
    fixture::exec(writer, "BEGIN IMMEDIATE");
    repo.fx.snapshot(1, 1, 15, "2026-04-01 10:40:00", "2026-04-01 10:25:00");
    sqlite3_stmt* at14 = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(writer, "SELECT \"NAME\", \"VALUE\" FROM \"STATS$SYSSTAT\" WHERE \"SNAP_ID\" = 14 AND "
                                         "\"INSTANCE_NUMBER\" = 1", -1, &at14, nullptr), SQLITE_OK);
    std::vector<std::pair<std::string, long long>> counters;
    while (sqlite3_step(at14) == SQLITE_ROW)
        counters.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(at14, 0)), sqlite3_column_int64(at14, 1));
    sqlite3_finalize(at14);
    for (const auto& [name, value] : counters)
        sysstat(repo.fx, 15, name, value + (grown.contains(name) ? grown.at(name) : 0));
    for (const auto& [id, value] : {std::pair{3649082374LL, 100LL + 1200000000}, std::pair{2748282437LL, 100LL + 300000000}})
        repo.fx.insert("STATS$SYS_TIME_MODEL", {{"SNAP_ID", 15LL}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL},
                                                {"STAT_ID", id}, {"VALUE", value}});
    repo.fx.insert("STATS$PGASTAT", {{"SNAP_ID", 15LL}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL},
                                     {"NAME", "bytes processed"}, {"VALUE", 0LL}});
    fixture::exec(writer, "COMMIT");

    repo.pairs = loadPairs(repo.db);
    ASSERT_EQ(repo.pairs->rownum(), 5);
    EXPECT_EQ(repo.pairs->START_SNAP_ID(4), "14");
    EXPECT_EQ(repo.pairs->END_SNAP_ID(4), "15");
    Messages messages;
    const auto got = fetchAll(repo, "11", 4, &ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(messages.texts().empty());
    // 600 s and 600 transactions.
    EXPECT_EQ(got.at("REDO_SIZE_S"), "100");
    EXPECT_EQ(got.at("REDO_SIZE_T"), "100");
    EXPECT_EQ(got.at("LOGICAL_READS_S"), "200");
    EXPECT_EQ(got.at("TRANSACTIONS_S"), "1");
    EXPECT_EQ(got.at("EXECUTES_S"), "5");
    EXPECT_EQ(got.at("USER_CALLS_S"), ".5");
    EXPECT_EQ(got.at("DB_TIME_S"), "2");
    EXPECT_EQ(got.at("DB_CPU_S"), ".5");
    EXPECT_EQ(got.at("DB_TIME_E"), ".4");
    // The intervals before it read as before.
    EXPECT_EQ(fetchAll(repo, "11", 0, &ok)["REDO_SIZE_S"], expectedFigures(0)["REDO_SIZE_S"]);
}

} // namespace
