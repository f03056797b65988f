// A bind read only as a number is bound as one: its conversions leave the
// text, and nothing else does.
#include <gtest/gtest.h>

#include "platform/oradb/xlate/NumberBinds.h"
#include "platform/oradb/OraDatabase.h"
#include "platform/oradb/xlate/Translator.h"
#include "tests/support/FixtureRepository.h"

namespace {

using oradb::xlate::takeNumberBinds;

TEST(NumberBinds, ConversionsOfABindReadOnlyAsANumberLeaveTheText)
{
    struct Case {
        const char* name;
        const char* sql;
        std::size_t binds;
        const char* expected;
        std::vector<bool> numbers;
    };
    const Case cases[] = {
        {"every use converted", "SELECT a FROM t WHERE a = ora_num(?1) AND b = ora_num(?1)", 1,
         "SELECT a FROM t WHERE a = ?1 AND b = ?1", {true}},
        {"one plain use keeps every conversion", "SELECT ?1 || 'x' FROM t WHERE a = ora_num(?1)", 1,
         "SELECT ?1 || 'x' FROM t WHERE a = ora_num(?1)", {false}},
        {"?1 is not ?10", "SELECT 1 WHERE a = ora_num(?1) AND b = ?10", 10,
         "SELECT 1 WHERE a = ?1 AND b = ?10", {true, false, false, false, false, false, false, false, false, false}},
        {"a conversion of more than the bind", "SELECT 1 WHERE a = ora_num(?1 + 1)", 1,
         "SELECT 1 WHERE a = ora_num(?1 + 1)", {false}},
        {"another function ending alike", "SELECT 1 WHERE a = my_ora_num(?1)", 1, "SELECT 1 WHERE a = my_ora_num(?1)",
         {false}},
        {"quoted texts are no binds", "SELECT 'ora_num(?2)' AS \"?1\", 'it''s ?1' WHERE a = ora_num(?1) AND b = ?2", 2,
         "SELECT 'ora_num(?2)' AS \"?1\", 'it''s ?1' WHERE a = ?1 AND b = ?2", {true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string sql = c.sql;
        EXPECT_EQ(takeNumberBinds(sql, c.binds), c.numbers);
        EXPECT_EQ(sql, c.expected);
    }
}

TEST(NumberBinds, TranslationListsThem)
{
    const auto& t = oradb::xlate::translate(
        "select snap_id from stats$snapshot where dbid = :B1 and snap_id between :B3 and :B4 and ucomment = :C");
    ASSERT_EQ(t.binds, (std::vector<std::string>{"B1", "B3", "B4", "C"}));
    EXPECT_EQ(t.numberBinds, (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(t.sql.find("ora_num"), std::string::npos) << t.sql;
}

} // namespace

namespace {

// The value a STRING parameter's text gives where `sql` reads :K, or the
// error it raises.
std::string readAs(oradb::OraDatabase& db, const std::string& sql, const std::string& text)
{
    db.Parameters().Add("K", 0, oradb::ORAPARM_INPUT);
    db.Parameters()("K").setServerType(oradb::ORATYPE_VARCHAR2);
    db.Parameters()("K").setValue(text);
    try {
        auto rs = db.DbCreateDynaset(sql, oradb::ORADYN_DEFAULT_OPTIONS);
        std::string out;
        for (; !rs->IsEOF(); rs->MoveNext())
            out += rs->Fields("N").value() + ";";
        return out;
    } catch (const std::exception& e) {
        return e.what();
    }
}

} // namespace

// A text is the same number, or the same error, whether the statement reads
// its bind only as a number (bound as one) or also as a text (converted at
// each use): the two paths read it with one routine. Values as Oracle's
// TO_NUMBER gives them.
TEST(NumberBinds, BoundNumberAndConvertedTextAgree)
{
    fixture::FixtureRepository repo;
    repo.insert("STATS$SNAPSHOT", {{"SNAP_ID", 12345678901234567LL}, {"DBID", 7LL}, {"INSTANCE_NUMBER", 1LL},
                                   {"SNAP_TIME", "2026-01-01 00:00:00"}, {"STARTUP_TIME", "2026-01-01 00:00:00"}});
    auto db = repo.open();
    // Only as a number: the bind is bound as a number.
    const std::string bound = "select :K - 12345678901234560 AS n from dual";
    // A text use as well: the bind is text, converted where it is compared.
    const std::string converted = "select :K - 12345678901234560 AS n from dual where :K || 'x' is not null";
    ASSERT_TRUE(oradb::xlate::translate(bound).numberBinds.at(0));
    ASSERT_FALSE(oradb::xlate::translate(converted).numberBinds.at(0));
    const std::string invalid = "ORA-01722: invalid number";
    struct Case {
        const char* text;
        std::string value;
    };
    const Case cases[] = {
        {"12345678901234567", "7;"},              // 17 digits, exact
        {"  12345678901234568  ", "8;"},          // blanks around it
        {"+12345678901234569", "9;"},             // one sign
        {"12345678901234567.0", "7;"},            // a point and zeros: the same integer
        {"9223372036854775807", "9211026357953541247;"}, // 19 digits, the largest 64 bits hold: exact
        {"12345678901234567890", "12333333222333300000;"}, // 20 digits: past 64 bits, a double (15 digits shown)
        {"+-5", invalid},
        {"-+5", invalid},
        {"\v5", invalid},
        {"5\f", invalid},
        {"1 2", invalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("text \"") + c.text + "\"");
        EXPECT_EQ(readAs(*db, bound, c.text), c.value);
        EXPECT_EQ(readAs(*db, converted, c.text), c.value);
    }
    // A NUMBER column compared with the text: the 17-digit key is found on both paths.
    for (const std::string& sql : {std::string("select snap_id AS n from stats$snapshot where snap_id = :K"),
                                   std::string("select snap_id AS n from stats$snapshot where snap_id = :K"
                                               " and :K || 'x' is not null")})
        EXPECT_EQ(readAs(*db, sql, "12345678901234567"), "12345678901234567;") << sql;
}
