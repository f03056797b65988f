// A bind read only as a number is bound as one: its conversions leave the
// text, and nothing else does.
#include <gtest/gtest.h>

#include <cctype>

#include "platform/oradb/OraDatabase.h"
#include "platform/oradb/xlate/Translator.h"
#include "tests/support/FixtureRepository.h"

namespace {

// Each use of each bind in a translation's text (outside quotes), as it is
// (?k) or read as a number (ora_num(?k)).
struct BindUses {
    std::string sql;
    std::vector<int> asIs, asNumber;
    struct Use {
        std::size_t at, size, slot;
        bool asNumber;
    };
    std::vector<Use> all;

    // The text with the uses of the binds bound as numbers written ?k.
    std::string boundAsNumbers(const std::vector<bool>& numberBinds) const
    {
        std::string out;
        std::size_t from = 0;
        for (const Use& u : all) {
            out += sql.substr(from, u.at - from);
            out += u.asNumber && numberBinds[u.slot - 1] ? "?" + std::to_string(u.slot) : sql.substr(u.at, u.size);
            from = u.at + u.size;
        }
        return out + sql.substr(from);
    }
};

BindUses bindUses(const std::string& sql, std::size_t binds)
{
    BindUses out{sql, std::vector<int>(binds), std::vector<int>(binds), {}};
    const std::string call = "ora_num(";
    char quote = 0;
    for (std::size_t at = 0; at < sql.size(); ++at) {
        const char ch = sql[at];
        if (quote) {
            quote = ch == quote ? 0 : quote; // a doubled quote closes and opens again
            continue;
        }
        if (ch == '\'' || ch == '"') {
            quote = ch;
            continue;
        }
        const bool converted = sql.compare(at, call.size() + 1, call + "?") == 0;
        const std::size_t mark = converted ? at + call.size() : at;
        if (sql[mark] != '?')
            continue;
        std::size_t end = mark + 1;
        while (end < sql.size() && std::isdigit(static_cast<unsigned char>(sql[end])))
            ++end;
        if (converted && (end >= sql.size() || sql[end] != ')'))
            continue; // ora_num of more than the bind: the bind inside is its own use
        const std::size_t slot = std::stoul(sql.substr(mark + 1, end - mark - 1));
        ++(converted ? out.asNumber : out.asIs)[slot - 1];
        const std::size_t size = (converted ? end + 1 : end) - at;
        out.all.push_back({at, size, slot, converted});
        at += size - 1;
    }
    return out;
}

// Oracle reads a bind compared with a NUMBER as a number. A bind every use of
// which is read so is bound as a number, and its text holds no conversion of
// it; a bind with any other use keeps every conversion, so that the other use
// sees its text.
TEST(NumberBinds, OnlyABindEveryUseOfWhichIsReadAsANumberIsBoundAsOne)
{
    struct Case {
        const char* name;
        const char* sql;
        std::vector<bool> numbers; // per bind, in order of first use
    };
    const Case cases[] = {
        {"compared with number columns", "select 1 AS x from stats$snapshot where snap_id = :B3 and dbid = :B1",
         {true, true}},
        {"one text use keeps the others converted",
         "select :B1 || 'x' AS x from stats$snapshot where snap_id = :B1 and dbid = :B2", {false, true}},
        {"compared with a text column", "select 1 AS x from stats$snapshot where ucomment = :C and dbid = :B1",
         {false, true}},
        {"in arithmetic", "select 1 AS x from stats$snapshot where snap_id = :B1 + 1", {true}},
        {"TO_NUMBER", "select to_number(:B1) AS x from dual", {true}},
        {"selected as it is", "select :B1 AS x from dual", {false}},
        {"in a list against a number column", "select 1 AS x from stats$snapshot where snap_id in (:B1, :B2, 3)",
         {true, true}},
        {"a DECODE of number searches", "select decode(:B1, 1, 'one', 'other') AS x from dual", {true}},
        {"binds on every side of BETWEEN", "select 1 AS x from dual where :B1 between :B2 and :B3",
         {false, false, false}},
        {"in a subquery and outside", "select 1 AS x from stats$snapshot s where s.snap_id = :B1 and exists"
                                      " (select 1 from stats$sysstat t where t.snap_id = :B1 and t.name = :N)",
         {true, false}},
        {"a LIKE pattern", "select 1 AS x from stats$snapshot where snap_id = :B1 and ucomment like :B1", {false}},
        {"a quoted text that looks like a bind",
         "select 'ora_num(?1)' AS \"?1\" from stats$snapshot where snap_id = :B1", {true}},
        // A value written more than once reads its bind at each place as
        // that place converts it.
        {"a CASE operand compared with a number and with a text",
         "select case :B1 when 1 then 'a' when 'x' then 'b' end AS x from dual", {false}},
        {"a CASE operand compared with numbers only",
         "select case :B1 when 1 then 'a' when 2 then 'b' end AS x from dual", {true}},
        {"a list whose number item makes the tested bind a number", "select 1 AS x from dual where :B1 in ('a', 2)",
         {true}},
        {"a DECODE of text searches", "select decode(:B1, 'a', 1, 0) AS x from dual", {false}},
        {"tested against a subquery of numbers", "select 1 AS x from dual where :B1 in (select snap_id from"
                                                 " stats$snapshot) and :B2 not in (select ucomment from stats$snapshot)",
         {true, false}},
        {"a number of days between dates times a bind",
         "select (e.snap_time - b.snap_time) * :B1 AS x from stats$snapshot b, stats$snapshot e", {true}},
        {"a bind times a number of days", "select :B1 * (e.snap_time - b.snap_time) AS x from stats$snapshot b, "
                                          "stats$snapshot e where e.snap_id = :B2", {true, true}},
        {"NVL of a number column and a bind", "select nvl(snap_id, :B1) AS x from stats$snapshot", {true}},
        {"NVL of a bind first", "select nvl(:B1, 0) AS x from dual", {false}},
        {"GREATEST of one bind, compared with a number column",
         "select 1 AS x from stats$snapshot where snap_id = greatest(:B1)", {true}},
        {"BETWEEN a number column and binds", "select 1 AS x from stats$snapshot where snap_id between :B1 and :B2",
         {true, true}},
        {"a WITH block read twice", "with v as (select snap_id from stats$snapshot where dbid = :B1)"
                                    " select a.snap_id from v a, v b where a.snap_id = b.snap_id and a.snap_id = :B2",
         {true, true}},
        {"the tenth bind is not the first",
         "select :B10 || 'x' AS x from stats$snapshot where snap_id = :B1 and dbid = :B2 and instance_number = :B3"
         " and snap_level = :B4 and ucomment = :B5 and session_id = :B6 and serial# = :B7 and executions_th = :B8"
         " and parse_calls_th = :B9",
         {false, true, true, true, true, false, true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const oradb::xlate::Translation& t = oradb::xlate::translate(c.sql);
        EXPECT_EQ(t.numberBinds, c.numbers) << t.sql;
        // The text outside quoted texts.
        std::string unquoted;
        bool inQuote = false;
        for (char ch : t.sql) {
            if (ch == '\'')
                inQuote = !inQuote;
            else if (!inQuote)
                unquoted += ch;
        }
        for (std::size_t k = 0; k < t.binds.size() && k < t.numberBinds.size(); ++k) {
            if (t.numberBinds[k]) {
                const std::string converted = "ora_num(?" + std::to_string(k + 1) + ")";
                EXPECT_EQ(unquoted.find(converted), std::string::npos) << t.binds[k] << ": " << t.sql;
            }
        }
        // The binds are settled before the text is written: the text with
        // none bound as a number shows how each use reads its bind, and
        // the text with them differs from it only at those binds' uses.
        oradb::xlate::TranslateOptions asGiven;
        asGiven.numberBinds = false;
        const oradb::xlate::Translation each = oradb::xlate::translateWith(c.sql, asGiven);
        ASSERT_EQ(each.binds, t.binds);
        const BindUses uses = bindUses(each.sql, t.binds.size());
        for (std::size_t k = 0; k < t.binds.size(); ++k)
            EXPECT_EQ(t.numberBinds[k], uses.asNumber[k] > 0 && uses.asIs[k] == 0) << t.binds[k] << ": " << each.sql;
        EXPECT_EQ(t.sql, uses.boundAsNumbers(t.numberBinds)) << each.sql;
    }
    EXPECT_EQ(oradb::xlate::translate("select 'ora_num(?1)' AS \"?1\" from stats$snapshot where snap_id = :B1").sql,
              "SELECT 'ora_num(?1)' AS \"?1\" FROM \"STATS$SNAPSHOT\" WHERE (\"SNAP_ID\" = ?1)");
    // A bind with a text use is converted where it is read as a number.
    for (const char* sql : {"select :B1 || 'x' AS x from stats$snapshot where snap_id = :B1",
                            "select 1 AS x from stats$snapshot where snap_id = :B1 and ucomment like :B1"}) {
        SCOPED_TRACE(sql);
        const oradb::xlate::Translation& t = oradb::xlate::translate(sql);
        EXPECT_NE(t.sql.find("ora_num(?1)"), std::string::npos) << t.sql;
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
        {"123456789012345678", "111111110111111118;"},  // 18 digits: the plain integer's quick way
        {"-12345678901234567", "-24691357802469127;"},  // a minus on it
        {"-", invalid},
        {"--5", invalid},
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

// A text past Oracle's NUMBER range (1e126 and beyond, a text that reads as
// infinity) is ORA-01426 wherever it becomes a number: bound as one (a
// STRING bind read only as a number, a NUMBER parameter) and converted in
// the statement (a comparison, a function's argument). Just below the range
// it is a number like any other.
TEST(NumberBinds, ATextPastOraclesRangeOverflowsOnEveryPath)
{
    fixture::FixtureRepository repo;
    auto db = repo.open();
    const std::string bound = "select 1 AS n from dual where :K <> 0";
    const std::string converted = "select 1 AS n from dual where :K <> 0 and :K || 'x' is not null";
    const std::string argument = "select sign(:K) AS n from dual where :K || 'x' is not null";
    ASSERT_TRUE(oradb::xlate::translate(bound).numberBinds.at(0));
    ASSERT_FALSE(oradb::xlate::translate(converted).numberBinds.at(0));
    ASSERT_FALSE(oradb::xlate::translate(argument).numberBinds.at(0));
    const auto asNumberParameter = [&](const std::string& text) {
        db->Parameters().Add("K", 0, oradb::ORAPARM_INPUT);
        db->Parameters()("K").setServerType(oradb::ORATYPE_NUMBER);
        db->Parameters()("K").setValue(text);
        std::string out;
        try {
            auto rs = db->DbCreateDynaset("select 1 AS n from dual where :K || 'x' is not null and :K <> 0",
                                          oradb::ORADYN_DEFAULT_OPTIONS);
            for (; !rs->IsEOF(); rs->MoveNext())
                out += rs->Fields("N").value() + ";";
        } catch (const std::exception& e) {
            out = e.what();
        }
        db->Parameters().Remove("K");
        return out;
    };
    const std::string overflow = "ORA-01426: numeric overflow";
    struct Case {
        std::string text, rows, sign;
    };
    const Case cases[] = {
        {"1e126", overflow, overflow},
        {"-1E+126", overflow, overflow},
        {"1" + std::string(126, '0'), overflow, overflow}, // 1e126 written out
        {"1e400", overflow, overflow},   // a double's infinity
        {"-1e400", overflow, overflow},
        {"9.99999999999999e125", "1;", "1;"},
        {"-9.99999999999999e125", "1;", "-1;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("text \"") + c.text + "\"");
        EXPECT_EQ(readAs(*db, bound, c.text), c.rows);
        EXPECT_EQ(readAs(*db, converted, c.text), c.rows);
        EXPECT_EQ(readAs(*db, argument, c.text), c.sign);
        EXPECT_EQ(asNumberParameter(c.text), c.rows);
    }
}

// A bind read both as a text and as a number: the text use sees the text as
// given, the number use the number it reads as ('007' < 10 as Oracle
// compares a bind with a number).
TEST(NumberBinds, ATextUseSeesTheTextAndANumberUseTheNumber)
{
    fixture::FixtureRepository repo;
    auto db = repo.open();
    const std::string sql = "select :K || 'x' AS n from dual where :K < 10";
    EXPECT_EQ(readAs(*db, sql, "007"), "007x;");
    EXPECT_EQ(readAs(*db, sql, " 7.0"), " 7.0x;");
    EXPECT_EQ(readAs(*db, sql, "12"), "");
    EXPECT_EQ(readAs(*db, sql, "abc"), "ORA-01722: invalid number");
}
