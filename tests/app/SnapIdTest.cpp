#include <gtest/gtest.h>

#include "FakeDatabase.h"
#include "tests/support/MessageRecorder.h"
#include "session/clsDbInstance.h"
#include "session/clsSnapId.h"
#include "session/clsSnapRange.h"

namespace {

const std::vector<std::string> kSnapColumns = {"DBID", "INSTANCE_NUMBER", "SNAP_TIME", "SNAP_ID", "SNAP_LEVEL",
                                               "STARTUP_TIME"};

struct Snap {
    std::string id, time, level, startup;
};

FakeRow snapRow(const Snap& s)
{
    return {"42", "1", s.time, s.id, s.level, s.startup};
}

clsSnapId loaded(const std::vector<Snap>& snaps, std::vector<FakeQuery>* log = nullptr, bool useRange = false)
{
    std::vector<FakeRow> rows;
    for (const auto& s : snaps)
        rows.push_back(snapRow(s));
    clsSnapId list;
    const auto listDatabase = fakeDatabase(rowsAnswer(kSnapColumns, rows), log);
    list.Initialize(listDatabase);
    EXPECT_TRUE(list.setBAIND_VALUE("42", "1", useRange ? "10" : "", useRange ? "15" : ""));
    EXPECT_TRUE(list.getSTART_END_SNAP_ID(useRange));
    EXPECT_TRUE(list.unsetBAIND_VALUE());
    return list;
}

TEST(clsSnapId, PairsConsecutiveSnapshotsAcrossGaps)
{
    auto list = loaded({{"10", "2026-01-01 10:00:00", "5", "2026-01-01 09:00:00"},
                        {"11", "2026-01-01 11:00:00", "5", "2026-01-01 09:00:00"},
                        {"15", "2026-01-01 12:00:00", "5", "2026-01-01 09:00:00"}});
    ASSERT_EQ(list.rownum(), 2);
    EXPECT_EQ(list.START_SNAP_ID(0), "10");
    EXPECT_EQ(list.END_SNAP_ID(0), "11");
    EXPECT_EQ(list.START_SNAP_ID(1), "11");
    EXPECT_EQ(list.END_SNAP_ID(1), "15");
    EXPECT_EQ(list.END_SNAP_TIME(1), "2026-01-01 12:00:00");
    EXPECT_EQ(list.START_DBID(1), "42");
    EXPECT_EQ(list.END_INSTANCE_NUMBER(1), "1");
    EXPECT_THROW(list.REPORT_STATUS(2), std::out_of_range);
    EXPECT_THROW(list.REPORT_STATUS(-1), std::out_of_range);
}

TEST(clsSnapId, StatusOfEachPair)
{
    struct Case {
        const char* name;
        Snap start, end;
        const char* status;
    };
    const Case cases[] = {
        {"same level, same start-up", {"1", "2026-01-01 10:00:00", "7", "2026-01-01 08:00:00"},
         {"2", "2026-01-01 11:00:00", "7", "2026-01-01 08:00:00"}, "OK"},
        {"levels differ", {"1", "2026-01-01 10:00:00", "5", "2026-01-01 08:00:00"},
         {"2", "2026-01-01 11:00:00", "7", "2026-01-01 08:00:00"}, "SNAP_LEVEL NG"},
        {"restart inside the interval", {"1", "2026-01-01 10:00:00", "7", "2026-01-01 08:00:00"},
         {"2", "2026-01-01 11:00:00", "7", "2026-01-01 10:30:00"}, "DB RESTART"},
        {"restart wins over the level", {"1", "2026-01-01 10:00:00", "5", "2026-01-01 08:00:00"},
         {"2", "2026-01-01 11:00:00", "7", "2026-01-01 10:00:01"}, "DB RESTART"},
        {"start-up equal to the start snapshot is no restart", {"1", "2026-01-01 10:00:00", "7", "2026-01-01 08:00:00"},
         {"2", "2026-01-01 11:00:00", "7", "2026-01-01 10:00:00"}, "OK"},
        {"pair after a restart", {"1", "2026-01-01 10:45:00", "7", "2026-01-01 10:30:00"},
         {"2", "2026-01-01 11:00:00", "7", "2026-01-01 10:30:00"}, "OK"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto list = loaded({c.start, c.end});
        ASSERT_EQ(list.rownum(), 1);
        EXPECT_EQ(list.REPORT_STATUS(0), c.status);
    }
}

TEST(clsSnapId, BindsTheInstanceAndTheRangeAndRemovesThemAfterwards)
{
    std::vector<FakeQuery> log;
    auto list = loaded({{"10", "2026-01-01 10:00:00", "5", "2026-01-01 09:00:00"},
                        {"11", "2026-01-01 11:00:00", "5", "2026-01-01 09:00:00"}},
                       &log, true);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].sql.find("st.SNAP_ID >= :B3 and   st.SNAP_ID <= :B4"), std::string::npos);
    using P = std::pair<int, std::string>;
    EXPECT_EQ(log[0].binds["B1"], P(oradb::ORATYPE_NUMBER, "42"));
    EXPECT_EQ(log[0].binds["B2"], P(oradb::ORATYPE_NUMBER, "1"));
    EXPECT_EQ(log[0].binds["B3"], P(oradb::ORATYPE_VARCHAR2, "10"));
    EXPECT_EQ(log[0].binds["B4"], P(oradb::ORATYPE_VARCHAR2, "15"));

    std::vector<FakeQuery> all;
    loaded({}, &all, false);
    EXPECT_EQ(all[0].sql.find(":B3"), std::string::npos);
}

TEST(clsSnapId, FailedQueryReportsTwiceAndLeavesNoBinds)
{
    MessageRecorder messages;
    auto db = fakeDatabase(failingAnswer());
    clsSnapId list;
    list.Initialize(db);
    ASSERT_TRUE(list.setBAIND_VALUE("1", "1", "", ""));
    EXPECT_FALSE(list.getSTART_END_SNAP_ID(false));
    EXPECT_EQ(messages.entries(), (std::vector<MessageRecorder::Entry>{critical("(clsSnapId){getSNAP_ID} Error"),
                                                                       critical("(clsSnapId){getSTART_END_SNAP_ID} Error")}));
    EXPECT_EQ(db->Parameters().Count(), 0);
}

TEST(clsSnapId, NullValueFailsTheLoad)
{
    MessageRecorder messages;
    clsSnapId list;
    const auto listDatabase = fakeDatabase(
        rowsAnswer(kSnapColumns, {{"1", "1", "2026-01-01 10:00:00", "1", std::nullopt, "2026-01-01 09:00:00"}}));
    list.Initialize(listDatabase);
    list.setBAIND_VALUE("1", "1", "", "");
    EXPECT_FALSE(list.getSTART_END_SNAP_ID(false));
    EXPECT_EQ(messages.texts().front(), "(clsSnapId){getSNAP_ID} Error");
}

TEST(clsSnapId, BindErrorsReport)
{
    MessageRecorder messages;
    clsSnapId list;
    const auto listDatabase = fakeDatabase(failingAnswer());
    list.Initialize(listDatabase);
    EXPECT_FALSE(list.unsetBAIND_VALUE());
    clsSnapId withoutDatabase;
    withoutDatabase.Initialize(nullptr);
    EXPECT_FALSE(withoutDatabase.setBAIND_VALUE("1", "1", "", ""));
    EXPECT_EQ(messages.entries(), (std::vector<MessageRecorder::Entry>{critical("(clsSnapId){unsetBAIND_VALUE} Error"),
                                                                       critical("(clsSnapId){setBAIND_VALUE} Error")}));
}

TEST(clsSnapRange, FollowsTheListItWasInitializedFrom)
{
    auto list = loaded({{"101", "2026-01-01 10:00:00", "5", "2026-01-01 09:00:00"},
                        {"102", "2026-01-01 11:00:00", "5", "2026-01-01 09:00:00"},
                        {"103", "2026-01-01 12:00:00", "5", "2026-01-01 09:00:00"}});
    clsSnapRange range;
    range.Initialize(list);
    EXPECT_EQ(range.GET_START_ID(), "101");
    EXPECT_EQ(range.GET_END_ID(), "103");
    EXPECT_TRUE(range.gSetStartId(1));
    EXPECT_EQ(range.GET_START_ID(), "102");
    EXPECT_TRUE(range.gSetEndId(0));
    EXPECT_EQ(range.GET_END_ID(), "102");

    MessageRecorder messages;
    EXPECT_FALSE(range.gSetStartId(-1));
    EXPECT_FALSE(range.gSetEndId(2));
    EXPECT_EQ(range.GET_START_ID(), "102");
    EXPECT_EQ(range.GET_END_ID(), "102");
    EXPECT_EQ(messages.entries(), (std::vector<MessageRecorder::Entry>{critical("(clsSnapRange){gSetStartId} Error"),
                                                                       critical("(clsSnapRange){gSetEndId} Error")}));

    // An instance of fewer than two snapshots: an empty range, nothing to pick.
    clsSnapId empty;
    range.Initialize(empty);
    EXPECT_EQ(range.GET_START_ID(), "");
    EXPECT_EQ(range.GET_END_ID(), "");
    messages.clear();
    EXPECT_FALSE(range.gSetStartId(0));
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"(clsSnapRange){gSetStartId} Error"});
}

TEST(clsDbInstance, KeepsRowsInQueryOrderAndReportsFailure)
{
    std::vector<FakeQuery> log;
    clsDbInstance list;
    const auto listDatabase = fakeDatabase(
        rowsAnswer({"DBID", "DB_NAME", "VERSION", "INSTANCE_NUMBER", "INSTANCE_NAME", "HOST_NAME", "PARALLEL"},
                   {{"7", "RACDB", "10.2.0.4.0", "1", "rac1", "node1", "YES"},
                    {"7", "RACDB", "10.2.0.4.0", "2", "rac2", "node2", "YES"}}),
        &log);
    list.Initialize(listDatabase);
    ASSERT_TRUE(list.getDB_INSTANCE());
    EXPECT_EQ(log[0].sql, "SELECT DISTINCT di.DBID, di.DB_NAME, di.VERSION, di.INSTANCE_NUMBER, di.INSTANCE_NAME, "
                          "di.HOST_NAME, di.PARALLEL from stats$database_instance di order by di.DBID, "
                          "di.INSTANCE_NUMBER ");
    ASSERT_EQ(list.rownum(), 2);
    EXPECT_EQ(list.INSTANCE_NUMBER(1), "2");
    EXPECT_EQ(list.HOST_NAME(1), "node2");
    EXPECT_EQ(list.PARALLEL(0), "YES");
    EXPECT_THROW(list.dbid(2), std::out_of_range);

    MessageRecorder messages;
    clsDbInstance failing;
    const auto failingDatabase = fakeDatabase(failingAnswer());
    failing.Initialize(failingDatabase);
    EXPECT_FALSE(failing.getDB_INSTANCE());
    EXPECT_EQ(messages.entries(), std::vector<MessageRecorder::Entry>{critical("(clsDbInstance){getDB_INSTANCE} Error")});
}

} // namespace
