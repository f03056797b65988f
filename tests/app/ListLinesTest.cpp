#include <gtest/gtest.h>

#include "FakeDatabase.h"
#include "app/ListLines.h"
#include "session/clsDbInstance.h"
#include "session/clsSnapId.h"

namespace {

clsSnapId::SnapIdRow snap(std::string id, std::string time)
{
    return {"1", "1", std::move(id), std::move(time), "5", "2026-01-01 00:00:00"};
}

TEST(ListLines, IntervalLinesAreEightyOneCharactersUnderTheHeader)
{
    clsSnapId list;
    list.setPairsForTest({{"OK", snap("101", "2026-03-01 10:00:00"), snap("102", "2026-03-01 11:00:00")},
                          {"SNAP_LEVEL NG", snap("102", "2026-03-01 11:00:00"), snap("103", "2026-03-01 12:00:00")},
                          {"DB RESTART", snap("103", "2026-03-01 12:00:00"), snap("104", "2026-03-01 13:00:00")}});
    EXPECT_EQ(listlines::snapIdLine(list, 0),
              " 2026-03-01 10:00:00    2026-03-01 11:00:00       101       102   OK             ");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(listlines::snapIdLine(list, i).size(), 81u);
    EXPECT_TRUE(listlines::snapIdLine(list, 1).ends_with("SNAP_LEVEL NG  "));
    EXPECT_TRUE(listlines::snapIdLine(list, 2).ends_with("DB RESTART     "));

    // The ids end under the last letters of "START ID" and "END ID".
    const std::string header = listlines::kSnapIdHeader;
    const std::string line = listlines::snapIdLine(list, 0);
    EXPECT_EQ(header.find("START ID") + 7, line.find("101") + 2);
    EXPECT_EQ(header.find("END ID") + 5, line.find("102") + 2);
}

TEST(ListLines, InstanceLinesLineUpRightUnderTheHeader)
{
    clsDbInstance list;
    const auto listDatabase = fakeDatabase(
        rowsAnswer({"DBID", "DB_NAME", "VERSION", "INSTANCE_NUMBER", "INSTANCE_NAME", "HOST_NAME", "PARALLEL"},
                   {{"1234567890", "ORCL", "10.2.0.4.0", "1", "orcl1", "db01", "NO"},
                    {"1", "データベース", "11.2.0.1.0", "2", "i2", "a-very-long-host.example.com", "YES"},
                    {"3", "CRM", "11.2.0.2.0", "1", "crmrac1_long_inst", "prd11orasrv01.example.com", "YES"}}));
    list.Initialize(listDatabase);
    ASSERT_TRUE(list.getDB_INSTANCE());
    const std::string line = listlines::dbInstanceLine(list, 0);
    EXPECT_EQ(line.size(), 118u);
    EXPECT_EQ(line, std::string(8, ' ') + "1234567890" + std::string(14, ' ') + "ORCL" + std::string(8, ' ')
                        + "10.2.0.4.0" + std::string(17, ' ') + "1" + std::string(13, ' ') + "orcl1"
                        + std::string(14, ' ') + "db01" + std::string(8, ' ') + "NO");

    // Japanese names count by character; a host name longer than its column
    // is cut to it, one blank kept before it.
    const std::string second = listlines::dbInstanceLine(list, 1);
    EXPECT_NE(second.find(std::string(12, ' ') + "データベース"), std::string::npos);
    EXPECT_NE(second.find("                i2 a-very-long-host.       YES"), std::string::npos);

    // An instance name of 17 characters and a longer host name: the columns
    // stay apart and in their places under the header.
    const std::string third = listlines::dbInstanceLine(list, 2);
    EXPECT_EQ(third.size(), 118u);
    EXPECT_EQ(third.substr(72, 18), " crmrac1_long_inst");
    EXPECT_EQ(third.substr(90, 18), " prd11orasrv01.exa");
    EXPECT_EQ(third.substr(108), "       YES");

    // A value of exactly the width keeps a blank before it too.
    EXPECT_EQ(listlines::separatedColumn("abcdefghij", 10), " abcdefghi");
    EXPECT_EQ(listlines::separatedColumn("abcdefghi", 10), " abcdefghi");
    EXPECT_EQ(listlines::separatedColumn("データベース名前", 5), " データベ");
}

} // namespace
