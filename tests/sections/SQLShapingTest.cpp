// Shaping a statement's stored pieces into readable lines, as the
// statement-text grid's double-click shows them.
#include <gtest/gtest.h>

#include "sections/sql/clsSQLShaping.h"
#include "tests/support/MessageRecorder.h"

namespace {

// CP932 bytes of a UTF-8 text: ASCII one byte, every other character two
// (the cases below use no half-width katakana).
int bytes(const std::string& s)
{
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80)
            n += c < 0x80 ? 1 : 2;
    return n;
}

// The grid of the piece view: headers, row 1's key and snapshot ids, pieces.
clsSQLShaping::GridView grid(const std::vector<std::string>& pieces)
{
    auto p = std::make_shared<std::vector<std::string>>(pieces);
    return {[p] { return static_cast<int>(p->size()) + 1; },
            [](int c) { return std::vector<std::string>{"NO", "OLD_HASH_VALUE", "START_ID", "END_ID", "SQL_TEXT"}.at(
                            static_cast<std::size_t>(c)); },
            [p](int r, int c) {
                if (c == 4)
                    return p->at(static_cast<std::size_t>(r - 1));
                if (r != 1)
                    return std::string();
                return std::vector<std::string>{"", "12345", "10", "11"}.at(static_cast<std::size_t>(c));
            },
            bytes};
}

std::vector<std::string> shape(const std::vector<std::string>& pieces)
{
    clsSQLShaping s;
    EXPECT_TRUE(s.Initialize(grid(pieces)));
    EXPECT_TRUE(s.ExecShaping());
    std::vector<std::string> lines;
    for (int i = 0; i < s.shp_rownum(); ++i)
        lines.push_back(s.shp_sql_text(i));
    return lines;
}

using Lines = std::vector<std::string>;

} // namespace

TEST(clsSQLShaping, PiecesBecomeLines)
{
    const std::string full64 = "select customer_id, order_total, order_date, state_s from orde"; // 62 bytes
    ASSERT_EQ(bytes(full64 + "rs"), 64);
    const std::string kanji = "select '\xE6\x9D\xB1\xE4\xBA\xAC' as city,";  // ends in a single-byte ','
    const std::string endsInKanji = "select '\xE6\x9D\xB1\xE4\xBA\xAC";          // ends in a double-byte character
    struct Case {
        const char* what;
        Lines pieces;
        Lines lines;
    } cases[] = {
        {"a short piece ending in a single-byte character is followed by a blank",
         {"select a,b", "from t where x = 1"}, {"select a,b from t where x = 1"}},
        {"a 64-byte piece cut inside a word joins the next directly",
         {full64 + "rs", "_hist where id = 1"}, {full64 + "rs_hist where id = 1"}},
        {"a piece ending in a double-byte character joins directly",
         {endsInKanji, "\xE9\x83\xBD' from dual"}, {"select '\xE6\x9D\xB1\xE4\xBA\xAC\xE9\x83\xBD' from dual"}},
        {"a multi-byte piece shorter than 64 bytes still gets its blank", {kanji, "1 n from dual"},
         {kanji + " 1 n from dual"}},
        {"outer blanks go, inner runs of blanks become one, also in literals",
         {"  select  'a   b'   from   t  "}, {"select 'a b' from t"}},
        {"the first line break keeps the words apart",
         {"select a\r\nfrom t\r\nwhere x = 1"}, {"select a from t", "where x = 1"}},
        {"blank lines and the blank that starts a line go",
         {"a\r\nb\r\n\r\n\r\n   c\r\n \r\nd"}, {"a b", "c", "d"}},
        {"a line break at a piece boundary", {"select a,", "\r\nb from t\r\n", "where 1 = 1"},
         {"select a, b from t", "where 1 = 1"}},
        {"a lone LF stays inside its line", {"select a\nfrom t"}, {"select a\nfrom t"}},
        {"a comment keeps its text", {"select /*+ first_rows */ a -- note", "\r\nfrom t\r\n-- end\r\n"},
         {"select /*+ first_rows */ a -- note from t", "-- end", ""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shape(c.pieces), c.lines) << c.what;
}

TEST(clsSQLShaping, KeepsThePiecesAndTheFirstRow)
{
    clsSQLShaping s;
    ASSERT_TRUE(s.Initialize(grid({"select a,b", "from t"})));
    ASSERT_TRUE(s.ExecShaping());
    EXPECT_EQ(s.org_rownum(), 2);
    EXPECT_EQ(s.org_sql_text(1), "from t");
    EXPECT_EQ(s.Col1Name(), "OLD_HASH_VALUE");
    EXPECT_EQ(s.Col4Name(), "SQL_TEXT");
    EXPECT_EQ(s.Col1Value(), "12345");
    EXPECT_EQ(s.Col3Value(), "11");
}

TEST(clsSQLShaping, AGridWithoutDataRowsFailsToInitialize)
{
    MessageRecorder messages;
    clsSQLShaping s;
    EXPECT_FALSE(s.Initialize(grid({})));
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{"(clsSQLShaping){Initialize} Error"}));
}
