#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <cmath>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/oradb/OraDatabase.h"
#include "tools/bench/FloorQueries.h"
#include "tools/demo/DemoGenerator.h"

namespace {

namespace fs = std::filesystem;

using Value = std::optional<double>;
using Row = std::vector<Value>;

// A two-day demo repository (its tables, keys and statistics are what the
// planner sees at any size), opened as the bench opens it, with the cases the
// generator does not make written into the instance with the most segments.
class FloorQuery : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_dir = fs::temp_directory_path()
              / ("sennavik-floor-test-" + std::to_string(reinterpret_cast<std::uintptr_t>(&s_dir) % 100000));
        fs::remove_all(s_dir);
        fs::create_directories(s_dir);
        demo::DemoOptions o;
        o.outFile = s_dir / "FLOOR.db";
        o.seed = 11;
        o.days = 2;
        o.passwordCost = oradb::PasswordCost::Minimum;
        demo::generateDemoRepository(o);
        makeEdgeCases(o.outFile);
        ASSERT_EQ(sqlite3_open_v2(o.outFile.c_str(), &s_db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        floorbench::applyPlanSettings(s_db);
    }
    static void makeEdgeCases(const fs::path& file)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        // k: that instance's snapshots numbered from 1; the event with the
        // most waits, the segment with the most reads and the statement with
        // the most rows, as the figures test below picks them.
        const char* edits = R"(
CREATE TEMP TABLE k AS SELECT DBID AS d, INSTANCE_NUMBER AS n, SNAP_ID AS s, row_number() OVER (ORDER BY SNAP_ID) AS i
  FROM "STATS$SNAPSHOT" WHERE (DBID, INSTANCE_NUMBER) =
  (SELECT DBID, INSTANCE_NUMBER FROM "STATS$SEG_STAT" GROUP BY 1, 2 ORDER BY count(*) DESC LIMIT 1);
CREATE TEMP TABLE top AS SELECT
  (SELECT EVENT FROM "STATS$SYSTEM_EVENT" WHERE (DBID, INSTANCE_NUMBER) = (SELECT d, n FROM k LIMIT 1)
   AND TOTAL_WAITS > 0 ORDER BY TOTAL_WAITS DESC, EVENT LIMIT 1) AS event,
  (SELECT "OBJ#" FROM "STATS$SEG_STAT" WHERE (DBID, INSTANCE_NUMBER) = (SELECT d, n FROM k LIMIT 1)
   ORDER BY LOGICAL_READS DESC LIMIT 1) AS obj,
  (SELECT OLD_HASH_VALUE FROM "STATS$SQL_SUMMARY" WHERE (DBID, INSTANCE_NUMBER) = (SELECT d, n FROM k LIMIT 1)
   AND OLD_HASH_VALUE IS NOT NULL GROUP BY OLD_HASH_VALUE ORDER BY count(*) DESC, sum(BUFFER_GETS) DESC LIMIT 1) AS hash;
-- The event missing at snapshot 5; under a millisecond waited up to 8, and
-- up to 12 with timed_statistics changed there.
DELETE FROM "STATS$SYSTEM_EVENT" WHERE (DBID, INSTANCE_NUMBER, SNAP_ID) = (SELECT d, n, s FROM k WHERE i = 5)
  AND EVENT = (SELECT event FROM top);
UPDATE "STATS$SYSTEM_EVENT" AS x SET TIME_WAITED_MICRO = 400 + (SELECT p.TIME_WAITED_MICRO FROM "STATS$SYSTEM_EVENT" p
  WHERE p.DBID = x.DBID AND p.INSTANCE_NUMBER = x.INSTANCE_NUMBER AND p.EVENT = x.EVENT
  AND p.SNAP_ID = (SELECT s FROM k WHERE i = (SELECT i - 1 FROM k WHERE s = x.SNAP_ID)))
  WHERE (DBID, INSTANCE_NUMBER) = (SELECT d, n FROM k LIMIT 1) AND EVENT = (SELECT event FROM top)
  AND SNAP_ID IN (SELECT s FROM k WHERE i IN (8, 12));
UPDATE "STATS$PARAMETER" SET VALUE = 'FALSE' WHERE NAME = 'timed_statistics'
  AND (DBID, INSTANCE_NUMBER, SNAP_ID) = (SELECT d, n, s FROM k WHERE i = 12);
-- The top segment truncated at snapshot 20 (a new DATAOBJ#, one more read
-- than the old object had at 19); another segment's reads go down at 25.
UPDATE "STATS$SEG_STAT" SET "DATAOBJ#" = "DATAOBJ#" + 100000 WHERE "OBJ#" = (SELECT obj FROM top)
  AND (DBID, INSTANCE_NUMBER) = (SELECT d, n FROM k LIMIT 1) AND SNAP_ID >= (SELECT s FROM k WHERE i = 20);
UPDATE "STATS$SEG_STAT" SET LOGICAL_READS = 1 WHERE "OBJ#" <> (SELECT obj FROM top)
  AND (DBID, INSTANCE_NUMBER, SNAP_ID) = (SELECT d, n, s FROM k WHERE i = 25);
-- The statement at a new address from snapshot 30; its executions go down
-- at 35.
UPDATE "STATS$SQL_SUMMARY" SET ADDRESS = 'FF' || substr(ADDRESS, 3) WHERE OLD_HASH_VALUE = (SELECT hash FROM top)
  AND (DBID, INSTANCE_NUMBER) = (SELECT d, n FROM k LIMIT 1) AND SNAP_ID >= (SELECT s FROM k WHERE i = 30);
UPDATE "STATS$SQL_SUMMARY" SET EXECUTIONS = 1 WHERE OLD_HASH_VALUE = (SELECT hash FROM top)
  AND (DBID, INSTANCE_NUMBER, SNAP_ID) = (SELECT d, n, s FROM k WHERE i = 35);
)";
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, edits, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        EXPECT_GT(sqlite3_total_changes(db), 40);
        sqlite3_close(db);
    }

    static void TearDownTestSuite()
    {
        sqlite3_close(s_db);
        s_db = nullptr;
        fs::remove_all(s_dir);
    }

    // The query plan's lines, as EXPLAIN QUERY PLAN words them.
    static std::vector<std::string> plan(const std::string& sql)
    {
        sqlite3_stmt* st = prepared("EXPLAIN QUERY PLAN " + sql, {});
        std::vector<std::string> out;
        while (st && sqlite3_step(st) == SQLITE_ROW)
            out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
        sqlite3_finalize(st);
        return out;
    }

    // sql with the binds (whole numbers as integers, else text).
    static sqlite3_stmt* prepared(const std::string& sql, const std::vector<std::string>& binds)
    {
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(s_db, sql.c_str(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(s_db);
        for (std::size_t i = 0; st && i < binds.size(); ++i) {
            char* end = nullptr;
            const long long v = std::strtoll(binds[i].c_str(), &end, 10);
            if (!binds[i].empty() && *end == '\0')
                sqlite3_bind_int64(st, static_cast<int>(i) + 1, v);
            else
                sqlite3_bind_text(st, static_cast<int>(i) + 1, binds[i].c_str(), -1, SQLITE_TRANSIENT);
        }
        return st;
    }

    // Every row of sql with the binds, NULL as no value.
    static std::vector<Row> rows(const std::string& sql, const std::vector<std::string>& binds)
    {
        sqlite3_stmt* st = prepared(sql, binds);
        std::vector<Row> out;
        while (st && sqlite3_step(st) == SQLITE_ROW) {
            Row r;
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                r.push_back(sqlite3_column_type(st, c) == SQLITE_NULL ? Value() : Value(sqlite3_column_double(st, c)));
            out.push_back(std::move(r));
        }
        sqlite3_finalize(st);
        return out;
    }
    // The first column of every row as text ("" for NULL).
    static std::vector<std::string> texts(const std::string& sql, const std::vector<std::string>& binds = {})
    {
        sqlite3_stmt* st = prepared(sql, binds);
        std::vector<std::string> out;
        while (st && sqlite3_step(st) == SQLITE_ROW) {
            const auto* t = sqlite3_column_text(st, 0);
            out.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
        }
        sqlite3_finalize(st);
        return out;
    }

    static fs::path s_dir;
    static sqlite3* s_db;
};
fs::path FloorQuery::s_dir;
sqlite3* FloorQuery::s_db = nullptr;

// How many times the plan reads each repository table: its SCAN and SEARCH
// lines, a line naming the table by the alias the statement gives it. A
// line inside the loop over the snapshots is one read per snapshot.
std::map<std::string, int> tableReads(const std::string& sql, const std::vector<std::string>& plan)
{
    static const std::set<std::string> keywords{"WHERE", "WINDOW", "JOIN", "LEFT", "CROSS", "ON", "GROUP", "ORDER"};
    std::map<std::string, std::string> tableOf;
    static const std::regex reference(R"re("(STATS\$[A-Z_#$]+)"\s+(?:AS\s+)?(\w+))re");
    for (auto it = std::sregex_iterator(sql.begin(), sql.end(), reference); it != std::sregex_iterator(); ++it) {
        const std::string table = (*it)[1], word = (*it)[2];
        tableOf[keywords.count(word) ? table : word] = table;
        tableOf[table] = table;
    }
    std::map<std::string, int> reads;
    static const std::regex access(R"(^(SCAN|SEARCH) (\S+))");
    for (const std::string& line : plan) {
        std::smatch m;
        if (std::regex_search(line, m, access) && tableOf.count(m[2]))
            ++reads[tableOf[m[2]]];
    }
    return reads;
}

std::string joined(const std::vector<std::string>& plan)
{
    std::string out;
    for (const std::string& line : plan)
        out += "\n  " + line;
    return out;
}

// Each floor query reads a snapshot's figures once: the redo size and the
// two transaction counters once per snapshot (not at both ends of each
// interval), the wait event's row, counters and timed_statistics likewise,
// the statement's logical reads once (not once per use at each end); the
// segment and statement rows, many per snapshot or paired by key, are
// looked up by key, and the segments are grouped in the snapshots' order
// with no sort of their rows. Nothing is scanned but the snapshot list, and
// nothing is sorted or filtered through a Bloom filter (built by reading a
// whole table).
TEST_F(FloorQuery, EachQueryReadsASnapshotsFiguresOnceAndSortsNothing)
{
    const std::string snapshot = "STATS$SNAPSHOT", sysstat = "STATS$SYSSTAT";
    const struct Case {
        const char* name;
        std::string sql;
        std::map<std::string, int> reads;
    } cases[] = {
        {"redo", floorbench::redoFloor(), {{snapshot, 1}, {sysstat, 3}}},
        {"wait events", floorbench::waitFloor(),
         {{snapshot, 1}, {sysstat, 2}, {"STATS$SYSTEM_EVENT", 1}, {"STATS$PARAMETER", 1}}},
        // The snapshot list twice: once for each interval's begin snapshot,
        // once in key order to group by.
        {"segments", floorbench::segmentFloor(), {{snapshot, 2}, {"STATS$SEG_STAT", 2}}},
        {"statement history", floorbench::historyFloor(), {{snapshot, 1}, {sysstat, 1}, {"STATS$SQL_SUMMARY", 2}}},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> lines = plan(c.sql);
        SCOPED_TRACE(std::string(c.name) + ", plan:" + joined(lines));
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(tableReads(c.sql, lines), c.reads);
        for (const std::string& line : lines) {
            EXPECT_EQ(line.find("TEMP B-TREE"), std::string::npos) << line;
            EXPECT_EQ(line.find("BLOOM FILTER"), std::string::npos) << line;
            if (line.rfind("SCAN STATS$", 0) == 0) {
                EXPECT_EQ(line, "SCAN " + snapshot);
            }
        }
    }
}

Value minus(Value a, Value b) { return a && b ? Value(*a - *b) : Value(); }
Value times(double k, Value a) { return a ? Value(k * *a) : Value(); }
// As SQLite divides: no value where either side has none or the divisor is 0.
Value ratio(Value a, Value b) { return a && b && *b != 0 ? Value(*a / *b) : Value(); }
bool positive(Value a) { return a && *a > 0; }

// The floor's rows against figures computed from the stored rows, keyed by
// the end snapshot: the same intervals, each with the snapshot before it as
// its begin, and the same values. Returns the number of values compared.
int compareWithFloor(const std::vector<Row>& floor, const std::map<long long, Row>& expected,
                     const std::map<long long, long long>& before)
{
    std::map<long long, Row> got;
    for (const Row& r : floor) {
        EXPECT_GE(r.size(), 2u);
        const auto end = static_cast<long long>(r.at(1).value());
        EXPECT_EQ(r.at(0), Value(static_cast<double>(before.at(end)))) << "begin of the interval ending " << end;
        EXPECT_TRUE(got.emplace(end, Row(r.begin() + 2, r.end())).second) << "two rows end at " << end;
    }
    std::set<long long> gotEnds, expectedEnds;
    for (const auto& [e, r] : got)
        gotEnds.insert(e);
    for (const auto& [e, r] : expected)
        expectedEnds.insert(e);
    EXPECT_EQ(gotEnds, expectedEnds);
    int compared = 0;
    for (const auto& [end, want] : expected) {
        const auto it = got.find(end);
        if (it == got.end())
            continue;
        EXPECT_EQ(it->second.size(), want.size());
        for (std::size_t k = 0; k < want.size() && k < it->second.size(); ++k) {
            const Value& g = it->second[k];
            ++compared;
            if (!want[k] || !g)
                EXPECT_EQ(g.has_value(), want[k].has_value()) << "interval ending " << end << ", value " << k;
            else
                EXPECT_NEAR(*g, *want[k], 1e-9 * std::max(1.0, std::fabs(*want[k])))
                    << "interval ending " << end << ", value " << k;
        }
    }
    return compared;
}

// Every interval's figures, computed here from the rows stored at its two
// snapshots as the sections define them, against each floor query, on every
// instance of the repository.
TEST_F(FloorQuery, EachQueryGivesEveryIntervalsFiguresAsTheStoredRowsDo)
{
    std::map<std::string, int> compared;
    for (const std::string& instance : texts(R"(SELECT DISTINCT DBID || ' ' || INSTANCE_NUMBER FROM "STATS$SNAPSHOT")")) {
        SCOPED_TRACE("instance " + instance);
        const std::vector<std::string> id{instance.substr(0, instance.find(' ')), instance.substr(instance.find(' ') + 1)};
        const std::vector<Row> snaps = rows(R"(SELECT SNAP_ID, SNAP_TIME, SNAP_LEVEL FROM "STATS$SNAPSHOT"
                                               WHERE DBID = ?1 AND INSTANCE_NUMBER = ?2 ORDER BY SNAP_ID)", id);
        ASSERT_GT(snaps.size(), 24u);
        std::map<long long, long long> before;
        for (std::size_t i = 1; i < snaps.size(); ++i)
            before[static_cast<long long>(*snaps[i][0])] = static_cast<long long>(*snaps[i - 1][0]);
        const auto end = [&](std::size_t i) { return static_cast<long long>(*snaps[i][0]); };
        const auto with = [&](std::size_t i, const std::string& key) {
            return std::vector<std::string>{id[0], id[1], std::to_string(end(i)), key};
        };
        // One value of a row keyed by snapshot and one more column.
        const auto at = [&](const std::string& table, const char* column, const char* keyColumn,
                            const std::string& key, std::size_t i) {
            const std::vector<Row> r = rows("SELECT " + std::string(column) + " FROM \"" + table
                                                + "\" WHERE DBID = ?1 AND INSTANCE_NUMBER = ?2 AND SNAP_ID = ?3 AND "
                                                + keyColumn + " = ?4",
                                            with(i, key));
            EXPECT_LE(r.size(), 1u);
            return r.empty() ? Value() : r[0][0];
        };
        const auto stat = [&](const char* name, std::size_t i) { return at("STATS$SYSSTAT", "VALUE", "NAME", name, i); };
        const auto tx = [&](std::size_t i) {
            const Value c = stat("user commits", i), r = stat("user rollbacks", i);
            return c && r ? Value(*c + *r) : Value();
        };

        {   // Load Profile "Redo size:" per second and per transaction.
            std::map<long long, Row> want;
            for (std::size_t i = 1; i < snaps.size(); ++i) {
                const Value redo = minus(stat("redo size", i), stat("redo size", i - 1));
                want[end(i)] = {ratio(redo, minus(snaps[i][1], snaps[i - 1][1])), ratio(redo, minus(tx(i), tx(i - 1)))};
            }
            SCOPED_TRACE("redo");
            compared["redo"] += compareWithFloor(rows(floorbench::redoFloor(), id), want, before);
        }

        // Wait Events: the event with the most waits and the one with the
        // fewest, whose intervals are often left out.
        for (const char* order : {"DESC", "ASC"}) {
            const std::vector<std::string> events =
                texts(std::string(R"(SELECT EVENT FROM "STATS$SYSTEM_EVENT" WHERE DBID = ?1 AND INSTANCE_NUMBER = ?2
                                     AND TOTAL_WAITS > 0 ORDER BY TOTAL_WAITS )") + order + ", EVENT LIMIT 1", id);
            ASSERT_EQ(events.size(), 1u);
            const std::string& event = events[0];
            SCOPED_TRACE("wait event " + event);
            const auto counter = [&](const char* column, std::size_t i) {
                const Value v = at("STATS$SYSTEM_EVENT", column, "EVENT", event, i);
                return v ? v : Value(0);
            };
            const auto timed = [&](std::size_t i) {
                return texts(R"(SELECT VALUE FROM "STATS$PARAMETER" WHERE DBID = ?1 AND INSTANCE_NUMBER = ?2
                                AND SNAP_ID = ?3 AND NAME = ?4)", with(i, "timed_statistics"));
            };
            std::map<long long, Row> want;
            for (std::size_t i = 1; i < snaps.size(); ++i) {
                const bool present = at("STATS$SYSTEM_EVENT", "SNAP_ID", "EVENT", event, i).has_value();
                const Value waits = minus(counter("TOTAL_WAITS", i), counter("TOTAL_WAITS", i - 1));
                const Value timeouts = minus(counter("TOTAL_TIMEOUTS", i), counter("TOTAL_TIMEOUTS", i - 1));
                const Value secs =
                    times(1e-6, minus(counter("TIME_WAITED_MICRO", i), counter("TIME_WAITED_MICRO", i - 1)));
                const bool sameTimed = timed(i) == timed(i - 1);
                if (present && positive(waits) && (!sameTimed || *secs >= 0.001))
                    want[end(i)] = {waits, ratio(times(100, timeouts), waits), secs, ratio(times(1000, secs), waits),
                                    ratio(waits, minus(tx(i), tx(i - 1)))};
            }
            compared["wait events"] += compareWithFloor(rows(floorbench::waitFloor(), {id[0], id[1], event}), want, before);
        }

        // Segments by Logical Reads, the segment with the most reads: its
        // reads and their share of all segments' positive differences, for
        // intervals begun by a snapshot of level 7 or above.
        const std::vector<std::string> top = texts(R"(SELECT "OBJ#" || ' ' || "DATAOBJ#" || ' ' || "TS#"
            FROM "STATS$SEG_STAT" WHERE DBID = ?1 AND INSTANCE_NUMBER = ?2 ORDER BY LOGICAL_READS DESC LIMIT 1)", id);
        if (!top.empty()) {
            SCOPED_TRACE("segment " + top[0]);
            const auto segments = [&](std::size_t i) {
                std::map<std::string, Value> out;
                const std::vector<std::string> keys = texts(R"(SELECT "OBJ#" || ' ' || "DATAOBJ#" || ' ' || "TS#"
                    FROM "STATS$SEG_STAT" WHERE DBID = ?1 AND INSTANCE_NUMBER = ?2 AND SNAP_ID = ?3
                    ORDER BY "OBJ#", "DATAOBJ#", "TS#")", with(i, ""));
                const std::vector<Row> reads = rows(R"(SELECT LOGICAL_READS FROM "STATS$SEG_STAT"
                    WHERE DBID = ?1 AND INSTANCE_NUMBER = ?2 AND SNAP_ID = ?3 ORDER BY "OBJ#", "DATAOBJ#", "TS#")",
                                                    with(i, ""));
                for (std::size_t k = 0; k < keys.size(); ++k)
                    out[keys[k]] = reads[k][0];
                return out;
            };
            std::map<long long, Row> want;
            for (std::size_t i = 1; i < snaps.size(); ++i) {
                if (!(snaps[i - 1][2] && *snaps[i - 1][2] >= 7))
                    continue;
                const auto e = segments(i), b = segments(i - 1);
                double total = 0;
                Value mine;
                for (const auto& [key, reads] : e) {
                    const auto it = b.find(key);
                    const Value lr = minus(reads, it != b.end() && it->second ? it->second : Value(0));
                    if (!positive(lr))
                        continue;
                    total += *lr;
                    if (key == top[0])
                        mine = lr;
                }
                if (mine)
                    want[end(i)] = {mine, 100 * *mine / total};
            }
            std::vector<std::string> binds = id;
            for (std::size_t from = 0, to = 0; from <= top[0].size(); from = to + 1) {
                to = std::min(top[0].find(' ', from), top[0].size());
                binds.push_back(top[0].substr(from, to - from));
            }
            compared["segments"] += compareWithFloor(rows(floorbench::segmentFloor(), binds), want, before);
        }

        // The statement history of the statement with the most rows.
        const std::vector<std::string> statement = texts(R"(SELECT OLD_HASH_VALUE FROM "STATS$SQL_SUMMARY"
            WHERE DBID = ?1 AND INSTANCE_NUMBER = ?2 AND OLD_HASH_VALUE IS NOT NULL
            GROUP BY OLD_HASH_VALUE ORDER BY count(*) DESC, sum(BUFFER_GETS) DESC LIMIT 1)", id);
        if (!statement.empty()) {
            const std::string& hash = statement[0];
            SCOPED_TRACE("statement " + hash);
            constexpr const char* kCounters = "EXECUTIONS, BUFFER_GETS, DISK_READS, CPU_TIME, ELAPSED_TIME, "
                                              "ROWS_PROCESSED, PARSE_CALLS";
            const auto row = [&](std::size_t i) {
                const std::string where = R"( FROM "STATS$SQL_SUMMARY" WHERE DBID = ?1 AND INSTANCE_NUMBER = ?2
                                              AND SNAP_ID = ?3 AND OLD_HASH_VALUE = ?4)";
                const std::vector<Row> r = rows(std::string("SELECT ") + kCounters + where, with(i, hash));
                EXPECT_LE(r.size(), 1u) << "the statement has one row per snapshot";
                const std::vector<std::string> address = texts("SELECT ADDRESS" + where, with(i, hash));
                return r.empty() ? std::optional<std::pair<std::string, Row>>()
                                 : std::make_pair(address.at(0), r[0]);
            };
            std::map<long long, Row> want;
            for (std::size_t i = 1; i < snaps.size(); ++i) {
                const auto e = row(i), b = row(i - 1);
                if (!e)
                    continue;
                Row d;
                for (std::size_t k = 0; k < e->second.size(); ++k) {
                    const Value now = e->second[k];
                    const bool anew = !b || b->first != e->first || (now && b->second[k] && *now < *b->second[k]);
                    d.push_back(anew ? now : minus(now, b->second[k]));
                }
                const Value &execs = d[0], &gets = d[1], &reads = d[2], &cpu = d[3], &ela = d[4], &rowsDone = d[5],
                            &parses = d[6];
                if (!(positive(execs) || positive(gets) || positive(cpu) || positive(reads) || positive(parses)))
                    continue;
                const Value lr = minus(stat("session logical reads", i), stat("session logical reads", i - 1));
                want[end(i)] = {execs, lr, ratio(times(100, gets), lr), gets, ratio(gets, execs), reads,
                                times(1e-6, cpu), times(1e-6, ela), rowsDone, parses};
            }
            compared["statement history"] +=
                compareWithFloor(rows(floorbench::historyFloor(), {id[0], id[1], hash}), want, before);
        }
    }
    // Each query compared over many intervals, not over none.
    for (const char* name : {"redo", "wait events", "segments", "statement history"})
        EXPECT_GT(compared[name], 200) << name;
}

} // namespace
