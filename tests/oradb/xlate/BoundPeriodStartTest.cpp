// Periods overlapping an interval get a derived lower bound on their begin
// time: the rows are those of the statement without it, on every interval,
// with the repository's indexes and without them, and one interval costs the
// same on a short and a long history.
#include "XlateHarness.h"

#include "platform/oradb/xlate/SqliteEmitter.h"
#include "tests/support/FixtureRepository.h"

#include <ctime>

using namespace xlatetest;
using fixture::FixtureRepository;
using namespace oradb::xlate;

namespace {

// The undo summary's form: periods that end after the begin snapshot and
// begin before the end snapshot, summed per undo tablespace.
const std::string kOverlap =
    "select ud.undotsn AS UNDO_TS, sum(ud.undoblks) AS BLKS, count(*) AS PERIODS,"
    " max(ud.maxquerylen) AS MAXQ"
    " from stats$snapshot stb, stats$snapshot ste, stats$undostat ud"
    " where stb.DBID = ud.DBID and ste.DBID = ud.DBID"
    " and stb.INSTANCE_NUMBER = ud.INSTANCE_NUMBER and ste.INSTANCE_NUMBER = ud.INSTANCE_NUMBER"
    " and stb.SNAP_ID = :B3 and ste.SNAP_ID = :B4 and ud.dbid = :B1 and ud.instance_number = :B2"
    " and ud.end_time > stb.SNAP_TIME and ud.begin_time < ste.SNAP_TIME"
    " group by ud.undotsn order by ud.undotsn";

Emitted withoutPass(const std::string& oracle)
{
    QueryPtr q = parseQuery(oracle);
    for (const rewrite::PassRow& p : rewrite::kPasses)
        if (p.run != rewrite::boundPeriodStart)
            q = p.run(std::move(q));
    return emitSqlite(*q);
}

Emitted withPass(const std::string& oracle) { return emitSqlite(*rewrite::rewriteAll(parseQuery(oracle))); }

struct Result {
    std::string rows;
    long long steps = 0;
};

Result run(sqlite3* db, const Emitted& e, const std::map<std::string, long long>& binds)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, e.sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string(sqlite3_errmsg(db)) + "\n" + e.sql);
    for (std::size_t k = 0; k < e.binds.size(); ++k)
        sqlite3_bind_int64(st, static_cast<int>(k) + 1, binds.at(e.binds[k]));
    Result r;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            const auto* text = sqlite3_column_text(st, c);
            if (c)
                r.rows += '|';
            r.rows += text ? reinterpret_cast<const char*>(text) : "<null>";
        }
        r.rows += "\n";
    }
    r.steps = sqlite3_stmt_status(st, SQLITE_STMTSTATUS_VM_STEP, 0);
    sqlite3_finalize(st);
    return r;
}

std::string at(long long seconds)
{
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

constexpr long long kT0 = 1767225600; // 2026-01-01 00:00:00

void period(FixtureRepository& repo, long long dbid, long long inst, long long begin, long long end, long long tsn,
            long long blocks)
{
    repo.insert("STATS$UNDOSTAT", {{"BEGIN_TIME", at(begin)}, {"END_TIME", at(end)}, {"SNAP_ID", 1LL},
                                   {"DBID", dbid}, {"INSTANCE_NUMBER", inst}, {"UNDOTSN", tsn},
                                   {"UNDOBLKS", blocks}, {"MAXQUERYLEN", end - begin}});
}

// Hourly snapshots 1..12 of database 7 instance 1; ten-minute periods in two
// undo tablespaces, and besides them a five-hour period, an empty one, one
// that ends exactly at a snapshot and one that begins exactly at one. Other
// instances and databases hold their own periods, one of them two days long.
class BoundPeriodStart : public ::testing::Test {
protected:
    FixtureRepository repo;

    void SetUp() override
    {
        for (long long s = 1; s <= 12; ++s)
            for (auto [dbid, inst] : {std::pair{7LL, 1}, std::pair{7LL, 2}, std::pair{8LL, 1}})
                repo.snapshot(dbid, inst, s, at(kT0 + 3600 * s), at(kT0));
        for (long long t = kT0 + 3600; t < kT0 + 13 * 3600; t += 600) {
            period(repo, 7, 1, t, t + 600, 1, t % 7);
            period(repo, 7, 1, t + 1, t + 601, 2, t % 5);
            period(repo, 7, 2, t, t + 600, 1, 100);
        }
        period(repo, 7, 1, kT0 + 2 * 3600 + 30, kT0 + 7 * 3600 + 30, 3, 1000); // five hours
        period(repo, 7, 1, kT0 + 5 * 3600 + 5, kT0 + 5 * 3600 + 5, 4, 10);     // empty
        period(repo, 7, 1, kT0 + 3 * 3600 - 300, kT0 + 3 * 3600, 5, 20);       // ends at snapshot 3
        period(repo, 7, 1, kT0 + 9 * 3600, kT0 + 9 * 3600 + 60, 5, 40);        // begins at snapshot 9
        period(repo, 8, 1, kT0, kT0 + 2 * 86400, 1, 7);                          // two days
    }

    // Every interval of every instance, the rows with and without the pass.
    void expectSameRows(const std::string& note)
    {
        const Emitted with = withPass(kOverlap), without = withoutPass(kOverlap);
        ASSERT_NE(with.sql, without.sql);
        Db db(repo.handle());
        int nonEmpty = 0;
        for (auto [dbid, inst] : {std::pair{7LL, 1LL}, std::pair{7LL, 2LL}, std::pair{8LL, 1LL}})
            for (long long b = 1; b < 12; ++b)
                for (long long e : {b + 1, b + 3, 12LL}) {
                    if (e > 12)
                        continue;
                    const std::map<std::string, long long> binds = {{"B1", dbid}, {"B2", inst}, {"B3", b}, {"B4", e}};
                    const std::string expected = run(db.handle(), without, binds).rows;
                    EXPECT_EQ(run(db.handle(), with, binds).rows, expected)
                        << note << ": database " << dbid << " instance " << inst << " snapshots " << b << ".." << e;
                    nonEmpty += !expected.empty();
                }
        EXPECT_GT(nonEmpty, 60) << note;
    }
};

TEST_F(BoundPeriodStart, SameRowsOnEveryIntervalWithAndWithoutTheRepositorysIndexes)
{
    expectSameRows("with the indexes");
    // A repository written before the period indexes: the bound is still
    // right, only the longest period is found by reading the table.
    Db(repo.handle()).exec("DROP INDEX UNDOSTAT_BEGIN; DROP INDEX UNDOSTAT_LENGTH; DROP INDEX UNDOSTAT_END");
    expectSameRows("without them");
}

// The five-hour period of tablespace 3 counts in every interval it touches,
// whole: worked out by hand from the fixture, as a check of the comparison's
// own statement.
TEST_F(BoundPeriodStart, LongPeriodCountsInEveryIntervalItOverlaps)
{
    Db db(repo.handle());
    for (long long b = 1; b < 12; ++b) {
        const std::map<std::string, long long> binds = {{"B1", 7}, {"B2", 1}, {"B3", b}, {"B4", b + 1}};
        const std::string rows = run(db.handle(), withPass(kOverlap), binds).rows;
        // It runs from 02:00:30 to 07:00:30: the intervals beginning at 2..7 o'clock.
        const bool overlaps = b >= 2 && b <= 7;
        EXPECT_EQ(("\n" + rows).find("\n3|1000|1|18000\n") != std::string::npos, overlaps)
            << "snapshots " << b << ".." << b + 1 << ":\n" << rows;
    }
}

TEST(BoundPeriodStartCost, SameStepsOnTenAndTwoThousandHoursOfPeriods)
{
    auto build = [](FixtureRepository& repo, int hours) {
        Db db(repo.handle());
        db.exec("WITH RECURSIVE h(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM h WHERE n < " + std::to_string(hours)
                + ") INSERT INTO STATS$SNAPSHOT (SNAP_ID, DBID, INSTANCE_NUMBER, SNAP_TIME, STARTUP_TIME, SESSION_ID,"
                  " SNAP_LEVEL, SEG_PHY_READS_TH, SEG_LOG_READS_TH, SEG_BUFF_BUSY_TH, SEG_ROWLOCK_W_TH,"
                  " SEG_ITL_WAITS_TH, SEG_CR_BKS_SD_TH, SEG_CU_BKS_SD_TH) SELECT n, 7, 1, "
                + std::to_string(kT0) + " + 3600 * n, " + std::to_string(kT0) + ", 1, 5, 0, 0, 0, 0, 0, 0, 0 FROM h");
        db.exec("WITH RECURSIVE p(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM p WHERE n < " + std::to_string(hours * 6)
                + ") INSERT INTO STATS$UNDOSTAT (BEGIN_TIME, END_TIME, SNAP_ID, DBID, INSTANCE_NUMBER, UNDOTSN,"
                  " UNDOBLKS) SELECT " + std::to_string(kT0) + " + 600 * n, " + std::to_string(kT0)
                + " + 600 * n + 600, n / 6 + 1, 7, 1, 1, n FROM p");
    };
    FixtureRepository small, large;
    build(small, 10);
    build(large, 2000);
    // An interval in the middle of each history: read by either time alone,
    // the periods on one side of it would all be visited.
    const Result few = run(small.handle(), withPass(kOverlap), {{"B1", 7}, {"B2", 1}, {"B3", 5}, {"B4", 6}});
    const Result many = run(large.handle(), withPass(kOverlap), {{"B1", 7}, {"B2", 1}, {"B3", 1000}, {"B4", 1001}});
    // Periods 30 to 35 (05:00 to 06:00) and 6000 to 6005, their blocks numbered as they are.
    EXPECT_EQ(few.rows, "1|" + std::to_string(30 + 31 + 32 + 33 + 34 + 35) + "|6|<null>\n");
    EXPECT_EQ(many.rows, "1|" + std::to_string(6 * 6000 + 15) + "|6|<null>\n");
    EXPECT_GT(few.steps, 0);
    EXPECT_EQ(few.steps, many.steps);
}

// The largest and smallest of date differences, compared in seconds: the
// same days as the differences themselves.
TEST_F(BoundPeriodStart, LongestAndShortestPeriodInDays)
{
    Db db(repo.handle());
    const auto rows = db.query("select max(end_time - begin_time) AS L, min(end_time - begin_time) * 1440 AS S,"
                               " max((end_time - begin_time) * 24) AS H from stats$undostat where dbid = :B1",
                               {{"B1", 7.0}});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], (Row{oradb::formatNumber(5.0 / 24), "0", "5"}));
    EXPECT_NE(db.plan("select max(end_time - begin_time) AS L from stats$undostat").find("UNDOSTAT_LENGTH"),
              std::string::npos)
        << db.plan("select max(end_time - begin_time) AS L from stats$undostat");
}

// Statements the pass leaves as they are.
TEST(BoundPeriodStartForms, LeavesOtherFormsAlone)
{
    const char* const forms[] = {
        // no condition on the begin time
        "select count(*) from stats$snapshot s, stats$undostat u where s.snap_id = :B3 and u.end_time > s.snap_time",
        // the bound is a bind, not a DATE column
        "select count(*) from stats$undostat u where u.end_time > :B3 and u.begin_time < :B4",
        // under OR
        "select count(*) from stats$snapshot s, stats$undostat u where s.snap_id = :B3"
        " and (u.end_time > s.snap_time or u.begin_time < s.snap_time)",
        // the optional side of an outer join
        "select count(*) from stats$snapshot s, stats$undostat u where s.snap_id = :B3"
        " and u.end_time(+) > s.snap_time and u.begin_time(+) < s.snap_time",
        // a table without periods
        "select count(*) from stats$snapshot s, stats$snapshot t where t.snap_time > s.snap_time"
        " and t.startup_time < s.snap_time",
    };
    // (+) marks become joins first, as they do in the translator.
    for (const char* form : forms)
        EXPECT_EQ(emitSqlite(*rewrite::boundPeriodStart(rewrite::outerJoinMarks(parseQuery(form)))).sql,
                  emitSqlite(*rewrite::outerJoinMarks(parseQuery(form))).sql)
            << form;
    const std::string reversed = "select count(*) from stats$snapshot s, stats$undostat u where s.snap_id = :B3"
                                 " and s.snap_time < u.end_time and u.begin_time <= s.snap_time";
    EXPECT_NE(emitSqlite(*rewrite::boundPeriodStart(parseQuery(reversed))).sql.find("LONGEST_PERIOD"),
              std::string::npos);
}

} // namespace
