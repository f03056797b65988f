// The statement views of the "SQL ordered by" sections: a ranked statement's
// stored text and the plans it used, read for one interval by its key
// (OLD_HASH_VALUE on 11 and 10, HASH_VALUE on 9).
#include <gtest/gtest.h>

#include "SQLorderedbyFixture.h"
#include "sections/sql/clsSQLPlan.h"
#include "sections/sql/clsSQLText.h"

using namespace sectiontest;
using namespace sectiontest::sqlranking;

namespace {

// Statement 100 at snapshot 2: three pieces, the second ending inside a
// double-byte character's neighbour; stored out of order.
void addText(Repo& repo, bool v9)
{
    const char* pieces[] = {"select a, '\xE6\x9D\xB1", "\xE4\xBA\xAC' from t", "where x = 1"};
    for (long long p : {2LL, 0LL, 1LL})
        repo.fx.insert("STATS$SQLTEXT", {{"OLD_HASH_VALUE", v9 ? fixture::Value{} : fixture::Value{100LL}},
                                         {"HASH_VALUE", v9 ? 100LL : 9100LL}, {"TEXT_SUBSET", "select"},
                                         {"PIECE", p}, {"SQL_TEXT", std::string(pieces[p])}});
    repo.db = repo.fx.open(); // rows written under an open connection are a change it refuses
}

struct PlanLine {
    long long phv, id, depth;
    const char* operation;
    const char* options;
    fixture::Value object, cardinality, bytes, cost;
};

void addPlans(Repo& repo, bool v9)
{
    // Plan 700 used at snapshots 1 and 2, plan 500 at 2, plan 0 (none) at 2.
    for (auto [snap, phv] : {std::pair{1LL, 700LL}, std::pair{2LL, 700LL}, std::pair{2LL, 500LL}, std::pair{2LL, 0LL}})
        repo.fx.insert("STATS$SQL_PLAN_USAGE",
                       {{"SNAP_ID", snap}, {"DBID", kDbid}, {"INSTANCE_NUMBER", 1LL},
                        {"OLD_HASH_VALUE", v9 ? fixture::Value{} : fixture::Value{100LL}},
                        {"HASH_VALUE", v9 ? 100LL : 9100LL}, {"TEXT_SUBSET", "select"}, {"PLAN_HASH_VALUE", phv},
                        {"COST", 1LL}, {"ADDRESS", "0A01"}});
    const PlanLine lines[] = {
        {700, 0, 0, "SELECT STATEMENT", "", {}, {}, {}, 1000000000LL},
        {700, 1, 1, "TABLE ACCESS", "FULL", std::string("T"), 999LL, 1073741824LL, 9999999LL},
        {500, 0, 0, "SELECT STATEMENT", "", {}, {}, {}, {}},
        {500, 1, 1, "SORT", "ORDER BY", {}, 1000LL, 1023LL, 10000000LL},
        {500, 2, 2, "INDEX", "RANGE SCAN", std::string("SYS_LE_1_2"), 1000000LL, 1024LL, 12345LL},
    };
    for (const PlanLine& l : lines)
        repo.fx.insert("STATS$SQL_PLAN", {{"PLAN_HASH_VALUE", l.phv}, {"ID", l.id}, {"DEPTH", l.depth},
                                          {"OPERATION", std::string(l.operation)}, {"OPTIONS", std::string(l.options)},
                                          {"OBJECT_NAME", l.object}, {"CARDINALITY", l.cardinality},
                                          {"BYTES", l.bytes}, {"COST", l.cost}, {"SNAP_ID", 2LL}});
    repo.db = repo.fx.open(); // rows written under an open connection are a change it refuses
}

} // namespace

TEST(clsSQLText, PiecesInPieceOrderByVersionKey)
{
    for (const std::string version : {"11", "10", "9"}) {
        SCOPED_TRACE(version);
        Repo repo(version);
        addText(repo, version == "9");
        clsSQLText t;
        t.Initialize(repo.db, *repo.pairs, version);
        ASSERT_TRUE(t.setBAIND_VALUE("1", "1", "1", "2", "100"));
        ASSERT_TRUE(t.getSQL_TEXT(0));
        ASSERT_TRUE(t.unsetBAIND_VALUE());
        ASSERT_EQ(t.rownum(), 3);
        EXPECT_EQ(t.SQL_TEXT(0, 0), "select a, '\xE6\x9D\xB1");
        EXPECT_EQ(t.SQL_TEXT(1, 0), "\xE4\xBA\xAC' from t");
        EXPECT_EQ(t.SQL_TEXT(2, 0), "where x = 1");
        // No text for the key at the end snapshot: one empty piece.
        clsSQLText none;
        none.Initialize(repo.db, *repo.pairs, version);
        ASSERT_TRUE(none.setBAIND_VALUE("1", "1", "1", "2", "200"));
        ASSERT_TRUE(none.getSQL_TEXT(0));
        none.unsetBAIND_VALUE();
        ASSERT_EQ(none.rownum(), 1);
        EXPECT_EQ(none.SQL_TEXT(0, 0), "");
    }
}

TEST(clsSQLText, RestartAndUnknownVersion)
{
    Repo repo("11");
    Messages messages;
    clsSQLText t;
    t.Initialize(repo.db, *repo.pairs, "11");
    ASSERT_TRUE(t.setBAIND_VALUE("1", "1", "3", "4", "100"));
    EXPECT_TRUE(t.getSQL_TEXT(2)); // across the restart: no query, one empty piece
    EXPECT_EQ(t.rownum(), 1);
    t.unsetBAIND_VALUE();
    t.Initialize(repo.db, *repo.pairs, "12");
    ASSERT_TRUE(t.setBAIND_VALUE("1", "1", "1", "2", "100"));
    EXPECT_FALSE(t.getSQL_TEXT(0));
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{"(clsSQLText){getSQL_TEXT} Error"}));
    EXPECT_TRUE(boundNames(*repo.db).empty());
}

TEST(clsSQLPlan, PlansUsedInTheIntervalInPlanOrder)
{
    for (const std::string version : {"11", "10", "9"}) {
        SCOPED_TRACE(version);
        Repo repo(version);
        addPlans(repo, version == "9");
        clsSQLPlan p;
        p.Initialize(repo.db, *repo.pairs, version);
        ASSERT_TRUE(p.setBAIND_VALUE("1", "1", "1", "2", "100"));
        ASSERT_TRUE(p.getSQL_PLAN(0));
        p.unsetBAIND_VALUE();
        using Line = std::vector<std::string>;
        std::vector<Line> got;
        for (int r = 0; r < p.rownum(); ++r)
            got.push_back({p.OPERATION(r, 0), p.PHV_OBJECTNAME(r, 0), p.ROWS_VALUE(r, 0), p.BYTES_VALUE(r, 0),
                           p.COST_VALUE(r, 0)});
        // Plan 500 before 700, each once; trailing blanks arrive removed.
        const std::vector<Line> want = {
            {"SELECT STATEMENT", "----- 500 -----", "", "", ""},
            {"SORT ORDER BY", "", "1K", "1023", "10M"},
            {" INDEX RANGE SCAN", "", "1M", "1K", "12345"},
            {"SELECT STATEMENT", "----- 700 -----", "", "", "1G"},
            {"TABLE ACCESS FULL", "T", "999", "1G", "9999999"},
        };
        EXPECT_EQ(got, want);
        // No plan used: one empty line.
        clsSQLPlan none;
        none.Initialize(repo.db, *repo.pairs, version);
        ASSERT_TRUE(none.setBAIND_VALUE("1", "1", "1", "2", "300"));
        ASSERT_TRUE(none.getSQL_PLAN(0));
        none.unsetBAIND_VALUE();
        ASSERT_EQ(none.rownum(), 1);
        EXPECT_EQ(none.OPERATION(0, 0), "");
    }
}
