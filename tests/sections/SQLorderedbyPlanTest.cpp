// One interval's ranking reads STATS$SQL_SUMMARY through its key (SNAP_ID,
// DBID, INSTANCE_NUMBER first) or the statement index (DBID,
// INSTANCE_NUMBER, SNAP_ID first), never by scanning the table, so it costs the
// same on a repository of ten snapshots as on one of ten thousand.
#include <sqlite3.h>

#include <gtest/gtest.h>

#include "platform/oradb/xlate/Translator.h"
#include "sections/sql/SQLorderedbyTexts.h"
#include "tests/support/FixtureRepository.h"

using namespace sqlorderedby;

namespace {

std::vector<std::string> queryPlan(sqlite3* db, const std::string& sql, std::size_t binds)
{
    sqlite3_stmt* st = nullptr;
    std::vector<std::string> lines;
    if (sqlite3_prepare_v2(db, ("EXPLAIN QUERY PLAN " + sql).c_str(), -1, &st, nullptr) != SQLITE_OK) {
        lines.push_back(std::string("prepare failed: ") + sqlite3_errmsg(db));
        return lines;
    }
    for (std::size_t k = 1; k <= binds; ++k)
        sqlite3_bind_int64(st, static_cast<int>(k), 1);
    while (sqlite3_step(st) == SQLITE_ROW)
        lines.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
    sqlite3_finalize(st);
    return lines;
}

} // namespace

TEST(SQLorderedbyPlan, EveryRankingReadsTheStatementsThroughTheirKey)
{
    fixture::FixtureRepository fx;
    oradb::xlate::registerOracleFunctions(fx.handle());
    for (std::string_view version : {"11", "10", "9"})
        for (Ordering o : kOrderings)
            for (Kind k : {Kind::Total, Kind::Exec, Kind::Time}) {
                const std::string_view text = statementText(version, o, k);
                if (text.empty())
                    continue;
                SCOPED_TRACE(std::string(version) + " " + std::string(orderingName(o)) + " " +
                             std::string(kindName(k)));
                const auto& t = oradb::xlate::translate(text);
                const auto plan = queryPlan(fx.handle(), t.sql, t.binds.size());
                std::string all;
                int reads = 0;
                for (const std::string& line : plan) {
                    all += line + "\n";
                    if (line.find("SQL_SUMMARY") == std::string::npos)
                        continue;
                    ++reads;
                    EXPECT_EQ(line.rfind("SEARCH", 0), 0u) << line;
                    // The snapshot is a seek key, first or after the instance.
                    EXPECT_TRUE(line.find("(SNAP_ID") != std::string::npos ||
                                line.find("(DBID=? AND INSTANCE_NUMBER=? AND SNAP_ID") != std::string::npos)
                        << line;
                }
                EXPECT_GT(reads, 0) << all;
            }
}
