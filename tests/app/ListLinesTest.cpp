#include <gtest/gtest.h>

#include <QFontMetricsF>

#include "FakeDatabase.h"
#include "app/ListLines.h"
#include "platform/ui/Fonts.h"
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

    // A host name longer than its column is cut to it, one blank kept before it.
    const std::string second = listlines::dbInstanceLine(list, 1);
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
}

// In the fixed-pitch font a wide or fullwidth character takes two columns:
// Japanese values take their place in the line by columns, so the next column
// starts where it does after ASCII values. The blanks of each expected line
// are counted by hand: 18 columns a value (10 for RAC), right-aligned.
TEST(ListLines, WideCharactersTakeTwoColumnsAndKeepTheColumnsInLine)
{
    clsDbInstance list;
    const auto listDatabase = fakeDatabase(
        rowsAnswer({"DBID", "DB_NAME", "VERSION", "INSTANCE_NUMBER", "INSTANCE_NAME", "HOST_NAME", "PARALLEL"},
                   {{"1234567890", "ORCL", "10.2.0.4.0", "1", "orcl1", "db01", "NO"},
                    {"1", "データベース", "11.2.0.1.0", "2", "インスタンス１", "東京サーバー01", "YES"},
                    {"22", "ＡＢＣ", "9.2.0.8.0", "3", "ｲﾝｽﾀﾝｽ", "大阪データセンター本番機01", "NO"},
                    {"4", "한국DB", "10.2.0.5.0", "1", "𠮟る", "db東京01", "YES"}}));
    list.Initialize(listDatabase);
    ASSERT_TRUE(list.getDB_INSTANCE());
    const auto blanks = [](int n) { return std::string(static_cast<std::size_t>(n), ' '); };
    const std::string expected[] = {
        blanks(8) + "1234567890" + blanks(14) + "ORCL" + blanks(8) + "10.2.0.4.0" + blanks(17) + "1" + blanks(13)
            + "orcl1" + blanks(14) + "db01" + blanks(8) + "NO",
        // 6 kana of 2 columns; 6 wide and a fullwidth digit; 6 wide and 2 ASCII.
        blanks(17) + "1" + blanks(6) + "データベース" + blanks(8) + "11.2.0.1.0" + blanks(17) + "2" + blanks(4)
            + "インスタンス１" + blanks(4) + "東京サーバー01" + blanks(7) + "YES",
        // Fullwidth letters take 2 each, half-width katakana 1; a host name of
        // 26 columns is cut to the 8 wide characters that fit in 17 columns.
        blanks(16) + "22" + blanks(12) + "ＡＢＣ" + blanks(9) + "9.2.0.8.0" + blanks(17) + "3" + blanks(12)
            + "ｲﾝｽﾀﾝｽ" + blanks(2) + "大阪データセンタ" + blanks(8) + "NO",
        // Hangul, a CJK character outside the basic plane; "db東京01" fits.
        blanks(17) + "4" + blanks(12) + "한국DB" + blanks(8) + "10.2.0.5.0" + blanks(17) + "1" + blanks(14) + "𠮟る"
            + blanks(10) + "db東京01" + blanks(7) + "YES",
    };
    // In the lists' fixed-pitch font a kanji, a kana or a fullwidth letter is
    // as wide as two blanks: lines of equal columns are equally long on the
    // screen. (Its Hangul is a little narrower, 0.92 of two columns.)
    const QFontMetricsF metrics(ui::fixedPitchFont(9));
    const double column = metrics.horizontalAdvance(QLatin1Char(' '));
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(listlines::dbInstanceLine(list, i), expected[i]);
        if (i < 3) {
            EXPECT_NEAR(metrics.horizontalAdvance(QString::fromStdString(expected[i])), 118 * column, 0.5);
        }
    }

    // Cut only between characters and only where a value fills its column:
    // a wide character that would take the last column leaves a blank there.
    struct Case {
        const char* name;
        std::string value;
        int width;
        std::string separated, right, left;
    };
    const Case cases[] = {
        {"wide, one column short of the width", "あいう", 7, " あいう", " あいう", "あいう "},
        {"wide, exactly the width", "あいう", 6, "  あい", "あいう", "あいう"},
        {"wide, longer", "データベース名前", 5, " デー", "データベース名前", "データベース名前"},
        {"wide after ASCII, cut", "db東京01", 6, "  db東", "db東京01", "db東京01"},
        {"wide after ASCII, fits", "db東京01", 9, " db東京01", " db東京01", "db東京01 "},
        {"half-width katakana", "ｶﾀｶﾅ", 5, " ｶﾀｶﾅ", " ｶﾀｶﾅ", "ｶﾀｶﾅ "},
        {"ASCII of the width", "abcde", 5, " abcd", "abcde", "abcde"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(listlines::separatedColumn(c.value, c.width), c.separated);
        EXPECT_EQ(listlines::rightAligned(c.value, c.width), c.right);
        EXPECT_EQ(listlines::leftAligned(c.value, c.width), c.left);
    }
}

} // namespace
