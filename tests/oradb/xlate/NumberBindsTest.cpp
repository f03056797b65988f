// A bind read only as a number is bound as one: its conversions leave the
// text, and nothing else does.
#include <gtest/gtest.h>

#include "platform/oradb/xlate/NumberBinds.h"
#include "platform/oradb/xlate/Translator.h"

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
