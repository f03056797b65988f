#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/oradb/OraDatabase.h"
#include "tools/bench/FloorQueries.h"
#include "tools/demo/DemoGenerator.h"

namespace {

namespace fs = std::filesystem;

// A two-day demo repository (its tables, keys and statistics are what the
// planner sees at any size), opened as the bench opens it.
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
        ASSERT_EQ(sqlite3_open_v2(o.outFile.c_str(), &s_db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        floorbench::applyPlanSettings(s_db);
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
        sqlite3_stmt* st = nullptr;
        const std::string explain = "EXPLAIN QUERY PLAN " + sql;
        EXPECT_EQ(sqlite3_prepare_v2(s_db, explain.c_str(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(s_db);
        std::vector<std::string> out;
        while (st && sqlite3_step(st) == SQLITE_ROW)
            out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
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

} // namespace
